// Painting chess diagrams on PDF writers and printers.
#include "render/diagram_pages.h"

#include "render/answer_page.h"
#include "render/caption_layout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

// The worksheet's measures, in points.
constexpr qreal kMargin = 36;        // half an inch all round
constexpr qreal kGap = 18;           // between the places of two diagrams
constexpr qreal kCaptionPoints = 10;
constexpr qreal kCaptionSpace = 18;  // under a diagram, for its caption
constexpr qreal kTitlePoints = 16;
constexpr qreal kTitleSpace = 30;    // under the page's top margin, for the title
// The smallest type a caption or title shrinks to before it is cut.
constexpr qreal kSmallestCaptionPoints = 7;
constexpr qreal kSmallestTitlePoints = 9;
constexpr qreal kCaptionLead = 4;    // between a diagram and its caption

qreal DeviceUnitsPerPoint(const QPaintDevice& device) { return device.logicalDpiX() / 72.0; }

QFont TextFont(qreal points, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  // Ligatures would put U+FB01 and its kin into the document's text, where a reader
  // copying or searching a caption expects the letters it was written with.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

QString NumberedCaption(int number, const std::string& caption) {
  const QString numbered = QString::number(number) + '.';
  return caption.empty() ? numbered : numbered + ' ' + CaptionText(caption);
}

}  // namespace

QPageSize PageSizeOf(PaperSize paper) {
  return QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4);
}

namespace {

// The places of a page's diagrams, in points, with room for each one's caption.
struct SheetPlaces {
  QRectF area;  // below the title, inside the margins
  qreal width = 0;
  qreal height = 0;

  QRectF Place(const SheetGrid& grid, int index) const {
    const int column = index % grid.columns;
    const int row = index / grid.columns;
    return {area.left() + column * (width + kGap), area.top() + row * (height + kGap), width,
            height};
  }
};

SheetPlaces PlacesOf(const SheetLayout& layout) {
  const QSizeF page = layout.page.size(QPageSize::Point);
  const qreal top = kMargin + (layout.title.isEmpty() ? 0 : kTitleSpace);
  SheetPlaces places;
  places.area = QRectF(kMargin, top, page.width() - 2 * kMargin, page.height() - top - kMargin);
  places.width = (places.area.width() - kGap * (layout.grid.columns - 1)) / layout.grid.columns;
  places.height = (places.area.height() - kGap * (layout.grid.rows - 1)) / layout.grid.rows;
  return places;
}

}  // namespace

int SheetCellPoints(const SheetLayout& layout, QSize cells) {
  if (cells.isEmpty()) return 1;
  const SheetPlaces places = PlacesOf(layout);
  const qreal fit = std::min(places.width / cells.width(),
                             (places.height - kCaptionSpace) / cells.height());
  return std::max(1, static_cast<int>(std::floor(fit)));
}

void PaintWorksheet(QPagedPaintDevice& device, const PageChessFont& font,
                    const SheetDiagramSource& diagrams, QSize cells, const SheetLayout& layout,
                    const DiagramInk& ink) {
  device.setPageSize(layout.page);
  device.setPageMargins(QMarginsF(0, 0, 0, 0));
  const int cellPoints = SheetCellPoints(layout, cells);
  const SheetPlaces places = PlacesOf(layout);
  const qreal unit = DeviceUnitsPerPoint(device);
  auto toDevice = [unit](const QRectF& points) {
    return QRectF(points.topLeft() * unit, points.size() * unit);
  };

  QPainter painter(&device);
  const DocumentFont captionFont = DocumentFontOf(TextFont(kCaptionPoints, false), device);
  const qreal pageWidth = layout.page.size(QPageSize::Point).width();
  const QRectF titleBox = toDevice(QRectF(kMargin, kMargin, pageWidth - 2 * kMargin, kTitleSpace));
  const FittedText title = layout.title.isEmpty()
                               ? FittedText()
                               : FitText(layout.title, DocumentFontOf(TextFont(kTitlePoints, true), device),
                                         kSmallestTitlePoints, titleBox, &device);

  const auto perPage = static_cast<std::size_t>(layout.grid.perPage);
  const auto columns = static_cast<std::size_t>(layout.grid.columns);
  std::vector<SheetDiagram> page;  // the diagrams of the page being filled
  page.reserve(perPage);
  std::size_t before = 0;  // the diagrams of the pages already painted
  auto paintPage = [&] {
    // Each caption wraps into the room under its diagram; the diagrams of a row share
    // the room their longest caption takes, so that their boards stay level.
    std::vector<FittedText> captions;
    captions.reserve(page.size());
    std::vector<qreal> rowSpace(static_cast<std::size_t>(layout.grid.rows), kCaptionSpace);
    for (std::size_t onPage = 0; onPage < page.size(); ++onPage) {
      const QSize own = DiagramCells(page[onPage].lines, page[onPage].view);
      const QRectF place = places.Place(layout.grid, static_cast<int>(onPage));
      const qreal below = place.height() - own.height() * cellPoints - kCaptionLead;
      captions.push_back(FitText(NumberedCaption(layout.firstNumber + static_cast<int>(before + onPage), page[onPage].caption),
                                 captionFont, kSmallestCaptionPoints,
                                 toDevice(QRectF(0, 0, place.width(), std::max<qreal>(below, 0))),
                                 &device));
      qreal& space = rowSpace[onPage / columns];
      space = std::max(space, kCaptionLead + captions.back().Height() / unit);
    }

    if (before > 0) device.newPage();
    if (!title.lines.empty()) {
      painter.setPen(Qt::black);
      PaintFittedText(painter, titleBox, title, Qt::AlignHCenter);
    }
    for (std::size_t onPage = 0; onPage < page.size(); ++onPage) {
      const SheetDiagram& diagram = page[onPage];
      const QSize own = DiagramCells(diagram.lines, diagram.view);
      const QRectF place = places.Place(layout.grid, static_cast<int>(onPage));
      const QSizeF board(own.width() * cellPoints, own.height() * cellPoints);
      // The diagram and its caption as one block, centred in the place.
      const qreal space = rowSpace[onPage / columns];
      const qreal blockTop = place.top() + std::max<qreal>(0, (place.height() - board.height() - space) / 2);
      const QPointF origin(place.left() + (place.width() - board.width()) / 2, blockTop);
      PaintDiagram(painter, &font, diagram.lines, diagram.view, diagram.annotations, origin * unit,
                   cellPoints * unit, ink);

      painter.setPen(Qt::black);
      const QRectF captionBox = toDevice(QRectF(place.left(), blockTop + board.height() + kCaptionLead,
                                                place.width(), space - kCaptionLead));
      PaintFittedText(painter, captionBox, captions[onPage], Qt::AlignHCenter);
    }
    before += page.size();
    page.clear();
  };
  diagrams([&](SheetDiagram& diagram) {
    page.push_back(std::move(diagram));
    if (page.size() == perPage) paintPage();
  });
  if (!page.empty()) paintPage();
  if (!layout.answers.isEmpty()) {
    if (before > 0) device.newPage();
    PaintAnswerPages(painter, device, layout.answers);
  }
}

qreal PaintCentredDiagram(QPagedPaintDevice& device, const PageChessFont& font,
                          const std::vector<std::string>& lines, qreal cellPoints,
                          const DiagramInk& ink, const CoordinateBoxes* boxes) {
  const QSize cells = BoardTextCells(lines);
  const qreal unit = DeviceUnitsPerPoint(device);
  const QRectF area(0, 0, device.width(), device.height());
  qreal cell = cellPoints * unit;
  if (!cells.isEmpty())
    cell = std::min({cell, area.width() / cells.width(), area.height() / cells.height()});
  const QSizeF board(cells.width() * cell, cells.height() * cell);
  QPainter painter(&device);
  const QPointF origin = area.center() - QPointF(board.width(), board.height()) / 2;
  PaintDiagram(painter, &font, lines, {}, {}, origin, cell, ink);
  if (boxes != nullptr) PaintCoordinateBoxes(painter, origin, cell, *boxes);
  return cell / unit;
}

std::vector<char32_t> UndrawableOnSheet(const std::string& utf8) {
  return UndrawableCharacters(CaptionText(utf8), TextFont(kCaptionPoints, false));
}

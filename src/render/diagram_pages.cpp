// Painting chess diagrams on PDF writers and printers.
#include "render/diagram_pages.h"

#include "render/answer_page.h"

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

qreal DeviceUnitsPerPoint(const QPaintDevice& device) { return device.logicalDpiX() / 72.0; }

QFont TextFont(qreal points, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QString CaptionText(int number, const std::string& caption) {
  const QString numbered = QString::number(number) + '.';
  return caption.empty() ? numbered : numbered + ' ' + QString::fromStdString(caption);
}

}  // namespace

std::optional<SheetGrid> SheetGridFor(int perPage) {
  for (const SheetGrid& grid : kSheetGrids) {
    if (grid.perPage == perPage) return grid;
  }
  return std::nullopt;
}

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
                    const std::vector<SheetDiagram>& diagrams, const SheetLayout& layout,
                    const DiagramInk& ink) {
  device.setPageSize(layout.page);
  device.setPageMargins(QMarginsF(0, 0, 0, 0));
  QSize cells;
  for (const SheetDiagram& diagram : diagrams) cells = cells.expandedTo(DiagramCells(diagram.lines, diagram.view));
  const int cellPoints = SheetCellPoints(layout, cells);
  const SheetPlaces places = PlacesOf(layout);
  const qreal unit = DeviceUnitsPerPoint(device);
  auto toDevice = [unit](const QRectF& points) {
    return QRectF(points.topLeft() * unit, points.size() * unit);
  };

  QPainter painter(&device);
  const QFont captionFont = TextFont(kCaptionPoints, false);
  const QFont titleFont = TextFont(kTitlePoints, true);
  const qreal pageWidth = layout.page.size(QPageSize::Point).width();
  for (std::size_t i = 0; i < diagrams.size(); ++i) {
    const int onPage = static_cast<int>(i) % layout.grid.perPage;
    if (onPage == 0) {
      if (i > 0) device.newPage();
      if (!layout.title.isEmpty()) {
        painter.setFont(titleFont);
        painter.setPen(Qt::black);
        const QRectF box = toDevice(QRectF(kMargin, kMargin, pageWidth - 2 * kMargin, kTitleSpace));
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop,
                         QFontMetricsF(titleFont, &device).elidedText(layout.title, Qt::ElideRight, box.width()));
      }
    }
    const SheetDiagram& diagram = diagrams[i];
    const QSize own = DiagramCells(diagram.lines, diagram.view);
    const QRectF place = places.Place(layout.grid, onPage);
    const QSizeF board(own.width() * cellPoints, own.height() * cellPoints);
    // The diagram and its caption as one block, centred in the place.
    const qreal blockTop = place.top() + (place.height() - board.height() - kCaptionSpace) / 2;
    const QPointF origin(place.left() + (place.width() - board.width()) / 2, blockTop);
    PaintDiagram(painter, &font, diagram.lines, diagram.view, diagram.annotations, origin * unit,
                 cellPoints * unit, ink);

    painter.setFont(captionFont);
    painter.setPen(Qt::black);
    const QRectF captionBox =
        toDevice(QRectF(place.left(), blockTop + board.height() + 4, place.width(), kCaptionSpace));
    const QString caption = QFontMetricsF(captionFont, &device)
                                .elidedText(CaptionText(static_cast<int>(i) + 1, diagram.caption),
                                            Qt::ElideRight, captionBox.width());
    painter.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop, caption);
  }
  if (!layout.answers.isEmpty()) {
    device.newPage();
    PaintAnswerPages(painter, device, layout.answers);
  }
}

qreal PaintCentredDiagram(QPagedPaintDevice& device, const PageChessFont& font,
                          const std::vector<std::string>& lines, qreal cellPoints,
                          const DiagramInk& ink) {
  const QSize cells = BoardTextCells(lines);
  const qreal unit = DeviceUnitsPerPoint(device);
  const QRectF area(0, 0, device.width(), device.height());
  qreal cell = cellPoints * unit;
  if (!cells.isEmpty())
    cell = std::min({cell, area.width() / cells.width(), area.height() / cells.height()});
  const QSizeF board(cells.width() * cell, cells.height() * cell);
  QPainter painter(&device);
  PaintDiagram(painter, &font, lines, {}, {}, area.center() - QPointF(board.width(), board.height()) / 2,
               cell, ink);
  return cell / unit;
}

// Drawing the board text as PNG and SVG pictures.
#include "render/diagram.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <map>
#include <thread>

#include "board/square.h"
#include "render/annotation_overlay.h"
#include "render/side_to_move_marker.h"
#include "render/svg_path_data.h"

namespace {

constexpr std::array<const char*, 7> kKindNames = {"king",   "queen", "rook", "bishop",
                                                   "knight", "pawn",  "blank"};

QSize DiagramSize(const std::vector<std::string>& lines, int cell) {
  return BoardTextCells(lines) * cell;
}

// Two decimals are a hundredth of a pixel, far below what any viewer shows.
std::string Number(qreal value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string number = text;
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  if (number == "-0") number = "0";
  return number;
}

std::string Hex(const QColor& colour) {
  return colour.name(QColor::HexRgb).toUpper().toStdString();
}

// What a glyph at a place of the board text shows, for the SVG's class and title.
struct GlyphMeaning {
  std::string cls;
  std::string title;
};

GlyphMeaning Meaning(const GlyphTable& glyphs, char c, std::size_t line, std::size_t column,
                     bool flipped) {
  const GlyphEntry entry = LookupGlyph(glyphs, c);
  const bool onSquare = line >= 1 && line <= 8 && column >= 1 && column <= 8;
  if (entry.Shade == SquareShade::NoShade || !onSquare) return {"frame", {}};
  const std::string shade = entry.Shade == SquareShade::Light ? "light" : "dark";
  if (entry.Kind == PieceKind::Blank) return {"square " + shade, {}};
  const std::string colour = entry.Colour == PieceColour::White ? "white" : "black";
  const std::string kind = kKindNames[static_cast<std::size_t>(entry.Kind)];
  const int across = static_cast<int>(column);
  const int down = static_cast<int>(line);
  const Square square = flipped ? Square{9 - across, down} : Square{across, 9 - down};
  std::string title = (entry.Colour == PieceColour::White ? "White " : "Black ") + kind + " on " +
                      SquareRef(square);
  return {"piece " + colour + " " + kind + " " + shade, title};
}

// Every drawn character of the lines with its outline at the glyph's own origin.
template <typename Visit>
void ForEachGlyph(const std::vector<std::string>& lines, const ChessFont& font, Visit visit) {
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::string& line = lines[row];
    for (std::size_t column = 0; column < line.size(); ++column) {
      const auto byte = static_cast<unsigned char>(line[column]);
      const QPainterPath& outline = font.Outline(byte);
      if (!outline.isEmpty()) visit(byte, outline, row, column);
    }
  }
}

// One arrow or mark: a path of its own, filled with its colour and opacity (an arrow's
// outline does not cross itself, a mark's is a square within a square).
std::string AnnotationPath(const std::string& cls, const QPainterPath& outline,
                           const QColor& ink, const std::string& title) {
  return "<path class=\"" + cls + "\" fill=\"" + Hex(ink) + "\" fill-opacity=\"" +
         Number(ink.alphaF()) + "\" fill-rule=\"evenodd\" d=\"" + SvgPathData(outline) +
         "\"><title>" + title + "</title></path>\n";
}

constexpr std::size_t kNoGlyph = static_cast<std::size_t>(-1);

std::string GlyphId(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {'g', kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

}  // namespace

QImage RenderDiagram(const std::vector<std::string>& lines, const ChessFont& font,
                     const DiagramColours& colours, const BoardAnnotations& annotations,
                     bool flipped) {
  const int cell = font.CellSize();
  QImage image(DiagramSize(lines, cell), QImage::Format_RGB32);
  image.fill(colours.background);
  DiagramView view;
  view.flipped = flipped;
  QPainter painter(&image);
  PaintDiagram(painter, &font, lines, view, annotations, QPointF(0, 0), cell, colours);
  painter.end();
  return image;
}


GlyphCells::GlyphCells(const ChessFont& font, const DiagramColours& colours,
                       const std::vector<std::string>& lines)
    : font_(font),
      colours_(colours),
      size_(DiagramSize(lines, font.CellSize())),
      copying_(font.CellSize() <= kLargestCell && !size_.isEmpty() &&
               colours.foreground.alpha() == 255 && colours.background.alpha() == 255) {
  if (!copying_) return;
  rows_ = lines.size();
  columns_ = static_cast<std::size_t>(size_.width() / font.CellSize());
  cells_ = std::make_unique<Cell[]>(rows_ * columns_ * 256);
}

void GlyphCells::DrawCell(std::size_t row, std::size_t column, unsigned char byte,
                          Cell& kept) const {
  // The glyph is drawn at its place in a picture of the diagram's size, and once more
  // in an alpha channel of that size for its coverage; one pair of such pictures a
  // thread, kept clean between cells.
  thread_local QImage scratch;
  thread_local QImage alpha;
  const QRgb background = colours_.background.rgb();
  const QRgb ink = colours_.foreground.rgb();
  if (scratch.size() != size_ || scratch.pixel(0, 0) != background) {
    scratch = QImage(size_, QImage::Format_RGB32);
    scratch.fill(colours_.background);
  }
  if (alpha.size() != size_) {
    alpha = QImage(size_, QImage::Format_ARGB32_Premultiplied);
    alpha.fill(Qt::transparent);
  }
  const int cell = font_.CellSize();
  const QRect place(static_cast<int>(column) * cell, static_cast<int>(row) * cell, cell, cell);
  const QPainterPath outline =
      font_.Outline(byte).translated(place.left(), place.top() + font_.Ascent());
  // The whole diagram's ink ends at the board text's edge.
  const QRect reach =
      (outline.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1) | place) &
      QRect(QPoint(0, 0), size_);
  for (QImage* picture : {&scratch, &alpha}) {
    QPainter painter(picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(picture == &scratch ? colours_.foreground : QColor(Qt::black));
    painter.drawPath(outline);
  }
  DrawnCell& drawn = kept.glyph;
  drawn.pixels.resize(static_cast<std::size_t>(cell * cell));
  for (int y = 0; y < cell; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(scratch.constScanLine(place.top() + y)) + place.left();
    std::copy(from, from + cell, drawn.pixels.begin() + y * cell);
  }
  drawn.coverage.assign(static_cast<std::size_t>(cell * cell), 0);
  bool exact = true;
  for (int y = reach.top(); y <= reach.bottom(); ++y) {
    auto* painted = reinterpret_cast<QRgb*>(scratch.scanLine(y));
    auto* covered = reinterpret_cast<QRgb*>(alpha.scanLine(y));
    for (int x = reach.left(); x <= reach.right(); ++x) {
      const auto coverage = static_cast<unsigned char>(qAlpha(covered[x]));
      if (painted[x] != BlendInk(background, ink, coverage)) exact = false;
      if (place.contains(x, y)) {
        drawn.coverage[static_cast<std::size_t>((y - place.top()) * cell + x - place.left())] =
            coverage;
      } else if (coverage != 0) {
        drawn.spill.push_back({x, y, coverage});
      }
      painted[x] = background;
      covered[x] = 0;
    }
  }
  if (!exact) exact_ = false;
}

const GlyphCells::Cell* GlyphCells::Drawn(std::size_t row, std::size_t column,
                                          unsigned char byte) const {
  if (row >= rows_ || column >= columns_ || font_.Outline(byte).isEmpty()) return nullptr;
  Cell& kept = cells_[(row * columns_ + column) * 256 + byte];
  std::call_once(kept.drawn, [&] { DrawCell(row, column, byte, kept); });
  return &kept;
}

bool GlyphCells::Covers(const std::vector<std::string>& lines) const {
  return copying_ && exact_ && DiagramSize(lines, font_.CellSize()) == size_;
}

QImage GlyphCells::Board(const std::vector<std::string>& lines) const {
  QImage image(size_, QImage::Format_RGB32);
  image.fill(colours_.background);
  const CellSource cells = [this](std::size_t row, std::size_t column,
                                  unsigned char byte) -> const DrawnCell* {
    const Cell* kept = Drawn(row, column, byte);
    return kept == nullptr ? nullptr : &kept->glyph;
  };
  ComposeCells(lines, font_.CellSize(), size_.width(), size_.height(), colours_.background.rgb(),
               colours_.foreground.rgb(), cells, reinterpret_cast<std::uint32_t*>(image.bits()),
               static_cast<std::size_t>(image.bytesPerLine()) / sizeof(QRgb));
  if (!exact_) return {};
  return image;
}

QImage GlyphCells::Render(const std::vector<std::string>& lines, const DiagramView& view,
                          const BoardAnnotations& annotations) const {
  const int cell = font_.CellSize();
  QImage image(DiagramCells(lines, view) * cell, QImage::Format_RGB32);
  image.fill(colours_.background);
  // Lines of another size, or cells found not to blend as the painter does: the whole
  // picture drawn from the outlines.
  const QImage board = Covers(lines) ? Board(lines) : QImage();
  const DiagramGlyphs glyphs = board.isNull() ? DiagramGlyphs(&font_) : DiagramGlyphs(&board);
  QPainter painter(&image);
  PaintDiagram(painter, glyphs, lines, view, annotations, QPointF(0, 0), cell, colours_);
  painter.end();
  return image;
}

namespace {

// The outlines of the glyphs a diagram draws, each island defined once: an island
// that several glyphs hold is written in one <path> with the others those same glyphs
// hold, which each of them draws with <use>. Cells refer to each glyph by RefId.
class SvgGlyphDefinitions {
 public:
  explicit SvgGlyphDefinitions(const std::vector<unsigned char>& glyphs) : glyphs_(glyphs) {}

  void Build(const ChessFont& font) {
    std::vector<const std::vector<OutlineIsland>*> islands;
    std::map<std::string, std::vector<std::size_t>> holders;  // by island key
    for (std::size_t g = 0; g < glyphs_.size(); ++g) {
      islands.push_back(&font.Islands(glyphs_[g]));
      for (const OutlineIsland& island : *islands.back()) {
        std::vector<std::size_t>& holding = holders[island.key];
        if (holding.empty() || holding.back() != g) holding.push_back(g);
      }
    }
    std::map<std::vector<std::size_t>, std::size_t> partOf;  // by the glyphs holding it
    own_.resize(glyphs_.size());
    uses_.resize(glyphs_.size());
    for (std::size_t g = 0; g < glyphs_.size(); ++g) {
      for (const OutlineIsland& island : *islands[g]) {
        const std::vector<std::size_t>& holding = holders[island.key];
        if (holding.size() == 1) {
          own_[g].addPath(island.path);
          continue;
        }
        const auto [found, added] = partOf.try_emplace(holding, parts_.size());
        if (added) parts_.emplace_back();
        if (holding.front() == g) parts_[found->second].addPath(island.path);
        std::vector<std::size_t>& uses = uses_[g];
        if (std::find(uses.begin(), uses.end(), found->second) == uses.end())
          uses.push_back(found->second);
      }
    }
    // A glyph that is nothing but one shared part is that part's <path> (the piece on
    // a light square, whose dark-square glyph adds the hatching), and a glyph drawn
    // the same as another is the other's.
    partIds_.resize(parts_.size());
    refIds_.resize(glyphs_.size());
    isPart_.resize(glyphs_.size());
    for (std::size_t g = 0; g < glyphs_.size(); ++g) {
      refIds_[g] = GlyphId(glyphs_[g]);
      if (!own_[g].isEmpty() || uses_[g].size() != 1) continue;
      isPart_[g] = true;
      std::string& partId = partIds_[uses_[g].front()];
      if (partId.empty()) partId = refIds_[g];
      refIds_[g] = partId;
    }
    for (std::size_t p = 0; p < parts_.size(); ++p) {
      // Appended, not "p" + std::string: GCC 12 warns falsely of overlapping copies there
      // (-Wrestrict) in optimized builds.
      if (partIds_[p].empty()) partIds_[p] = std::string("p").append(std::to_string(p));
    }
  }

  void Write(std::string& svg) const {
    for (std::size_t p = 0; p < parts_.size(); ++p)
      svg += "<path id=\"" + partIds_[p] + "\" d=\"" + SvgPathData(parts_[p]) + "\"/>\n";
    for (std::size_t g = 0; g < glyphs_.size(); ++g) {
      if (isPart_[g]) continue;
      if (uses_[g].empty()) {
        svg += "<path id=\"" + refIds_[g] + "\" d=\"" + SvgPathData(own_[g]) + "\"/>\n";
        continue;
      }
      svg += "<g id=\"" + refIds_[g] + "\">";
      for (const std::size_t p : uses_[g]) svg += "<use xlink:href=\"#" + partIds_[p] + "\"/>";
      if (!own_[g].isEmpty()) svg += "<path d=\"" + SvgPathData(own_[g]) + "\"/>";
      svg += "</g>\n";
    }
  }

  const std::string& RefId(std::size_t g) const { return refIds_[g]; }

 private:
  const std::vector<unsigned char>& glyphs_;  // in the order the diagram first draws them
  std::vector<QPainterPath> own_;             // the islands no other glyph holds
  std::vector<std::vector<std::size_t>> uses_;  // the shared parts each glyph draws
  std::vector<QPainterPath> parts_;
  std::vector<std::string> partIds_;
  std::vector<std::string> refIds_;
  std::vector<bool> isPart_;  // drawn by a part's <path>
};

}  // namespace

std::string DiagramSvg(const std::vector<std::string>& lines, const ChessFont& font,
                       const GlyphTable& glyphs, const DiagramColours& colours,
                       const DiagramView& view, const BoardAnnotations& annotations) {
  const int cell = font.CellSize();
  const QSize board = DiagramSize(lines, cell);
  const QSize size = view.sideToMove ? board + QSize(cell, 0) : board;
  // The drawing is in units of 1/64 pixel, the grid FreeType puts outline points on,
  // so that outlines are whole numbers and need no transform.
  const std::string width = std::to_string(size.width());
  const std::string height = std::to_string(size.height());
  const std::string unitWidth = std::to_string(size.width() * kSvgUnitsPerPixel);
  const std::string unitHeight = std::to_string(size.height() * kSvgUnitsPerPixel);
  std::string svg;
  // No XML declaration: UTF-8 is what a document without one is read as.
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
         " width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + unitWidth + " " + unitHeight + "\">\n";
  svg += "<title>Chess diagram</title>\n";

  std::array<std::size_t, 256> index{};
  index.fill(kNoGlyph);
  std::vector<unsigned char> order;
  ForEachGlyph(lines, font, [&](unsigned char byte, const QPainterPath&, std::size_t,
                                std::size_t) {
    if (index[byte] != kNoGlyph) return;
    index[byte] = order.size();
    order.push_back(byte);
  });
  SvgGlyphDefinitions definitions(order);
  definitions.Build(font);
  svg += "<defs>\n";
  definitions.Write(svg);
  svg += "</defs>\n";

  // The cells grouped by what they show, each group's class naming it (a lone cell
  // carries the class itself); a piece's title is its own. References are xlink:href,
  // which SVG 1.1 readers (Inkscape, scour, LibreOffice) need and SVG 2 readers still take. The baseline's offset is the whole drawing's, so a
  // cell's y is its row's top.
  struct Group {
    std::string cls;
    std::vector<std::string> cells;  // each a <use> without its opening "<use"
  };
  std::vector<Group> groups;
  ForEachGlyph(lines, font, [&](unsigned char byte, const QPainterPath&, std::size_t row,
                                std::size_t column) {
    const GlyphMeaning meaning = Meaning(glyphs, static_cast<char>(byte), row, column, view.flipped);
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& g) { return g.cls == meaning.cls; });
    if (group == groups.end()) group = groups.insert(groups.end(), {meaning.cls, {}});
    const std::size_t step = static_cast<std::size_t>(cell * kSvgUnitsPerPixel);
    std::string use = " xlink:href=\"#" + definitions.RefId(index[byte]) + "\"";
    if (column > 0) use += " x=\"" + std::to_string(column * step) + "\"";
    if (row > 0) use += " y=\"" + std::to_string(row * step) + "\"";
    use += meaning.title.empty() ? "/>\n" : "><title>" + meaning.title + "</title></use>\n";
    group->cells.push_back(std::move(use));
  });
  svg += "<rect width=\"" + unitWidth + "\" height=\"" + unitHeight + "\" fill=\"" +
         Hex(colours.background) + "\"/>\n";
  svg += "<g fill=\"" + Hex(colours.foreground) + "\"";
  if (const std::string baseline = Number(font.Ascent() * kSvgUnitsPerPixel); baseline != "0")
    svg += " transform=\"translate(0 " + baseline + ")\"";
  svg += ">\n";
  for (const Group& group : groups) {
    if (group.cells.size() == 1) {
      svg += "<use class=\"" + group.cls + "\"" + group.cells.front();
      continue;
    }
    svg += "<g class=\"" + group.cls + "\">\n";
    for (const std::string& use : group.cells) svg += "<use" + use;
    svg += "</g>\n";
  }
  svg += "</g>\n";
  for (const MarkedSquare& mark : annotations.marks) {
    svg += AnnotationPath("mark", MarkOutline(mark.square, QPointF(0, 0), cell, view.flipped),
                          MarkInk(mark.colour), "Marked " + SquareName(mark.square));
  }
  for (const BoardArrow& arrow : annotations.arrows) {
    svg += AnnotationPath("arrow", ArrowOutline(arrow.from, arrow.to, QPointF(0, 0), cell, view.flipped),
                          ArrowInk(arrow.colour),
                          "Arrow " + SquareName(arrow.from) + "\xE2\x80\x93" + SquareName(arrow.to));
  }
  if (const std::optional<PieceColour> side = view.sideToMove) {
    const int unit = cell * kSvgUnitsPerPixel;
    const int line = SideToMoveLine(*side, view.flipped);
    const bool black = *side == PieceColour::Black;
    const double ring = black ? 0 : std::max(1.0, cell * kMarkerRingWidth) * kSvgUnitsPerPixel;
    svg += "<circle class=\"side-to-move " + std::string(black ? "black" : "white") +
           "\" cx=\"" + Number(board.width() * kSvgUnitsPerPixel + unit / 2.0) + "\" cy=\"" +
           Number(line * unit + unit / 2.0) + "\" r=\"" +
           Number((unit * kMarkerDiameter - ring) / 2) + "\" fill=\"" +
           Hex(black ? colours.foreground : colours.background) + "\"";
    if (!black) svg += " stroke=\"" + Hex(colours.foreground) + "\" stroke-width=\"" + Number(ring) + "\"";
    svg += "><title>" + std::string(black ? "Black" : "White") + " to move</title></circle>\n";
  }
  svg += "</svg>\n";
  return svg;
}

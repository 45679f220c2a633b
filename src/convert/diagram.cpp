// Drawing the board text as PNG and SVG pictures.
#include "convert/diagram.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "board/square.h"

namespace {

constexpr std::array<const char*, 7> kKindNames = {"king",   "queen", "rook", "bishop",
                                                   "knight", "pawn",  "blank"};

QSize DiagramSize(const std::vector<std::string>& lines, int cell) {
  std::size_t columns = 0;
  for (const std::string& line : lines) columns = std::max(columns, line.size());
  return {static_cast<int>(columns) * cell, static_cast<int>(lines.size()) * cell};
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

GlyphMeaning Meaning(const GlyphTable& glyphs, char c, std::size_t line, std::size_t column) {
  const GlyphEntry entry = LookupGlyph(glyphs, c);
  const bool onSquare = line >= 1 && line <= 8 && column >= 1 && column <= 8;
  if (entry.Shade == SquareShade::NoShade || !onSquare) return {"frame", {}};
  const std::string shade = entry.Shade == SquareShade::Light ? "light" : "dark";
  if (entry.Kind == PieceKind::Blank) return {"square " + shade, {}};
  const std::string colour = entry.Colour == PieceColour::White ? "white" : "black";
  const std::string kind = kKindNames[static_cast<std::size_t>(entry.Kind)];
  const Square square{static_cast<int>(column), 9 - static_cast<int>(line)};
  std::string title = (entry.Colour == PieceColour::White ? "White " : "Black ") + kind + " on " +
                      SquareRef(square);
  return {"piece " + colour + " " + kind + " " + shade, title};
}

// Every drawn character of the lines as its outline, placed in its cell.
template <typename Draw>
void ForEachOutline(const std::vector<std::string>& lines, const ChessFont& font, Draw draw) {
  const int cell = font.CellSize();
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::string& line = lines[row];
    for (std::size_t column = 0; column < line.size(); ++column) {
      const QPainterPath& outline = font.Outline(static_cast<unsigned char>(line[column]));
      if (outline.isEmpty()) continue;
      const QPointF origin(static_cast<qreal>(column) * cell,
                           static_cast<qreal>(row) * cell + font.Ascent());
      draw(outline.translated(origin), row, column);
    }
  }
}

}  // namespace

QImage RenderDiagram(const std::vector<std::string>& lines, const ChessFont& font,
                     const DiagramColours& colours) {
  const int cell = font.CellSize();
  QImage image(DiagramSize(lines, cell), QImage::Format_RGB32);
  image.fill(colours.background);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.foreground);
  ForEachOutline(lines, font, [&painter](const QPainterPath& outline, std::size_t, std::size_t) {
    painter.drawPath(outline);
  });
  painter.end();
  return image;
}

std::string SvgPathData(const QPainterPath& path) {
  std::string data;
  auto point = [](const QPainterPath::Element& e) { return Number(e.x) + " " + Number(e.y); };
  bool open = false;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        if (open) data += "Z";
        data += "M" + point(e);
        open = true;
        break;
      case QPainterPath::LineToElement:
        data += "L" + point(e);
        break;
      case QPainterPath::CurveToElement:
        if (i + 2 < path.elementCount()) {
          data += "C" + point(e) + " " + point(path.elementAt(i + 1)) + " " +
                  point(path.elementAt(i + 2));
          i += 2;
        }
        break;
      case QPainterPath::CurveToDataElement:
        break;
    }
  }
  if (open) data += "Z";
  return data;
}

std::string DiagramSvg(const std::vector<std::string>& lines, const ChessFont& font,
                       const GlyphTable& glyphs, const DiagramColours& colours) {
  const int cell = font.CellSize();
  const QSize size = DiagramSize(lines, cell);
  const std::string width = std::to_string(size.width());
  const std::string height = std::to_string(size.height());
  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  svg += "<title>Chess diagram</title>\n";
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" +
         Hex(colours.background) + "\"/>\n";
  svg += "<g fill=\"" + Hex(colours.foreground) + "\" fill-rule=\"nonzero\">\n";
  ForEachOutline(lines, font, [&](const QPainterPath& outline, std::size_t row, std::size_t column) {
    const GlyphMeaning meaning = Meaning(glyphs, lines[row][column], row, column);
    svg += "<path class=\"" + meaning.cls + "\" d=\"" + SvgPathData(outline) + "\"";
    svg += meaning.title.empty() ? "/>\n" : "><title>" + meaning.title + "</title></path>\n";
  });
  svg += "</g>\n";
  svg += "</svg>\n";
  return svg;
}

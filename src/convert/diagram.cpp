// Drawing the board text as PNG and SVG pictures.
#include "convert/diagram.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "board/square.h"
#include "convert/svg_path_data.h"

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

std::string GlyphId(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {'g', kDigits[byte >> 4], kDigits[byte & 0x0F]};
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
  ForEachGlyph(lines, font, [&](unsigned char, const QPainterPath& outline, std::size_t row,
                                std::size_t column) {
    painter.drawPath(outline.translated(static_cast<qreal>(column) * cell,
                                        static_cast<qreal>(row) * cell + font.Ascent()));
  });
  painter.end();
  return image;
}

GlyphCells::GlyphCells(const ChessFont& font, const DiagramColours& colours)
    : font_(font), colours_(colours), copying_(font.CellSize() <= kLargestCell) {}

void GlyphCells::Add(const std::vector<std::string>& lines) {
  if (!copying_) return;
  const int cell = font_.CellSize();
  const QSize size = DiagramSize(lines, cell);
  if (scratch_.isNull()) {
    scratch_ = QImage(size, QImage::Format_RGB32);
    scratch_.fill(colours_.background);
  } else if (scratch_.size() != size) {
    copying_ = false;  // board texts of other shapes: simply drawn
    return;
  }
  cells_.resize(lines.size());
  const QRectF inside(0, 0, cell, cell);
  ForEachGlyph(lines, font_, [&](unsigned char byte, const QPainterPath& outline, std::size_t row,
                                 std::size_t column) {
    if (cells_[row].size() <= column) cells_[row].resize(column + 1);
    QImage& kept = cells_[row][column][byte];
    if (!kept.isNull() || !copying_) return;
    if (!inside.contains(outline.translated(0, font_.Ascent()).boundingRect())) {
      copying_ = false;  // this glyph's ink reaches into a neighbour's cell
      return;
    }
    const QRect place(static_cast<int>(column) * cell, static_cast<int>(row) * cell, cell, cell);
    QPainter painter(&scratch_);
    painter.fillRect(place, colours_.background);  // the only cell a glyph has touched
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours_.foreground);
    painter.drawPath(outline.translated(place.left(), place.top() + font_.Ascent()));
    painter.end();
    kept = scratch_.copy(place);
  });
}

QImage GlyphCells::Render(const std::vector<std::string>& lines) const {
  const int cell = font_.CellSize();
  if (!copying_ || DiagramSize(lines, cell) != scratch_.size())
    return RenderDiagram(lines, font_, colours_);
  QImage image(scratch_.size(), QImage::Format_RGB32);
  image.fill(colours_.background);
  const auto rowBytes = static_cast<std::size_t>(cell) * sizeof(QRgb);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const int top = static_cast<int>(row) * cell;
    for (std::size_t column = 0; column < lines[row].size(); ++column) {
      const auto byte = static_cast<unsigned char>(lines[row][column]);
      const QImage* glyph = row < cells_.size() && column < cells_[row].size()
                                ? &cells_[row][column][byte]
                                : nullptr;
      if (glyph == nullptr || glyph->isNull()) {
        if (font_.Outline(byte).isEmpty()) continue;
        return RenderDiagram(lines, font_, colours_);  // a glyph that was never added
      }
      for (int y = 0; y < cell; ++y) {
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(top + y)) +
                   static_cast<std::ptrdiff_t>(column) * cell;
        std::memcpy(to, glyph->constScanLine(y), rowBytes);
      }
    }
  }
  return image;
}

std::string DiagramSvg(const std::vector<std::string>& lines, const ChessFont& font,
                       const GlyphTable& glyphs, const DiagramColours& colours) {
  const int cell = font.CellSize();
  const QSize size = DiagramSize(lines, cell);
  const std::string width = std::to_string(size.width());
  const std::string height = std::to_string(size.height());
  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "width=\"" +
         width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  svg += "<title>Chess diagram</title>\n";

  // Each glyph's outline once, at its own origin; the cells place it with <use>.
  std::array<bool, 256> defined{};
  svg += "<defs>\n";
  const std::string scale = "scale(" + std::to_string(1.0 / kSvgUnitsPerPixel) + ")";
  ForEachGlyph(lines, font, [&](unsigned char byte, const QPainterPath& outline, std::size_t,
                                std::size_t) {
    if (defined[byte]) return;
    defined[byte] = true;
    svg += "<path id=\"" + GlyphId(byte) + "\" transform=\"" + scale + "\" d=\"" +
           SvgPathData(outline) + "\"/>\n";
  });
  svg += "</defs>\n";

  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" +
         Hex(colours.background) + "\"/>\n";
  svg += "<g fill=\"" + Hex(colours.foreground) + "\" fill-rule=\"nonzero\">\n";
  ForEachGlyph(lines, font, [&](unsigned char byte, const QPainterPath&, std::size_t row,
                                std::size_t column) {
    const GlyphMeaning meaning = Meaning(glyphs, static_cast<char>(byte), row, column);
    svg += "<use xlink:href=\"#" + GlyphId(byte) + "\"";
    if (column > 0) svg += " x=\"" + std::to_string(column * static_cast<std::size_t>(cell)) + "\"";
    svg += " y=\"" + Number(static_cast<qreal>(row) * cell + font.Ascent()) + "\" class=\"" +
           meaning.cls + "\"";
    svg += meaning.title.empty() ? "/>\n" : "><title>" + meaning.title + "</title></use>\n";
  });
  svg += "</g>\n";
  svg += "</svg>\n";
  return svg;
}

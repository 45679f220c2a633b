// The board text drawn as a picture.
#pragma once

#include <QColor>
#include <QImage>
#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/annotations.h"
#include "board/diagram_view.h"
#include "board/glyphs.h"
#include "render/chess_font.h"
#include "render/paint_diagram.h"

// The board text drawn as a picture: one square cell per character, line 0 at the
// top, each glyph's outline filled in the foreground colour on the background, as the
// chess-font view of the editor shows it (PaintDiagram with the font's outlines).

// A picture's colours are those of every diagram.
using DiagramColours = DiagramInk;

// The picture is as wide as the longest line and as high as the lines, in cells of the
// font's cell size. The arrows and marks are painted over the glyphs, on the squares as
// a board seen from Black's side shows them when flipped.
QImage RenderDiagram(const std::vector<std::string>& lines, const ChessFont& font,
                     const DiagramColours& colours, const BoardAnnotations& annotations = {},
                     bool flipped = false);

// Pictures made by copying cells, for the many diagrams of a batch: each glyph drawn
// once for each cell it stands in, the first time a diagram needs it there. Where
// every glyph keeps its ink inside its cell, a cell of the picture holds nothing but
// its own glyph, and the glyph drawn alone at the same place of a picture of the same
// size has exactly the same pixels (the rasterizer's result depends on where in the
// image an outline lies, so a glyph drawn elsewhere and moved would not). Otherwise,
// for board texts of another size than the one given and for cells too large to keep,
// it draws the picture. Several threads may render at once.
class GlyphCells {
 public:
  // Cells for board texts of the size of these lines; none for no lines.
  GlyphCells(const ChessFont& font, const DiagramColours& colours,
             const std::vector<std::string>& lines);
  // The picture of the board text (its lines already turned when the view is flipped)
  // with what the view draws beside and over it: the arrows and marks, and the marker
  // of the side to move in a column of one more cell on the right.
  QImage Render(const std::vector<std::string>& lines, const DiagramView& view = {},
                const BoardAnnotations& annotations = {}) const;

  // Whether the lines are drawn from cells: of the cells' size, every glyph in its cell.
  bool Covers(const std::vector<std::string>& lines) const;
  // The cell of a byte at a place of lines it Covers, drawn when first asked for;
  // none for a glyph that draws nothing.
  const QImage* Drawn(std::size_t row, std::size_t column, unsigned char byte) const;

  static constexpr int kLargestCell = 64;

 private:
  struct Cell {
    std::once_flag drawn;
    QImage pixels;
  };

  const ChessFont& font_;
  DiagramColours colours_;
  QSize size_;
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
  bool copying_ = true;
  std::array<bool, 256> fits_{};  // whether a glyph keeps its ink in its cell
  std::unique_ptr<Cell[]> cells_;  // by line, column and byte

  void DrawCell(std::size_t row, std::size_t column, unsigned char byte, QImage& pixels) const;
};

// The same as an SVG document: each distinct glyph defined once, and the contours
// several glyphs of the diagram share (a piece's outline on both shades of square,
// whole hatching strips) defined once among them; one <use> of a glyph per cell that
// draws it, in groups whose class names what the glyph shows ("piece white king dark",
// "square light", "frame") and, for a piece, with a title naming it and its square
// ("White king on E1"). Glyphs that draw nothing (the light squares of most fonts)
// have no cell. A flipped view's lines are turned already, and the titles name the
// squares the pieces stand on; the side-to-move marker is one <circle> of class
// "side-to-move white" or "... black", titled "White to move" or "Black to move". Over
// the cells, each mark and then each arrow is one <path> of its own with its title
// ("Marked d4", "Arrow e2–e4"), on the squares as the view shows them.
std::string DiagramSvg(const std::vector<std::string>& lines, const ChessFont& font,
                       const GlyphTable& glyphs, const DiagramColours& colours,
                       const DiagramView& view = {}, const BoardAnnotations& annotations = {});

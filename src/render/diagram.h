// The board text drawn as a picture.
#pragma once

#include <QColor>
#include <QImage>
#include <array>
#include <atomic>
#include <bitset>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/annotations.h"
#include "board/diagram_view.h"
#include "board/glyphs.h"
#include "render/cell_picture.h"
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
// once for each cell it stands in, the first time a diagram needs it there, and kept
// with how much it covers of each pixel it touches. The rasterizer's result depends on
// where in the image an outline lies (a glyph drawn elsewhere and moved would not have
// the same pixels), so each is drawn alone at its own place of a picture of the
// diagram's size. A pixel that one glyph touches is that glyph's pixel; where a glyph's
// ink reaches over its cell's edge onto a pixel another glyph touches too, the pixel is
// blended from their coverages in the order the whole diagram is drawn, exactly as the
// painter blends them, so that the picture is the one drawn whole, pixel for pixel. The
// blending is checked against the painter on every cell drawn; should it ever differ,
// and for board texts of another size than the one given and for cells too large to
// keep, the picture is drawn whole. Several threads may render at once.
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

  // Whether the lines are drawn from cells: of the cells' size, and so far every cell
  // blended as the painter does.
  bool Covers(const std::vector<std::string>& lines) const;
  // The board text's own picture (without the view's additions) made from the cells,
  // for lines it Covers; a null picture when a cell was found not to blend exactly.
  QImage Board(const std::vector<std::string>& lines) const;

  static constexpr int kLargestCell = 64;

 private:
  struct Cell {
    std::once_flag drawn;
    DrawnCell glyph;
  };

  const ChessFont& font_;
  DiagramColours colours_;
  QSize size_;
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
  bool copying_ = true;
  mutable std::atomic<bool> exact_{true};
  std::unique_ptr<Cell[]> cells_;  // by line, column and byte

  const Cell* Drawn(std::size_t row, std::size_t column, unsigned char byte) const;
  void DrawCell(std::size_t row, std::size_t column, unsigned char byte, Cell& kept) const;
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

// Pictures of board text put together from glyphs drawn once for each cell they stand in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the painter makes of a pixel when a glyph of an opaque ink covers coverage/255 of
// it: the ink and the pixel weighed by it, each channel rounded as the raster engine
// rounds. Pixels are 0xffRRGGBB.
inline std::uint32_t ByteMul(std::uint32_t x, unsigned a) {
  std::uint32_t t = (x & 0xff00ffu) * a;
  t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  std::uint32_t u = ((x >> 8) & 0xff00ffu) * a;
  u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
  return u | t;
}

inline std::uint32_t BlendInk(std::uint32_t under, std::uint32_t ink, unsigned coverage) {
  if (coverage == 255) return ink;
  return ByteMul(ink, coverage) + ByteMul(under, 255 - coverage);
}

// A pixel a glyph touches beyond its cell, in the picture's coordinates.
struct CellSpill {
  int x;
  int y;
  unsigned char coverage;
};

// One glyph drawn in one cell of the picture: the cell's pixels as the glyph alone paints
// them over the ground, its coverage of each of them, row by row, and what it touches
// beyond the cell.
struct DrawnCell {
  std::vector<std::uint32_t> pixels;
  std::vector<unsigned char> coverage;
  std::vector<CellSpill> spill;
};

// The cell of a glyph at a line and column of the board text; none for a glyph that
// draws nothing.
using CellSource =
    std::function<const DrawnCell*(std::size_t row, std::size_t column, unsigned char byte)>;

// The picture of the lines (width x height pixels, filled with the ground already) made
// of their cells: each cell copied, and each pixel that ink from beyond its cell reaches
// blended from the coverages of the glyphs that touch it, in the order the whole picture
// is drawn, line by line, so that it is the picture drawn whole.
void ComposeCells(const std::vector<std::string>& lines, int cell, int width, int height,
                  std::uint32_t ground, std::uint32_t ink, const CellSource& cells,
                  std::uint32_t* pixels, std::size_t perLine);

// Putting a picture together from its glyph cells.
#include "render/cell_picture.h"

#include <algorithm>
#include <cstring>

void ComposeCells(const std::vector<std::string>& lines, int cell, int width, int height,
                  std::uint32_t ground, std::uint32_t ink, const CellSource& cells,
                  std::uint32_t* pixels, std::size_t perLine) {
  if (cell <= 0 || width <= 0 || height <= 0) return;
  const auto columns = static_cast<std::size_t>(width / cell);
  const auto rowBytes = static_cast<std::size_t>(cell) * sizeof(std::uint32_t);
  // A pixel touched from beyond its cell, by the glyph of the cell in the order the
  // diagram is drawn, row by row.
  struct Touch {
    int pixel;
    std::size_t order;
    unsigned char coverage;
    bool operator<(const Touch& other) const {
      return pixel != other.pixel ? pixel < other.pixel : order < other.order;
    }
  };
  std::vector<Touch> touches;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::size_t top = row * static_cast<std::size_t>(cell);
    for (std::size_t column = 0; column < lines[row].size(); ++column) {
      const DrawnCell* kept = cells(row, column, static_cast<unsigned char>(lines[row][column]));
      if (kept == nullptr) continue;  // a glyph that draws nothing
      for (int y = 0; y < cell; ++y) {
        std::uint32_t* to = pixels + (top + static_cast<std::size_t>(y)) * perLine +
                            column * static_cast<std::size_t>(cell);
        std::memcpy(to, kept->pixels.data() + static_cast<std::size_t>(y * cell), rowBytes);
      }
      for (const CellSpill& spill : kept->spill)
        touches.push_back({spill.y * width + spill.x, row * columns + column, spill.coverage});
    }
  }
  if (touches.empty()) return;
  // The glyphs whose own cell holds a pixel touched from beyond: their coverage there.
  const std::size_t spilled = touches.size();
  for (std::size_t i = 0; i < spilled; ++i) {
    const int x = touches[i].pixel % width;
    const int y = touches[i].pixel / width;
    const auto row = static_cast<std::size_t>(y / cell);
    const auto column = static_cast<std::size_t>(x / cell);
    if (row >= lines.size() || column >= lines[row].size()) continue;
    const DrawnCell* own = cells(row, column, static_cast<unsigned char>(lines[row][column]));
    if (own == nullptr) continue;
    const unsigned char coverage =
        own->coverage[static_cast<std::size_t>((y % cell) * cell + x % cell)];
    if (coverage != 0) touches.push_back({touches[i].pixel, row * columns + column, coverage});
  }
  std::sort(touches.begin(), touches.end());
  for (std::size_t i = 0; i < touches.size();) {
    const int pixel = touches[i].pixel;
    std::uint32_t colour = ground;
    std::size_t previous = static_cast<std::size_t>(-1);
    for (; i < touches.size() && touches[i].pixel == pixel; ++i) {
      if (touches[i].order == previous) continue;  // the own glyph, once for each spill
      previous = touches[i].order;
      colour = BlendInk(colour, ink, touches[i].coverage);
    }
    const auto x = static_cast<std::size_t>(pixel % width);
    const auto y = static_cast<std::size_t>(pixel / width);
    pixels[y * perLine + x] = colour;
  }
}

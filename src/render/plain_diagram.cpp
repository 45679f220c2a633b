// Drawing board text from glyph coverages found without the toolkit.
#include "render/plain_diagram.h"

#include <algorithm>

#include "render/coverage_raster.h"
#include "render/outline_builder.h"
#include "render/worksheet_plan.h"

PlainGlyphCells::SizedCells::~SizedCells() {
  for (std::size_t i = 0; i < rows * columns * 256; ++i) delete cells[i].load();
}

PlainGlyphCells::PlainGlyphCells(const ChessFace& face, std::uint32_t ink, std::uint32_t ground)
    : face_(face), ink_(ink), ground_(ground) {}

const PlainGlyphCells::SizedCells& PlainGlyphCells::CellsOfSize(int width, int height) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::unique_ptr<SizedCells>& sized = sizes_[{width, height}];
  if (!sized) {
    sized = std::make_unique<SizedCells>();
    const int cell = face_.CellSize();
    sized->width = width;
    sized->height = height;
    sized->rows = static_cast<std::size_t>(height / cell);
    sized->columns = static_cast<std::size_t>(width / cell);
    sized->cells = std::make_unique<std::atomic<Cell*>[]>(sized->rows * sized->columns * 256);
  }
  return *sized;
}

const DrawnCell* PlainGlyphCells::Drawn(const SizedCells& sized, std::size_t row,
                                        std::size_t column, unsigned char byte) const {
  if (row >= sized.rows || column >= sized.columns) return nullptr;
  const GlyphOutline& outline = face_.Outline(byte);
  if (IsEmptyOutline(outline)) return nullptr;
  std::atomic<Cell*>& slot = sized.cells[(row * sized.columns + column) * 256 + byte];
  Cell* found = slot.load(std::memory_order_acquire);
  if (found == nullptr) {
    // Made here or, when another thread was first, that thread's.
    auto made = std::make_unique<Cell>();
    if (slot.compare_exchange_strong(found, made.get(), std::memory_order_acq_rel)) found = made.release();
  }
  Cell& kept = *found;
  std::call_once(kept.drawn, [&] {
    const int cell = face_.CellSize();
    const int left = static_cast<int>(column) * cell;
    const int top = static_cast<int>(row) * cell;
    const CoverageMask mask = PlacedGlyph(outline, row, column, sized.width, sized.height);
    DrawnCell& drawn = kept.glyph;
    drawn.pixels.assign(static_cast<std::size_t>(cell * cell), ground_);
    drawn.coverage.assign(static_cast<std::size_t>(cell * cell), 0);
    for (int y = mask.top; y < mask.top + mask.height; ++y) {
      for (int x = mask.left; x < mask.left + mask.width; ++x) {
        const unsigned char coverage = mask.At(x, y);
        if (x >= left && x < left + cell && y >= top && y < top + cell) {
          const auto at = static_cast<std::size_t>((y - top) * cell + x - left);
          drawn.coverage[at] = coverage;
          if (coverage != 0) drawn.pixels[at] = BlendInk(ground_, ink_, coverage);
        } else if (coverage != 0) {
          drawn.spill.push_back({x, y, coverage});
        }
      }
    }
  });
  return &kept.glyph;
}

CoverageMask PlainGlyphCells::PlacedGlyph(const GlyphOutline& outline, std::size_t row,
                                          std::size_t column, int width, int height) const {
  // At its place in a picture of the diagram's size, as the whole diagram places it: the
  // picture's edge cuts its ink off.
  const int cell = face_.CellSize();
  return RasterizeOutline(outline, static_cast<int>(column) * cell,
                          static_cast<int>(row) * cell + face_.Ascent(), width, height);
}

RgbPicture PlainGlyphCells::Ground(const std::vector<std::string>& lines) const {
  const int cell = face_.CellSize();
  const DiagramCellCount board = CellsOfDiagram(lines, {});
  return RgbPicture(board.columns * cell, board.rows * cell, ground_);
}

RgbPicture PlainGlyphCells::Board(const std::vector<std::string>& lines) const {
  const int cell = face_.CellSize();
  RgbPicture picture = Ground(lines);
  if (picture.pixels.empty()) return picture;
  const SizedCells& sized = CellsOfSize(picture.width, picture.height);
  const CellSource cells = [&](std::size_t row, std::size_t column, unsigned char byte) {
    return Drawn(sized, row, column, byte);
  };
  ComposeCells(lines, cell, picture.width, picture.height, ground_, ink_, cells,
               picture.pixels.data(), static_cast<std::size_t>(picture.width));
  return picture;
}

RgbPicture PlainGlyphCells::BoardDrawnWhole(const std::vector<std::string>& lines) const {
  RgbPicture picture = Ground(lines);
  if (picture.pixels.empty()) return picture;
  // Glyph after glyph, line by line, each over what those before it left: the order in
  // which the cells' overlaps are composed.
  for (std::size_t row = 0; row < lines.size(); ++row) {
    for (std::size_t column = 0; column < lines[row].size(); ++column) {
      const GlyphOutline& outline = face_.Outline(static_cast<unsigned char>(lines[row][column]));
      if (IsEmptyOutline(outline)) continue;
      const CoverageMask mask = PlacedGlyph(outline, row, column, picture.width, picture.height);
      for (int y = 0; y < mask.height; ++y) {
        const unsigned char* coverage =
            mask.values.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width);
        std::uint32_t* pixels = picture.Row(mask.top + y) + mask.left;
        for (int x = 0; x < mask.width; ++x) {
          if (coverage[x] != 0) pixels[x] = BlendInk(pixels[x], ink_, coverage[x]);
        }
      }
    }
  }
  return picture;
}

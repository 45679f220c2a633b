// Pictures of board text drawn without the toolkit, pixel for pixel those it draws.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "render/cell_picture.h"
#include "render/chess_face.h"
#include "render/coverage_raster.h"
#include "render/picture_rows.h"

// The board text in the font's glyphs, ink on ground (0xffRRGGBB), each glyph's coverage
// found by RasterizeOutline, which fills as the toolkit's raster engine fills, and the
// picture put together from glyph cells (ComposeCells) as the toolkit's pictures are: the
// same pixels as the same diagram drawn with it. Each glyph is drawn once for each cell
// it stands in, the first time a picture needs it there; several threads may draw at once.
class PlainGlyphCells {
 public:
  // Cells larger than this are not kept: a picture of them is drawn with the toolkit.
  static constexpr int kLargestCell = 64;

  PlainGlyphCells(const ChessFace& face, std::uint32_t ink, std::uint32_t ground);
  PlainGlyphCells(const PlainGlyphCells&) = delete;
  PlainGlyphCells& operator=(const PlainGlyphCells&) = delete;

  // The picture of the board text alone (its lines already turned for a flipped view).
  RgbPicture Board(const std::vector<std::string>& lines) const;
  // The same picture with each glyph drawn straight onto it and no cell kept: for a run
  // of one picture, whose cells would be made, copied and freed for it alone.
  RgbPicture BoardDrawnWhole(const std::vector<std::string>& lines) const;

 private:
  struct Cell {
    std::once_flag drawn;
    DrawnCell glyph;
  };
  // The cells of pictures of one size, by line, column and byte, each made when first
  // drawn: a picture draws a hundred of the 25,600 places.
  struct SizedCells {
    int width = 0;
    int height = 0;
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::unique_ptr<std::atomic<Cell*>[]> cells;

    SizedCells() = default;
    SizedCells(const SizedCells&) = delete;
    SizedCells& operator=(const SizedCells&) = delete;
    ~SizedCells();
  };

  const SizedCells& CellsOfSize(int width, int height) const;
  // The picture of the lines' size, filled with the ground.
  RgbPicture Ground(const std::vector<std::string>& lines) const;
  // The coverage of a glyph at a line and column of a picture of this size.
  CoverageMask PlacedGlyph(const GlyphOutline& outline, std::size_t row, std::size_t column,
                           int width, int height) const;
  const DrawnCell* Drawn(const SizedCells& sized, std::size_t row, std::size_t column,
                         unsigned char byte) const;

  const ChessFace& face_;
  std::uint32_t ink_;
  std::uint32_t ground_;
  mutable std::mutex mutex_;  // guards sizes_
  mutable std::map<std::pair<int, int>, std::unique_ptr<SizedCells>> sizes_;
};

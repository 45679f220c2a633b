// The antialiased coverage of a glyph outline's pixels, worked out without the toolkit.
#pragma once

#include <cstddef>
#include <vector>

#include "render/glyph_outline.h"

// The coverage (0 for none, 255 for all) of the pixels of a rectangle of a picture, row
// by row; no rectangle when nothing is covered.
struct CoverageMask {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> values;

  bool Empty() const { return values.empty(); }
  // The coverage of a pixel of the picture, 0 outside the rectangle.
  unsigned char At(int x, int y) const {
    if (x < left || y < top || x >= left + width || y >= top + height) return 0;
    return values[static_cast<std::size_t>((y - top) * width + x - left)];
  }
};

// The coverage of the pixels of a width x height picture by the outline moved by (dx, dy),
// filled by the nonzero rule with antialiasing, pixel for pixel what the toolkit's raster
// engine gives when it fills the same path with an opaque brush (curves flattened as it
// flattens them, points rounded to 1/64 pixel as it rounds them); what lies outside the
// picture is cut off.
CoverageMask RasterizeOutline(const GlyphOutline& outline, double dx, double dy, int width,
                              int height);

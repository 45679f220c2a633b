// A glyph's outline as plain steps, for drawing without the toolkit.
#pragma once

#include <vector>

// One step of an outline, in pixels with y growing downwards, held as the toolkit's
// painter path holds its elements: a contour starts with a move, goes on with lines and
// cubic curves (a curve is its first control point, then two data steps: the second
// control point and its end), so that a picture drawn from either is the same. Glyph
// outlines are filled by the nonzero winding rule.
struct OutlineElement {
  enum class Kind : unsigned char { MoveTo, LineTo, CurveTo, CurveToData };
  Kind kind;
  double x;
  double y;
};
using GlyphOutline = std::vector<OutlineElement>;

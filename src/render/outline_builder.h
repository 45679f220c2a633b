// Building a glyph outline step by step, as the toolkit's painter path builds its own.
#pragma once

#include <cstddef>

#include "render/glyph_outline.h"

struct OutlinePoint {
  double x = 0;
  double y = 0;
};

inline OutlinePoint operator+(OutlinePoint a, OutlinePoint b) { return {a.x + b.x, a.y + b.y}; }
inline OutlinePoint operator*(double factor, OutlinePoint p) { return {p.x * factor, p.y * factor}; }
inline OutlinePoint operator/(OutlinePoint p, double divisor) { return {p.x / divisor, p.y / divisor}; }

// The outline grows as a painter path grows, with the same elements for the same calls:
// a move after a move replaces it, a line to the point it starts from and a curve that
// stays at its start are left out (points compared within a trillionth, as the toolkit
// compares them), and a closed contour ends with a line back to its start unless it
// ends there already. Pictures drawn from the outline are so those of the path.
class OutlineBuilder {
 public:
  void MoveTo(OutlinePoint p);
  void LineTo(OutlinePoint p);
  void CubicTo(OutlinePoint c1, OutlinePoint c2, OutlinePoint end);
  void CloseSubpath();

  GlyphOutline Take() { return std::move(outline_); }

 private:
  OutlinePoint Last() const;
  bool IsEmpty() const;
  void MoveToIfClosed();

  GlyphOutline outline_;
  std::size_t contourStart_ = 0;
  bool closed_ = false;  // the last contour was closed: a line or curve starts a new one
};

// Whether the outline draws nothing: no steps, or a lone move.
inline bool IsEmptyOutline(const GlyphOutline& outline) {
  return outline.empty() || (outline.size() == 1 && outline.front().kind == OutlineElement::Kind::MoveTo);
}

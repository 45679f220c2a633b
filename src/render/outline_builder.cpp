// Growing an outline as a painter path grows.
#include "render/outline_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using Kind = OutlineElement::Kind;

bool FuzzyEqual(double a, double b) {
  if (a == 0 || b == 0) return std::abs(a - b) <= 0.000000000001;
  return std::abs(a - b) * 1000000000000. <= std::min(std::abs(a), std::abs(b));
}

bool SamePoint(OutlinePoint a, OutlinePoint b) { return FuzzyEqual(a.x, b.x) && FuzzyEqual(a.y, b.y); }

}  // namespace

OutlinePoint OutlineBuilder::Last() const {
  if (outline_.empty()) return {};
  return {outline_.back().x, outline_.back().y};
}

bool OutlineBuilder::IsEmpty() const { return IsEmptyOutline(outline_); }

void OutlineBuilder::MoveToIfClosed() {
  if (!closed_) return;
  const OutlinePoint last = Last();
  // As the painter path does: the contour's start stays where it was.
  outline_.push_back({Kind::MoveTo, last.x, last.y});
  closed_ = false;
}

void OutlineBuilder::MoveTo(OutlinePoint p) {
  closed_ = false;
  if (!outline_.empty() && outline_.back().kind == Kind::MoveTo) {
    outline_.back().x = p.x;
    outline_.back().y = p.y;
  } else {
    outline_.push_back({Kind::MoveTo, p.x, p.y});
  }
  contourStart_ = outline_.size() - 1;
}

void OutlineBuilder::LineTo(OutlinePoint p) {
  if (outline_.empty()) MoveTo({});
  MoveToIfClosed();
  if (SamePoint(p, Last())) return;
  outline_.push_back({Kind::LineTo, p.x, p.y});
}

void OutlineBuilder::CubicTo(OutlinePoint c1, OutlinePoint c2, OutlinePoint end) {
  if (outline_.empty()) MoveTo({});
  MoveToIfClosed();
  if (SamePoint(Last(), c1) && SamePoint(c1, c2) && SamePoint(c2, end)) return;
  outline_.push_back({Kind::CurveTo, c1.x, c1.y});
  outline_.push_back({Kind::CurveToData, c2.x, c2.y});
  outline_.push_back({Kind::CurveToData, end.x, end.y});
}

void OutlineBuilder::CloseSubpath() {
  if (IsEmpty()) return;
  closed_ = true;
  const OutlineElement first = outline_[contourStart_];
  OutlineElement& last = outline_.back();
  if (first.x == last.x && first.y == last.y) return;
  if (FuzzyEqual(first.x, last.x) && FuzzyEqual(first.y, last.y)) {
    last.x = first.x;
    last.y = first.y;
  } else {
    outline_.push_back({Kind::LineTo, first.x, first.y});
  }
}

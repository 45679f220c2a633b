// A glyph's outline split into parts that can be filled one by one.
#pragma once

#include <QPainterPath>
#include <string>
#include <vector>

// A group of an outline's contours whose filled area meets no other group's: filling
// each group on its own paints what the whole outline paints, since at any point at
// most one group has a winding number other than zero. A hole always stays in the
// group of the contour it cuts. Chess fonts draw a piece on a dark square as the
// piece's own contours beside hatching strips cut to keep clear of it, so the piece
// and the strips that stand whole come out as islands other glyphs have too.
struct OutlineIsland {
  QPainterPath path;  // its contours, in the outline's order
  std::string key;    // the same for the same contours at the same places, in any order
};

// The islands in the order of their first contour; empty for an empty outline.
std::vector<OutlineIsland> OutlineIslands(const QPainterPath& outline);

// SVG path data for glyph outlines.
#pragma once

#include <QPainterPath>
#include <string>

// SVG path data for an outline in units of 1/64 pixel, to be drawn scaled by 1/64:
// FreeType puts every outline point on that grid, so whole numbers (and halves for
// the midpoints of curves) carry each point exactly. Commands are relative and a
// cubic that is really a quadratic curve (as every curve of a TrueType font is) is
// written as one, for the shortest text; the filled shape is that of the outline.
inline constexpr int kSvgUnitsPerPixel = 64;
std::string SvgPathData(const QPainterPath& path);

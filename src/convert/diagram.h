// The board text drawn as a picture.
#pragma once

#include <QColor>
#include <QImage>
#include <string>
#include <vector>

#include "board/glyphs.h"
#include "convert/chess_font.h"

// The board text drawn as a picture: one square cell per character, line 0 at the
// top, each glyph's outline filled in the foreground colour on the background, as the
// chess-font view of the editor shows it.

struct DiagramColours {
  QColor foreground = Qt::black;
  QColor background = Qt::white;
};

// The picture is as wide as the longest line and as high as the lines, in cells of the
// font's cell size.
QImage RenderDiagram(const std::vector<std::string>& lines, const ChessFont& font,
                     const DiagramColours& colours);

// The same as an SVG document: one path per glyph drawn, its class naming what the
// glyph shows ("piece white king dark", "square light", "frame") and, for a piece, a
// title naming it and its square ("White king on E1"). Glyphs that draw nothing (the
// light squares of most fonts) have no path.
std::string DiagramSvg(const std::vector<std::string>& lines, const ChessFont& font,
                       const GlyphTable& glyphs, const DiagramColours& colours);

// SVG path data for an outline: absolute M, L, C and Z commands.
std::string SvgPathData(const QPainterPath& path);

// The board's glyphs in the toolkit's raw fonts, and one line of board text drawn so.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <string>

#include "render/board_glyph_lookup.h"

FontLayout DetectLayout(const QRawFont& font);
quint32 UnreachedOutlinedGlyph(const QRawFont& font);
BoardGlyphs BoardGlyphsOf(const QRawFont& font);

// Draws one line of board text as a single glyph run, each byte the font has a glyph for
// on the baseline of its cell: the line's first cell has its top-left corner at
// topLeft, and cells are cell units wide. Bytes without a glyph are left empty.
void DrawBoardLine(QPainter& painter, const QRawFont& font, const BoardGlyphs& glyphs,
                   const std::string& line, QPointF topLeft, qreal cell);

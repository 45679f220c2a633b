// Arrows and marked squares painted over a diagram of the board text.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include "board/annotations.h"
#include "board/diagram_view.h"

// Every shape is in the units of the cells, with the board text's top-left corner at
// origin, each square found through CellOfSquare in the view's orientation (flipped:
// seen from Black's side). A mark is a ring along the inside of
// its square's edges, painted over the glyph: the chess fonts leave the inside of a
// white piece and the gaps of a dark square's hatching unpainted, so a fill under the
// glyph would tint the pieces themselves. An arrow runs from the centre of its first
// square to a point at the centre of its last, its shaft and head sized by the cell;
// both are semi-transparent, so the glyphs under them still show.

QPainterPath MarkOutline(Square square, QPointF origin, qreal cell, bool flipped = false);
QPainterPath ArrowOutline(Square from, Square to, QPointF origin, qreal cell,
                          bool flipped = false);

// The colour a mark or an arrow is painted in, its opacity included.
QColor MarkInk(Colour colour);
QColor ArrowInk(Colour colour);

// The marks, then the arrows over them, as the last layer of the diagram.
void PaintAnnotations(QPainter& painter, const BoardAnnotations& annotations, QPointF origin,
                      qreal cell, bool flipped = false);

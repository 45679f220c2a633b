// The small marker books print beside a diagram for the side to move.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

#include "board/glyphs.h"

// A disc half a cell across, centred in the cell after the board text's last column on
// the line of the side's first rank (SideToMoveLine): solid in the foreground colour
// for Black, a ring of kMarkerRingWidth cells around the background colour for White.
inline constexpr double kMarkerDiameter = 0.5;
inline constexpr double kMarkerRingWidth = 1.0 / 12;

// The cell the marker stands in, for a board text of columns cells across whose top-left
// corner is at origin.
QRectF SideToMoveMarkerCell(QPointF origin, qreal cell, int columns, int line);

void PaintSideToMoveMarker(QPainter& painter, const QRectF& cell, PieceColour side,
                           const QColor& foreground, const QColor& background);

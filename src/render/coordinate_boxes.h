// The editor's indicator boxes (rank digits and file letters in boxes over the frame),
// drawn into pictures and pages of the diagram as the window shows them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>

struct CoordinateBoxes {
  QColor background;
  QColor caption;
  QFont font;                // the boxes' face; its pixel size is the one at a 32-unit cell
  bool reversed = false;     // seen from Black's side: rank 8 at the bottom, file H left
};

// Paints the sixteen boxes over the frame cells of a framed board text whose top-left
// corner is at origin, each cell `cell` device units: one beside each rank in the first
// column, one under each file in the last line, placed in their cells as the window
// places its boxes over the chess-font view.
void PaintCoordinateBoxes(QPainter& painter, QPointF origin, qreal cell, const CoordinateBoxes& boxes);

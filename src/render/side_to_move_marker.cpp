// Painting the side-to-move marker.
#include "render/side_to_move_marker.h"

#include <algorithm>

QRectF SideToMoveMarkerCell(QPointF origin, qreal cell, int columns, int line) {
  return {origin.x() + columns * cell, origin.y() + line * cell, cell, cell};
}

void PaintSideToMoveMarker(QPainter& painter, const QRectF& cell, PieceColour side,
                           const QColor& foreground, const QColor& background) {
  const qreal diameter = cell.width() * kMarkerDiameter;
  const QRectF disc(cell.center() - QPointF(diameter, diameter) / 2, QSizeF(diameter, diameter));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (side == PieceColour::Black) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(foreground);
    painter.drawEllipse(disc);
  } else {
    // The pen straddles its path: the ring is drawn inside the disc's edge.
    const qreal ring = std::max<qreal>(1, cell.width() * kMarkerRingWidth);
    painter.setPen(QPen(foreground, ring));
    painter.setBrush(background);
    painter.drawEllipse(disc.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
  }
  painter.restore();
}

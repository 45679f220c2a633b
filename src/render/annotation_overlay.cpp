// Painting arrows and marked squares.
#include "render/annotation_overlay.h"

#include <QLineF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

// Proportions of a cell.
constexpr qreal kRingWidth = 0.1;
constexpr qreal kShaftWidth = 0.2;
constexpr qreal kHeadWidth = 0.56;
constexpr qreal kHeadLength = 0.45;

constexpr int kMarkAlpha = 200;
constexpr int kArrowAlpha = 170;

QRectF CellRect(Square square, QPointF origin, qreal cell, bool flipped) {
  const BoardCell at = CellOfSquare(square, flipped);
  return {origin.x() + at.column * cell, origin.y() + at.line * cell, cell, cell};
}

QColor Ink(Colour colour, int alpha) {
  return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour), alpha);
}

}  // namespace

QPainterPath MarkOutline(Square square, QPointF origin, qreal cell, bool flipped) {
  const QRectF outer = CellRect(square, origin, cell, flipped);
  const qreal ring = cell * kRingWidth;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addRect(outer);
  path.addRect(outer.adjusted(ring, ring, -ring, -ring));
  return path;
}

QPainterPath ArrowOutline(Square from, Square to, QPointF origin, qreal cell, bool flipped) {
  const QPointF start = CellRect(from, origin, cell, flipped).center();
  const QPointF tip = CellRect(to, origin, cell, flipped).center();
  const QLineF line(start, tip);
  const qreal length = line.length();
  const QPointF along = (tip - start) / length;
  const QPointF across(-along.y(), along.x());
  // A head never longer than the arrow (neighbouring squares keep a short shaft).
  const qreal headLength = std::min(cell * kHeadLength, length * 0.6);
  const QPointF base = tip - along * headLength;
  const QPointF shaft = across * (cell * kShaftWidth / 2);
  const QPointF head = across * (cell * kHeadWidth / 2);
  // One outline for shaft and head, so that no part is painted twice.
  QPainterPath path;
  path.addPolygon(QPolygonF({start + shaft, base + shaft, base + head, tip, base - head,
                             base - shaft, start - shaft}));
  path.closeSubpath();
  return path;
}

QColor MarkInk(Colour colour) { return Ink(colour, kMarkAlpha); }
QColor ArrowInk(Colour colour) { return Ink(colour, kArrowAlpha); }

void PaintAnnotations(QPainter& painter, const BoardAnnotations& annotations, QPointF origin,
                      qreal cell, bool flipped) {
  if (annotations.Empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (const MarkedSquare& mark : annotations.marks)
    painter.fillPath(MarkOutline(mark.square, origin, cell, flipped), MarkInk(mark.colour));
  for (const BoardArrow& arrow : annotations.arrows)
    painter.fillPath(ArrowOutline(arrow.from, arrow.to, origin, cell, flipped), ArrowInk(arrow.colour));
  painter.restore();
}

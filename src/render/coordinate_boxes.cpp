// Painting the indicator boxes over a diagram's frame.
#include "render/coordinate_boxes.h"

#include <QRectF>
#include <QString>
#include <algorithm>

namespace {

// Measured on the window's 32-pixel cells: the boxes are 24 pixels square, a rank's box
// flush with its cell's left edge and 4 down, a file's 4 in and 8 down.
constexpr qreal kViewCell = 32;
constexpr qreal kBox = 24;
constexpr QPointF kRankBoxInCell(0, 4);
constexpr QPointF kFileBoxInCell(4, 8);

}  // namespace

void PaintCoordinateBoxes(QPainter& painter, QPointF origin, qreal cell, const CoordinateBoxes& boxes) {
  const qreal scale = cell / kViewCell;
  QFont font = boxes.font;
  const int pixels = boxes.font.pixelSize() > 0 ? boxes.font.pixelSize() : 19;
  font.setPixelSize(std::max(1, qRound(pixels * scale)));
  painter.save();
  painter.setFont(font);
  auto paintBox = [&](QPointF cellCorner, QPointF inCell, const QString& caption) {
    const QRectF box(cellCorner + inCell * scale, QSizeF(kBox, kBox) * scale);
    painter.fillRect(box, boxes.background);
    painter.setPen(boxes.caption);
    painter.drawText(box, Qt::AlignCenter, caption);
  };
  for (int i = 0; i < 8; ++i) {
    const int rank = boxes.reversed ? 8 - i : i + 1;      // the digit beside line 8 - i
    const QChar file(boxes.reversed ? 'H' - i : 'A' + i);  // the letter under column i + 1
    paintBox(origin + QPointF(0, (8 - i) * cell), kRankBoxInCell, QString::number(rank));
    paintBox(origin + QPointF((i + 1) * cell, 9 * cell), kFileBoxInCell, QString(file));
  }
  painter.restore();
}

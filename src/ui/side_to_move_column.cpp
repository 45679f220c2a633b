// Painting the side-to-move column and telling its warnings.
#include "ui/side_to_move_column.h"

#include <QPainter>

#include "board/diagram_view.h"
#include "board/position.h"
#include "render/side_to_move_marker.h"

namespace {

// The chess-font view paints its text from (2, 2), 32 pixels to a line.
constexpr int kTextTop = 2;
constexpr int kLineHeight = 32;

}  // namespace

SideToMoveColumn::SideToMoveColumn(QWidget* parent) : QWidget(parent) {
  Show(PieceColour::White, {});
}

void SideToMoveColumn::Show(PieceColour side, const std::vector<std::string>& warnings) {
  if (side == side_ && warnings == warnings_ && !toolTip().isEmpty()) return;
  side_ = side;
  warnings_ = warnings;
  const QString caption = QString::fromStdString(ToMoveCaption(side));
  QString details;
  for (const std::string& warning : warnings)
    details += (details.isEmpty() ? "" : "\n") + QString::fromStdString(warning);
  setToolTip(details.isEmpty() ? caption
                               : caption + "\nNo game reaches this position:\n" + details);
  setAccessibleName(caption);
  setAccessibleDescription(details);
  update();
}

void SideToMoveColumn::PlaceBeside(const QRect& view, int width) {
  setGeometry(view.right() + 1, view.top(), width, view.height());
}

void SideToMoveColumn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal middle = width() / 2.0;
  // A disc nearly as wide as the column: the marker is half its cell across.
  const qreal cell = 2.0 * (width() - 2);
  const int line = SideToMoveLine(side_, false);
  const qreal centre = kTextTop + line * kLineHeight + kLineHeight / 2.0;
  PaintSideToMoveMarker(painter, QRectF(middle - cell / 2, centre - cell / 2, cell, cell), side_,
                        palette().color(QPalette::WindowText), palette().color(QPalette::Window));
  if (warnings_.empty()) return;
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(kLineHeight / 2);
  painter.setFont(font);
  painter.setPen(QColor(0xC0, 0x00, 0x00));
  painter.drawText(QRectF(0, kTextTop + 4 * kLineHeight, width(), 2 * kLineHeight), Qt::AlignCenter,
                   QStringLiteral("!"));
}

// Group boxes framed in every style.
#include "ui/framed_group_box.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

bool StyleFramesGroups(const QStyle& style) {
  return !style.name().startsWith(QLatin1String("adwaita"), Qt::CaseInsensitive);
}

void FramedGroupBox::paintEvent(QPaintEvent* event) {
  QGroupBox::paintEvent(event);
  if (StyleFramesGroups(*style())) return;
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
  if (!title().isEmpty()) frame.setTop(label.center().y());
  QPainter painter(this);
  QColor line = palette().color(QPalette::WindowText);
  const QColor window = palette().color(QPalette::Window);
  line.setRgb((line.red() + 2 * window.red()) / 3, (line.green() + 2 * window.green()) / 3,
              (line.blue() + 2 * window.blue()) / 3);
  painter.setPen(line);
  if (!title().isEmpty()) painter.setClipRegion(QRegion(rect()) - QRegion(label.adjusted(-2, 0, 2, 0)));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

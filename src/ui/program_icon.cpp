// Drawing the program's icon from its built-in picture.
#include "ui/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon ProgramIcon() {
  static const QIcon icon = [] {
    QIcon drawn;
    QSvgRenderer picture(QStringLiteral(":/velmoran.svg"));
    if (!picture.isValid()) return drawn;
    // Drawn here at each size rather than through an icon plugin, which a desktop may lack.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      QPixmap pixmap(size, size);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      picture.render(&painter);
      painter.end();
      drawn.addPixmap(pixmap);
    }
    return drawn;
  }();
  return icon;
}

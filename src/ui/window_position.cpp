// Checking a stored window position against the desktop's screens.
#include "ui/window_position.h"

#include <QGuiApplication>
#include <QScreen>

bool PlatformPlacesWindows(const QString& platformName) {
  return !platformName.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

bool FitsOnAScreen(const QRect& frame, const QList<QRect>& screens) {
  for (const QRect& screen : screens) {
    if (screen.contains(frame)) return true;
  }
  return false;
}

QList<QRect> ScreenGeometries() {
  QList<QRect> geometries;
  for (const QScreen* screen : QGuiApplication::screens()) geometries << screen->geometry();
  return geometries;
}

// Where the main window may be put at start, and whether its position can be kept.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

// Whether the desktop lets a program set and read the position of its windows: X11
// does; Wayland places windows itself and reports no position.
bool PlatformPlacesWindows(const QString& platformName);

// Whether a window's frame at that place lies whole on one of the screens.
bool FitsOnAScreen(const QRect& frame, const QList<QRect>& screens);

// The geometry of every screen of the desktop.
QList<QRect> ScreenGeometries();

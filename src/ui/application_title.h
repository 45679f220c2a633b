// The application's title, apart from Qt's display name.
#pragma once

#include <QString>

// The application's title: the main window's caption, which the general error report
// carries too. Kept apart from Qt's application display name, which Qt would append
// to the title of every other window.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

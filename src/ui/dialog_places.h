// Where the file and print dialogs start, and dialogs wide enough for their titles.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>

#include "platform/environment.h"

class QDialog;
class QMessageBox;

// The folder the file dialogs start in: that of the file last opened or saved, while it
// is there, else the user's home folder.
QString StartFolder(const std::string& lastFile, EnvironmentBlock environment);

// The name a PDF of the board is proposed under: the last file's name with ".pdf" in
// place of its extension, or "diagram.pdf" before any file.
QString PdfName(const std::string& lastFile);

// Where a window of that size goes beside its owner's frame: at its right where the
// screen area has room, else at its left, else centred on the owner; kept on the area.
QPoint BesideOrCentred(const QRect& owner, const QSize& size, const QRect& area);

// The width a window needs for the window manager to show its whole title: the title
// in the title font with room for the title bar's buttons and edges.
int TitleBarWidth(const QString& title);

// Makes the dialog at least that wide for its title.
void FitTitle(QMessageBox& box);
void FitTitle(QDialog& dialog);

// Start folders, proposed names and title widths of the editor's dialogs.
#include "ui/dialog_places.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>

#include "platform/qt/file_name_codec.h"

namespace {

// Room beside the title for the icon, the minimise, maximise and close buttons and
// the edges, at the sizes desktops draw them.
constexpr int kTitleBarRoom = 170;

}  // namespace

QString StartFolder(const std::string& lastFile, EnvironmentBlock environment) {
  if (!lastFile.empty()) {
    const QFileInfo file(FileNameToQString(lastFile));
    if (file.absoluteDir().exists()) return file.absolutePath();
  }
  return FileNameToQString(HomeDir(environment));
}

QString PdfName(const std::string& lastFile) {
  if (lastFile.empty()) return QStringLiteral("diagram.pdf");
  const QFileInfo file(FileNameToQString(lastFile));
  const QString base = file.completeBaseName();
  return (base.isEmpty() ? QStringLiteral("diagram") : base) + QStringLiteral(".pdf");
}

QPoint BesideOrCentred(const QRect& owner, const QSize& size, const QRect& area) {
  QPoint corner(owner.right() + 1, owner.top());
  if (corner.x() + size.width() > area.right() + 1) corner.setX(owner.left() - size.width());
  if (corner.x() < area.left()) {
    corner = QPoint(owner.left() + (owner.width() - size.width()) / 2,
                    owner.top() + (owner.height() - size.height()) / 2);
  }
  corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - size.width())));
  corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - size.height())));
  return corner;
}

int TitleBarWidth(const QString& title) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);  // most window managers draw the active title bold
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom;
}

// A message box sizes itself to its text and ignores a minimum width; a spacer across
// its layout widens it.
void FitTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                QSizePolicy::Expanding),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// A dialog whose layout sets its size (an input dialog) widens by a spacer in it; an
// input dialog makes its layout when first asked for its size.
void FitTitle(QDialog& dialog) {
  const int width = TitleBarWidth(dialog.windowTitle());
  (void)dialog.minimumSizeHint();
  if (QLayout* layout = dialog.layout()) {
    layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
  }
  dialog.setMinimumWidth(std::max(dialog.minimumWidth(), width));
}

// The window shown when no chess font is installed.
#include "ui/no_fonts_dialog.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "board/edit_controls.h"
#include "platform/message_beep.h"
#include "platform/qt/cursors.h"
#include "ui/program_icon.h"
#include "settings/font_catalogue.h"

namespace {

constexpr int kClientWidth = 353;
constexpr int kClientHeight = 151;
constexpr int kWindowHeight = 418;  // outer: the frame included
constexpr int kFrameCheckDelay = 250;  // ms; a window manager frames the window after it is shown

QLabel* MakeLabel(QWidget* parent, int left, int top, int width, int height) {
  auto* label = new QLabel(parent);
  label->setGeometry(left, top, width, height);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// The labels show "\n" as a line break; the texts are built with CR.
QString Shown(const QString& text) {
  QString shown = text;
  shown.replace(QChar('\r'), QChar('\n'));
  return shown;
}

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

NoFontsDialog::NoFontsDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("No Chess Fonts Found"));
  QFont font(QFontDatabase::hasFamily(QStringLiteral("Arial")) ? QStringLiteral("Arial")
                                                               : QStringLiteral("Liberation Sans"));
  font.setPixelSize(13);
  setFont(font);
  setFixedSize(kClientWidth, kClientHeight);
  setWindowIcon(ProgramIcon());

  iconLabel_ = new QLabel(this);
  iconLabel_->setGeometry(8, 16, 32, 32);
  iconLabel_->setAccessibleName("Information");
  iconLabel_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

  messageLabel_ = MakeLabel(this, 48, 8, 300, 48);
  messageLabel_->setWordWrap(true);
  messageLabel_->setTextFormat(Qt::PlainText);
  messageLabel_->setTextInteractionFlags(
      Qt::TextSelectableByMouse);  // so the address can be copied
  facesLabel_ = MakeLabel(this, 72, 64, 113, 48);
  filesLabel_ = MakeLabel(this, 200, 64, 105, 48);

  okButton_ = new QPushButton(QStringLiteral("&OK"), this);
  okButton_->setGeometry(134, 121, 86, 24);
  okButton_->setDefault(true);
  okButton_->setCursor(ProgramCursor(kHandCursor));
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

  FillMessage();
}

void NoFontsDialog::FillMessage() {
  FitOuterHeight();
  facesLabel_->resize(facesLabel_->width(), kWindowHeight - 130);
  filesLabel_->resize(filesLabel_->width(), facesLabel_->height());
  okButton_->move(okButton_->x(), kWindowHeight - 56);

  messageLabel_->setText(
      Shown(QStringLiteral("You have no suitable chess fonts installed.\r"
                           "The following fonts are available for download from:\r") +
            QString::fromLatin1(kChessFontsPage)));
  QString faces;
  QString files;
  for (const CatalogueFont& font : FontCatalogue) {
    faces += Latin1(font.face) + QChar('\r');
    files += Latin1(font.file) + QChar('\r');
  }
  facesLabel_->setText(Shown(faces));
  filesLabel_->setText(Shown(files));
}

// The window's height counts its frame. The frame is known once the desktop has framed
// the shown window; until then, and with no window manager at all, it is taken as none.
void NoFontsDialog::FitOuterHeight() {
  const int frame = std::max(0, frameGeometry().height() - geometry().height());
  const int client = kWindowHeight - frame;
  if (height() != client) setFixedSize(width(), client);
}

bool NoFontsDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::Show) {
    QTimer::singleShot(kFrameCheckDelay, this, [this] { FitOuterHeight(); });
  }
  if (event->type() == QEvent::Show || event->type() == QEvent::Move) FitOuterHeight();
  return handled;
}

void NoFontsDialog::keyPressEvent(QKeyEvent* event) {
  // OK is also the cancel button: Esc presses it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    okButton_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowNoFontsMessage(QWidget* owner) {
  NoFontsDialog dialog(owner);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    dialog.move(available.center() - dialog.rect().center());
  }
  MessageBeep(kBeepAsterisk);
  dialog.exec();
}

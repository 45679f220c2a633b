// The window shown when no chess font is installed.
#include "ui/no_fonts_dialog.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "board/edit_controls.h"
#include "platform/message_beep.h"
#include "platform/qt/cursors.h"
#include "ui/program_icon.h"
#include "ui/skipped_fonts.h"
#include "settings/font_catalogue.h"

namespace {

constexpr int kClientWidth = 353;
constexpr int kClientHeight = 151;
constexpr int kWindowHeight = 418;  // outer: the frame included
constexpr int kFrameCheckDelay = 250;  // ms; a window manager frames the window after it is shown
// The install panel, to the right of the designed window.
constexpr int kPanelLeft = kClientWidth + 4;
constexpr int kPanelWidth = 196;
constexpr int kPanelClientWidth = kPanelLeft + kPanelWidth + 8;
constexpr int kStatusTop = 152;
constexpr int kStatusBottom = 352;
constexpr int kSkippedMostHeight = 128;  // the rest of the lines are in its tool tip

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

NoFontsDialog::NoFontsDialog(QWidget* owner, FontInstaller installer,
                             std::vector<SkippedFont> skipped)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      installer_(std::move(installer)),
      skipped_(std::move(skipped)) {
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

  if (!installer_.fontFolder.isEmpty()) AddInstallPanel();
  FillMessage();
}

void NoFontsDialog::AddInstallPanel() {
  setFixedSize(kPanelClientWidth, height());
  folderLabel_ = MakeLabel(this, kPanelLeft, 8, kPanelWidth, 80);
  folderLabel_->setWordWrap(true);
  folderLabel_->setTextFormat(Qt::PlainText);
  folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  folderLabel_->setText(QStringLiteral("The fonts go in your font folder, under the file names "
                                       "listed:\n") +
                        installer_.fontFolder);

  const QFileInfo program(installer_.program);
  const bool available = program.isFile() && program.isExecutable();
  installButton_ = new QPushButton(QStringLiteral("&Install the fonts"), this);
  installButton_->setGeometry(kPanelLeft, 96, kPanelWidth, 24);
  installButton_->setCursor(ProgramCursor(kHandCursor));
  installButton_->setEnabled(available);
  connect(installButton_, &QPushButton::clicked, this, &NoFontsDialog::RunInstaller);

  progressBar_ = new QProgressBar(this);
  progressBar_->setGeometry(kPanelLeft, 128, kPanelWidth, 16);
  progressBar_->setRange(0, 0);  // busy: the installer does not say how far it is
  progressBar_->setTextVisible(false);
  progressBar_->hide();

  // Font files that are there under a catalogue name but cannot be read: the user would
  // otherwise wonder why the window says there are none.
  int statusTop = kStatusTop;
  if (!skipped_.empty()) {
    skippedLabel_ = MakeLabel(this, kPanelLeft, kStatusTop, kPanelWidth, 0);
    skippedLabel_->setWordWrap(true);
    skippedLabel_->setTextFormat(Qt::PlainText);
    skippedLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    skippedLabel_->setText(Shown(QStringLiteral("Found there but not usable:\r") +
                                 SkippedFontNameLines(skipped_)));
    skippedLabel_->setToolTip(Shown(SkippedFontLines(skipped_)));
    const int needed = std::min(skippedLabel_->heightForWidth(kPanelWidth), kSkippedMostHeight);
    skippedLabel_->resize(kPanelWidth, needed);
    statusTop += needed + 8;
  }

  statusLabel_ = MakeLabel(this, kPanelLeft, statusTop, kPanelWidth, kStatusBottom - statusTop);
  statusLabel_->setWordWrap(true);
  statusLabel_->setTextFormat(Qt::PlainText);
  statusLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  statusLabel_->setText(
      available ? QStringLiteral("Sixteen of them can be installed there now, from Debian's pychess "
                                 "package. That needs the network, not root.")
                : QStringLiteral("The font installer is not beside the program (") + installer_.program +
                      QStringLiteral("), so the fonts cannot be installed from here."));
}

void NoFontsDialog::RunInstaller() {
  if (process_ != nullptr) return;
  errorText_.clear();
  installButton_->setEnabled(false);
  okButton_->setEnabled(false);
  progressBar_->show();
  statusLabel_->setText(QStringLiteral("Installing the chess fonts..."));
  process_ = new QProcess(this);
  connect(process_, &QProcess::readyReadStandardOutput, this, [this] {
    // Each line the installer prints names its step.
    const QStringList lines =
        QString::fromLocal8Bit(process_->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty()) statusLabel_->setText(lines.last());
  });
  connect(process_, &QProcess::readyReadStandardError, this,
          [this] { errorText_ += QString::fromLocal8Bit(process_->readAllStandardError()); });
  connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
    InstallerFinished(exitCode, status == QProcess::CrashExit);
  });
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      errorText_ = process_->errorString();
      InstallerFinished(-1, false);
    }
  });
  process_->start(installer_.program, {installer_.fontFolder});
}

void NoFontsDialog::InstallerFinished(int exitCode, bool crashed) {
  process_->deleteLater();
  process_ = nullptr;
  progressBar_->hide();
  okButton_->setEnabled(true);
  if (exitCode == 0 && !crashed) {
    fontsInstalled_ = true;
    statusLabel_->setText(QStringLiteral("The chess fonts are installed."));
    accept();
    return;
  }
  installButton_->setText(QStringLiteral("&Try again"));
  installButton_->setEnabled(true);
  const QString reason = errorText_.trimmed();
  statusLabel_->setText(QStringLiteral("The fonts could not be installed.") +
                        (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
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
  // OK is also the cancel button: Esc presses it (not while the installer runs).
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (okButton_->isEnabled()) okButton_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool ShowNoFontsMessage(QWidget* owner, FontInstaller installer, std::vector<SkippedFont> skipped) {
  NoFontsDialog dialog(owner, std::move(installer), std::move(skipped));
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    dialog.move(available.center() - dialog.rect().center());
  }
  MessageBeep(kBeepAsterisk);
  dialog.exec();
  return dialog.fontsInstalled();
}

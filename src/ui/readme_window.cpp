// The read-me window and the keeper of the one that is open.
#include "ui/readme_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>

#include "board/edit_controls.h"
#include "platform/file_io.h"
#include "platform/qt/cursors.h"
#include "platform/qt/file_name_codec.h"
#include "platform/qt/text_codec.h"
#include "ui/message_dialog.h"
#include "ui/dialog_places.h"
#include "ui/program_icon.h"

namespace {

constexpr int kWidth = 600;  // the width the window takes back at every activation
constexpr int kHeight = 322;
constexpr const char* kReadMeName = "README.TXT";
// Characters the text box takes in one go: a large file would otherwise hold the
// program for seconds.
constexpr std::size_t kPieceSize = 256 * 1024;

QFont PixelFont(const char* face, const char* fallback, int pixels) {
  QFont font(
      QString::fromLatin1(QFontDatabase::hasFamily(QString::fromLatin1(face)) ? face : fallback));
  font.setPixelSize(pixels);
  return font;
}

QFont FixedPitchFont(int pixels) {
  const QString named = QStringLiteral("Fixedsys");
  QFont font = QFontDatabase::hasFamily(named)
                   ? QFont(named)
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

ReadmeWindow::ReadmeWindow(ProgramState& state, QWidget* owner)
    : QWidget(owner, Qt::Window), state_(state) {
  setWindowTitle(QStringLiteral("ReadMe"));
  setWindowIcon(ProgramIcon());
  setFont(PixelFont("Arial", "Liberation Sans", 13));
  resize(kWidth, kHeight);

  textView_ = new QPlainTextEdit(this);
  textView_->setReadOnly(true);
  textView_->setLineWrapMode(QPlainTextEdit::NoWrap);
  textView_->setAccessibleName("Read-me");
  textView_->viewport()->setAccessibleName("Read-me");
  textView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textView_->setFont(FixedPitchFont(12));
  textView_->setUndoRedoEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(textView_);

  // Over the top-left corner of the text, outside the layout.
  closeButton_ = new QToolButton(this);
  closeButton_->setGeometry(1, 1, 23, 23);
  closeButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  closeButton_->setAccessibleName("Close");
  closeButton_->setToolTip(QStringLiteral("Close"));
  closeButton_->setCursor(ProgramCursor(kHandCursor));
  closeButton_->raise();
  connect(closeButton_, &QToolButton::clicked, this, &ReadmeWindow::closeFromButton);

  // The picture button is the window's cancel button.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, closeButton_, &QToolButton::click);

  textView_->setFocus();

  loader_.setInterval(0);
  connect(&loader_, &QTimer::timeout, this, &ReadmeWindow::AppendNextPiece);
}

void ReadmeWindow::LoadText(std::string bytes) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
      c = '\n';
    }
    bytes[kept++] = c;
  }
  bytes.resize(kept);
  bytes_ = std::move(bytes);
  loaded_ = std::min(bytes_.size(), kPieceSize);
  textView_->setPlainText(BytesToQString(bytes_.substr(0, loaded_)));
  if (Loading()) {
    loader_.start();
  } else {
    bytes_.clear();
    loaded_ = 0;
  }
}

void ReadmeWindow::AppendNextPiece() {
  const std::size_t piece = std::min(bytes_.size() - loaded_, kPieceSize);
  QTextCursor end(textView_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(BytesToQString(bytes_.substr(loaded_, piece)));
  loaded_ += piece;
  if (!Loading()) {
    loader_.stop();
    bytes_.clear();
    bytes_.shrink_to_fit();
    loaded_ = 0;
  }
}

void ReadmeWindow::HandleActivation() {
  state_.helpOpen = true;
  resize(kWidth, height());
}

void ReadmeWindow::HandleClose() {
  state_.helpOpen = false;
  deleteLater();
}

void ReadmeWindow::closeFromButton() {
  state_.helpOpen = false;
  close();
  deleteLater();
}

bool ReadmeWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) HandleActivation();
  return QWidget::event(event);
}

void ReadmeWindow::closeEvent(QCloseEvent* event) {
  HandleClose();
  event->accept();
}

ReadmeWindows::ReadmeWindows(ProgramState& state, QWidget* mainWindow)
    : state_(state), mainWindow_(mainWindow) {}

ReadmeWindow* ReadmeWindows::Window() const {
  return window_ != nullptr && window_->isVisible() ? window_.data() : nullptr;
}

void ReadmeWindows::Open() {
  // The window itself is the guard: a desktop that never activates it leaves HelpOpen
  // unset, and a second window must not appear for that.
  if (ReadmeWindow* open = Window()) {
    open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
    open->raise();
    open->activateWindow();
    return;
  }
  const std::string path = state_.exeDir + kReadMeName;
  if (!FileExists(path)) {
    ShowCentredMessage(QStringLiteral("README.TXT file not found."), mainWindow_, 'I');
    return;
  }
  std::string bytes;
  if (!ReadWholeFile(path, bytes).ok()) {
    ShowErrorReport(mainWindow_,
                    QStringLiteral("Cannot open file ") + FileNameForDisplay(path));
    return;
  }
  auto* form = new ReadmeWindow(state_, mainWindow_);
  form->LoadText(std::move(bytes));
  window_ = form;
  // Beside the main window, so that it does not hide the board, or centred on it.
  if (const QScreen* screen = mainWindow_->screen()) {
    form->move(BesideOrCentred(mainWindow_->frameGeometry(), form->frameGeometry().size(),
                               screen->availableGeometry()));
  }
  form->show();
  form->raise();
  form->activateWindow();
}

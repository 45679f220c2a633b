#include "ui/help_unit.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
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
#include "platform/qt/text_codec.h"
#include "ui/message_dialog.h"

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

THelpForm::THelpForm(ProgramState& state, QWidget* owner)
    : QWidget(owner, Qt::Window), state_(state) {
  setWindowTitle(QStringLiteral("ReadMe"));
  setFont(PixelFont("Arial", "Liberation Sans", 13));
  resize(kWidth, kHeight);

  Txt_Memo = new QPlainTextEdit(this);
  Txt_Memo->setReadOnly(true);
  Txt_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Txt_Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Txt_Memo->setFont(FixedPitchFont(12));
  Txt_Memo->setUndoRedoEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Txt_Memo);

  // Over the top-left corner of the text, outside the layout.
  Cl_Btn = new QToolButton(this);
  Cl_Btn->setGeometry(1, 1, 23, 23);
  Cl_Btn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  Cl_Btn->setToolTip(QStringLiteral("Close"));
  Cl_Btn->setCursor(ProgramCursor(kHandCursor));
  Cl_Btn->raise();
  connect(Cl_Btn, &QToolButton::clicked, this, &THelpForm::Cl_BtnClick);

  // The picture button is the window's cancel button.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, Cl_Btn, &QToolButton::click);

  Txt_Memo->setFocus();

  loader_.setInterval(0);
  connect(&loader_, &QTimer::timeout, this, &THelpForm::AppendNextPiece);
}

void THelpForm::LoadText(std::string bytes) {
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
  Txt_Memo->setPlainText(BytesToQString(bytes_.substr(0, loaded_)));
  if (Loading()) {
    loader_.start();
  } else {
    bytes_.clear();
    loaded_ = 0;
  }
}

void THelpForm::AppendNextPiece() {
  const std::size_t piece = std::min(bytes_.size() - loaded_, kPieceSize);
  QTextCursor end(Txt_Memo->document());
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

void THelpForm::FormActivate() {
  state_.helpOpen = true;
  resize(kWidth, height());
}

void THelpForm::FormClose() {
  state_.helpOpen = false;
  deleteLater();
}

void THelpForm::Cl_BtnClick() {
  state_.helpOpen = false;
  close();
  deleteLater();
}

bool THelpForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(event);
}

void THelpForm::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

HelpWindows::HelpWindows(ProgramState& state, QWidget* mainWindow)
    : state_(state), mainWindow_(mainWindow) {}

THelpForm* HelpWindows::Window() const {
  return window_ != nullptr && window_->isVisible() ? window_.data() : nullptr;
}

void HelpWindows::HelpBtnClick() {
  // The window itself is the guard: a desktop that never activates it leaves HelpOpen
  // unset, and a second window must not appear for that.
  if (THelpForm* open = Window()) {
    open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
    open->raise();
    open->activateWindow();
    return;
  }
  const std::string path = state_.exeDir + kReadMeName;
  if (!FileExists(path)) {
    CentredMessageDlg(QStringLiteral("README.TXT file not found."), mainWindow_, 'I');
    return;
  }
  std::string bytes;
  if (!ReadWholeFile(path, bytes).ok()) {
    ShowErrorReport(mainWindow_,
                    QStringLiteral("Cannot open file ") + QString::fromStdString(path));
    return;
  }
  auto* form = new THelpForm(state_, mainWindow_);
  form->LoadText(std::move(bytes));
  window_ = form;
  form->show();
  form->raise();
  form->activateWindow();
}

// The centred message dialog and the general error report.
#include "ui/message_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "ui/application_title.h"
#include "ui/dialog_places.h"
#include "ui/program_icon.h"
#include "platform/message_beep.h"
#include "base/ascii_case.h"

namespace {

constexpr int kDefaultWidth = 156;
constexpr int kQuestionWidth = 196;
constexpr int kTextMargin = 68;  // icon, gaps and frame beside the text
constexpr int kTwoLineHeight = 112;
constexpr int kThreeLineHeight = 119;
constexpr int kLineHeight = 13;

// The three kinds of message; anything that is not a question or an error informs.
struct MessageKind {
  char letter;
  std::uint32_t beep;
  const char* title;
  QMessageBox::Icon icon;
  bool question;
};

constexpr MessageKind kQuestion{'q', kBeepQuestion, "Confirm", QMessageBox::Question, true};
constexpr MessageKind kError{'e', kBeepHand, "Error", QMessageBox::Critical, false};
constexpr MessageKind kInformation{'i', kBeepAsterisk, "Information", QMessageBox::Information,
                                   false};

const MessageKind& KindOf(char kind) {
  const char letter = AsciiLower(kind);
  if (letter == kQuestion.letter) return kQuestion;
  if (letter == kError.letter) return kError;
  return kInformation;
}

// The message box shows "\n" as a line break; the program's texts use CR.
QString WithLineBreaks(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QChar('\r'), QChar('\n'));
  return shown;
}

// A caption-only button: some styles put pictures on the dialog buttons.
QPushButton* AddButton(QMessageBox& box, const char* caption, QMessageBox::ButtonRole role) {
  QPushButton* button = box.addButton(QString::fromLatin1(caption), role);
  button->setIcon(QIcon());
  return button;
}

QScreen* ScreenAround(const QPoint& centre, QWidget* asking) {
  if (QScreen* screen = QGuiApplication::screenAt(centre)) return screen;
  if (asking != nullptr && asking->screen() != nullptr) return asking->screen();
  return QGuiApplication::primaryScreen();
}

}  // namespace

QFont MessageDialogFont() {
  const QString named = QStringLiteral("MS Sans Serif");
  QFont font;
  if (QFontDatabase::hasFamily(named)) {
    font.setFamily(named);
  } else {
    font.setFamily(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
  }
  font.setPointSize(8);
  font.setBold(true);
  return font;
}

QStringList MessageLines(const QString& text) {
  return text.split(QChar('\r'));
}

std::vector<int> MessageLineWidths(const QString& text) {
  const QFontMetrics metrics(MessageDialogFont());
  std::vector<int> widths;
  for (const QString& line : MessageLines(text)) widths.push_back(metrics.horizontalAdvance(line));
  return widths;
}

DialogPlacement EstimateMessageDialog(const std::vector<int>& lineWidths, bool question, int left,
                                      int width, int top, int height) {
  int widest = 0;
  for (int w : lineWidths) widest = std::max(widest, w);
  const int lines = std::max(1, static_cast<int>(lineWidths.size()));

  DialogPlacement placement;
  placement.width = std::max(question ? kQuestionWidth : kDefaultWidth, widest + kTextMargin);
  placement.height = lines <= 2 ? kTwoLineHeight : kThreeLineHeight + kLineHeight * (lines - 3);
  placement.x = left + width / 2 - placement.width / 2;
  placement.y = top + height / 2 - placement.height / 2;
  return placement;
}

DialogPlacement KeepOnScreen(DialogPlacement placement, const QRect& available) {
  if (!available.isValid()) return placement;
  placement.x =
      std::max(available.left(),
               std::min(placement.x, available.left() + available.width() - placement.width));
  placement.y =
      std::max(available.top(),
               std::min(placement.y, available.top() + available.height() - placement.height));
  return placement;
}

bool ShowCentredMessage(const QString& text, QWidget* asking, int left, int width, int top,
                        int height, char kind) {
  const MessageKind& look = KindOf(kind);
  DialogPlacement placement =
      EstimateMessageDialog(MessageLineWidths(text), look.question, left, width, top, height);
  const QPoint centre(left + width / 2, top + height / 2);
  placement = KeepOnScreen(placement, ScreenAround(centre, asking)->availableGeometry());

  MessageBeep(look.beep);

  QMessageBox box(asking);
  box.setWindowIcon(ProgramIcon());
  box.setWindowTitle(QString::fromLatin1(look.title));
  box.setIcon(look.icon);
  box.setFont(MessageDialogFont());
  // Plain text: a file name with markup in it must show as it is.
  box.setTextFormat(Qt::PlainText);
  box.setText(WithLineBreaks(text));
  QPushButton* yes = nullptr;
  if (look.question) {
    yes = AddButton(box, "&Yes", QMessageBox::YesRole);
    QPushButton* no = AddButton(box, "&No", QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
  } else {
    QPushButton* ok = AddButton(box, "&OK", QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
  }
  FitTitle(box);
  box.move(placement.x, placement.y);
  box.exec();
  return !look.question || box.clickedButton() == yes;
}

bool ShowCentredMessage(const QString& text, QWidget* asking, char kind) {
  QRect frame;
  if (asking != nullptr) {
    frame = asking->window()->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    frame = screen->availableGeometry();
  }
  return ShowCentredMessage(text, asking, frame.left(), frame.width(), frame.top(), frame.height(),
                            kind);
}

void ShowErrorReport(QWidget* parent, const QString& message) {
  QMessageBox box(parent);
  box.setWindowIcon(ProgramIcon());
  box.setWindowTitle(ApplicationTitle());
  box.setIcon(QMessageBox::Critical);
  box.setTextFormat(Qt::PlainText);
  box.setText(WithLineBreaks(message));
  QPushButton* ok = AddButton(box, "&OK", QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  FitTitle(box);
  box.exec();
}

// Widget tests of the message dialog and the error report.
#include "ui/application_title.h"
#include "ui/message_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/message_beep.h"

// Lets Qt carry the type in a QVariant, as the table column of line widths needs. The macro must
// stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(std::vector<int>)

#include "modal_watch.h"

namespace {

// What a shown message box looked like.
struct SeenBox {
  // Stays false when no message box came up, so the tests can tell that from a box with empty
  // fields.
  bool seen = false;
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
  QString escapeButton;
  bool buttonPictures = false;
  QPoint corner;
  // A copy taken while the box is still open, so it holds only the beeps that sounded before the
  // answer.
  std::vector<std::uint32_t> beepsBefore;
};

// The caption must match exactly, with its & for the access key. An empty caption finds none of
// the captioned buttons and gives null, which the caller turns into closing the box.
QPushButton* ButtonNamed(QMessageBox* box, const QString& caption) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == caption) return qobject_cast<QPushButton*>(button);
  }
  return nullptr;
}

// Reads the box, then answers it with the button of that caption, or with a key.
std::function<void(QWidget*)> ReadAndAnswer(SeenBox& seen, QString answer, int key = 0) {
  // The answer and key are copied because the function has returned by the time a dialog appears.
  // The result is held by reference, so the tests declare it before the watch and it outlives it.
  return [&seen, answer, key](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    // Any other dialog is closed unread, so that a test fails instead of hanging.
    if (box == nullptr) {
      modal->close();
      return;
    }
    seen.seen = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.format = box->textFormat();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) {
      seen.buttons << button->text();
      if (!button->icon().isNull()) seen.buttonPictures = true;
    }
    // Either button may be null; its caption then stays empty.
    if (box->defaultButton() != nullptr) seen.defaultButton = box->defaultButton()->text();
    if (box->escapeButton() != nullptr) seen.escapeButton = box->escapeButton()->text();
    seen.corner = box->pos();
    seen.beepsBefore = RecentBeeps();
    // A key takes precedence over the caption. With no key and no matching button the box is
    // closed, which stands for the close box.
    if (key != 0) {
      QTest::keyClick(box, static_cast<Qt::Key>(key));
    } else if (QPushButton* button = ButtonNamed(box, answer)) {
      button->click();
    } else {
      box->close();
    }
  };
}

}  // namespace

class MessageDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows follow from a few sums. Width is the line plus 68, at least 156, or 196 for a
  // question: 88 + 68 = 156 just fits, and 89 gives 157. Height is 80 plus 13 a line, at least
  // 112, so two lines (106) stay at 112 and three give 119.
  void estimates_data() {
    QTest::addColumn<std::vector<int>>("widths");
    QTest::addColumn<bool>("question");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QPoint>("corner");
    // Over a window at (100, 50), 543 x 370.
    QTest::newRow("one short line")
        << std::vector<int>{60} << false << 156 << 112 << QPoint(293, 179);
    QTest::newRow("empty text") << std::vector<int>{0} << false << 156 << 112 << QPoint(293, 179);
    QTest::newRow("line just fits the default")
        << std::vector<int>{88} << false << 156 << 112 << QPoint(293, 179);
    QTest::newRow("wider line, odd width")
        << std::vector<int>{89} << false << 157 << 112 << QPoint(293, 179);
    QTest::newRow("question 100") << std::vector<int>{100} << true << 196 << 112
                                  << QPoint(273, 179);
    QTest::newRow("question 140") << std::vector<int>{140} << true << 208 << 112
                                  << QPoint(267, 179);
    QTest::newRow("two lines") << std::vector<int>{10, 20} << false << 156 << 112
                               << QPoint(293, 179);
    // Each size is halved on its own before subtracting: 50 + 185 - 59 = 176. Halving the
    // difference, (370 - 119) / 2 = 125, would give 175.
    QTest::newRow("three lines") << std::vector<int>{10, 20, 30} << false << 156 << 119
                                 << QPoint(293, 176);
    QTest::newRow("four lines") << std::vector<int>{10, 20, 30, 40} << false << 156 << 132
                                << QPoint(293, 169);
    QTest::newRow("five lines") << std::vector<int>{1, 2, 3, 4, 5} << false << 156 << 145
                                << QPoint(293, 163);
    // The dialog is wider than the window, so it starts left of it: 512 + 68 = 580 and 100 + 271 -
    // 290 = 81.
    QTest::newRow("overwrite question, long path")
        << std::vector<int>{512, 230} << true << 580 << 112 << QPoint(81, 179);
  }
  void estimates() {
    QFETCH(std::vector<int>, widths);
    QFETCH(bool, question);
    // The window is passed as left, width, top, height, not as a corner followed by a size.
    const DialogPlacement p = EstimateMessageDialog(widths, question, 100, 543, 50, 370);
    QTEST(p.width, "width");
    QTEST(p.height, "height");
    QTEST(QPoint(p.x, p.y), "corner");
  }

  void linesSplitAtEveryCr() {
    QCOMPARE(MessageLines("README.TXT file not found."), QStringList{"README.TXT file not found."});
    // A CR at the end starts one more, empty line. The extra parentheses keep the macro from
    // splitting the list at its commas.
    QCOMPARE(MessageLines("one\rtwo\r"), (QStringList{"one", "two", ""}));
    // An empty text still counts as one line, so the estimate always has a width to work with.
    QCOMPARE(MessageLines(""), QStringList{""});
  }

  void theFirstLineOfTheOverwriteQuestionDecidesItsWidth() {
    const QString path =
        "/home/someone/Documents/chess/boards/a rather long folder name/OPENING.BRD";
    const QString first = "The file \"" + path + "\"";
    const QString question = first + "\ralready exists. Replace existing file?";
    const std::vector<int> widths = MessageLineWidths(question);
    QCOMPARE(widths.size(), std::size_t{2});
    // Makes sure of the premise: the line with the path is the wider one in whatever font is
    // present.
    QVERIFY(widths[0] > widths[1]);
    const DialogPlacement p = EstimateMessageDialog(widths, true, 0, 800, 0, 600);
    // Measured with the dialog's own font, so the expected width holds on machines with different
    // fonts. The 68 is the same margin as in the table above.
    QCOMPARE(p.width, QFontMetrics(MessageDialogFont()).horizontalAdvance(first) + 68);
    QCOMPARE(p.height, 112);
  }

  void theDialogFontIsEightPointBold() {
    const QFont font = MessageDialogFont();
    QCOMPARE(font.pointSize(), 8);
    QVERIFY(font.bold());
  }

  void keepsTheEstimateOnTheScreen_data() {
    QTest::addColumn<QPoint>("estimated");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("kept");
    // On a screen area of 800 x 600 at (0, 0).
    QTest::newRow("inside stays") << QPoint(293, 179) << QSize(156, 112) << QPoint(293, 179);
    QTest::newRow("off to the left and top")
        << QPoint(-120, -40) << QSize(156, 112) << QPoint(0, 0);
    // The far edges are brought back to the screen's: 800 - 156 = 644 and 600 - 112 = 488.
    QTest::newRow("off to the right and bottom")
        << QPoint(700, 550) << QSize(156, 112) << QPoint(644, 488);
    // When both sides cannot fit, the left edge wins: the dialog starts at 0 and runs off to the
    // right.
    QTest::newRow("wider than the screen") << QPoint(-300, 10) << QSize(1200, 112) << QPoint(0, 10);
  }
  void keepsTheEstimateOnTheScreen() {
    QFETCH(QPoint, estimated);
    QFETCH(QSize, size);
    // The placement is built in the order width, height, x, y.
    const DialogPlacement p = KeepOnScreen(
        {size.width(), size.height(), estimated.x(), estimated.y()}, QRect(0, 0, 800, 600));
    QTEST(QPoint(p.x, p.y), "kept");
    // Only the position may change, even for a dialog wider than the screen.
    QCOMPARE(p.width, size.width());
  }

  void showsTheKindsDialog_data() {
    QTest::addColumn<char>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("escape");
    QTest::addColumn<uint>("beep");
    // The first button listed is also the expected default and the one the test presses.
    const QStringList yesNo{"&Yes", "&No"};
    const QStringList ok{"&OK"};
    QTest::newRow("Q") << 'Q' << "Confirm" << int(QMessageBox::Question) << yesNo << "&No"
                       << uint(0x20);
    QTest::newRow("q as Q") << 'q' << "Confirm" << int(QMessageBox::Question) << yesNo << "&No"
                            << uint(0x20);
    QTest::newRow("E") << 'E' << "Error" << int(QMessageBox::Critical) << ok << "&OK" << uint(0x10);
    QTest::newRow("e as E") << 'e' << "Error" << int(QMessageBox::Critical) << ok << "&OK"
                            << uint(0x10);
    QTest::newRow("I") << 'I' << "Information" << int(QMessageBox::Information) << ok << "&OK"
                       << uint(0x40);
    // A letter that is not known is shown as information and is not an error.
    QTest::newRow("any other letter")
        << 'x' << "Information" << int(QMessageBox::Information) << ok << "&OK" << uint(0x40);
  }
  void showsTheKindsDialog() {
    QFETCH(char, kind);
    QFETCH(QStringList, buttons);
    QFETCH(uint, beep);
    ClearRecentBeeps();
    SeenBox seen;
    ModalWatch watch(ReadAndAnswer(seen, buttons.first()));
    // The text holds markup, an ampersand and a CR: the first two must appear as written, and the
    // CR must become a line break.
    const QString text = "The file \"/tmp/<b>A&B</b>.BRD\"\ralready exists. Replace existing file?";
    // The first button is pressed, &Yes or &OK, so the result is true for every kind.
    QVERIFY(ShowCentredMessage(text, nullptr, 100, 543, 50, 370, kind));
    QVERIFY(seen.seen);
    QTEST(seen.title, "title");
    QTEST(int(seen.icon), "icon");
    QCOMPARE(seen.buttons, buttons);
    QCOMPARE(seen.defaultButton, buttons.first());
    QTEST(seen.escapeButton, "escape");
    QVERIFY(!seen.buttonPictures);
    QCOMPARE(seen.text,
             QString("The file \"/tmp/<b>A&B</b>.BRD\"\nalready exists. Replace existing file?"));
    QCOMPARE(seen.format, Qt::PlainText);
    // The beep had sounded by the time the dialog was up.
    QCOMPARE(seen.beepsBefore, std::vector<std::uint32_t>{beep});
    // Only the rows for questions expect beep 0x20, so it serves here as the question flag for the
    // estimate.
    const DialogPlacement p =
        EstimateMessageDialog(MessageLineWidths(text), beep == 0x20, 100, 543, 50, 370);
    QCOMPARE(seen.corner, QPoint(p.x, p.y));
  }

  void theQuestionIsYesOnlyForYes_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << "&Yes" << 0 << true;
    QTest::newRow("No") << "&No" << 0 << false;
    // The button caption is not used in the rows that have a key.
    QTest::newRow("Enter takes the default") << "" << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << "" << int(Qt::Key_Escape) << false;
    // With neither caption nor key the helper closes the box, which must count as No.
    QTest::newRow("close box") << "" << 0 << false;
  }
  void theQuestionIsYesOnlyForYes() {
    QFETCH(QString, button);
    QFETCH(int, key);
    SeenBox seen;
    ModalWatch watch(ReadAndAnswer(seen, button, key));
    const bool answer = ShowCentredMessage("Replace?", nullptr, 100, 543, 50, 370, 'Q');
    QVERIFY(seen.seen);
    QTEST(answer, "answer");
  }

  // With only an OK button there is nothing to refuse, so even Escape gives true, unlike in a
  // question.
  void informationIsTrueHoweverClosed() {
    SeenBox seen;
    ModalWatch watch(ReadAndAnswer(seen, "", Qt::Key_Escape));
    QVERIFY(ShowCentredMessage("Only the BRD file type is supported.", nullptr, 100, 543, 50, 370,
                               'I'));
    QVERIFY(seen.seen);
  }

  void centresOnTheAskingWindowAsItIsNow() {
    QWidget asking;
    asking.setGeometry(120, 60, 535, 341);
    asking.show();
    QVERIFY(QTest::qWaitForWindowExposed(&asking));
    // The window moves after it was shown, so a position remembered from before would put the
    // dialog in the wrong place.
    asking.move(140, 90);
    // The frame is used, with the title bar and borders, and not the inner area that setGeometry
    // sets.
    const QRect frame = asking.frameGeometry();
    SeenBox seen;
    ModalWatch watch(ReadAndAnswer(seen, "&OK"));
    const QString text = "You may now double-click on a BRD file to open it.";
    ShowCentredMessage(text, &asking, 'I');
    QVERIFY(seen.seen);
    const DialogPlacement p = EstimateMessageDialog(MessageLineWidths(text), false, frame.left(),
                                                    frame.width(), frame.top(), frame.height());
    QCOMPARE(seen.corner, QPoint(p.x, p.y));
  }

  void staysOnTheScreenOverAWindowOffItsEdge() {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    SeenBox seen;
    ModalWatch watch(ReadAndAnswer(seen, "&OK"));
    // The asking window lies wholly beyond the screen's top left corner: it starts 400 to the left
    // and is 300 wide, and starts 300 above and is 200 high. The centred dialog would start off
    // the screen in both directions.
    ShowCentredMessage("README.TXT file not found.", nullptr, available.left() - 400, 300,
                       available.top() - 300, 200, 'I');
    QVERIFY(seen.seen);
    QCOMPARE(seen.corner, available.topLeft());
  }

  void theErrorReportNamesTheApplication() {
    // The title is set for the whole process and must be in place before the report is shown.
    SetApplicationTitle("Edit Chess Board Position");
    SeenBox seen;
    ModalWatch watch(ReadAndAnswer(seen, "&OK"));
    ShowErrorReport(nullptr, "Cannot open file /tmp/README.TXT");
    QVERIFY(seen.seen);
    // The error report carries the application's title, while a message of kind E is headed
    // "Error"; both have the same icon and button.
    QCOMPARE(seen.title, QString("Edit Chess Board Position"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QStringList{"&OK"});
    QCOMPARE(seen.text, QString("Cannot open file /tmp/README.TXT"));
  }
};

QTEST_MAIN(MessageDialogTest)
#include "message_dialog_test.moc"

// Widget tests of what the windows show under each installed style, light and dark:
// text boxes show all their lines and cells, boxes their values, labels the palette's
// colours, radio items sit inside their frames and Tab lands on the checked one. The
// test is registered a second time at scale factor 2.
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QtTest>
#include <map>
#include <memory>

#include "board/board_text.h"
#include "main_window_fixture.h"
#include "modal_watch.h"
#include "platform/qt/text_codec.h"
#include "ui/dialog_places.h"
#include "ui/message_dialog.h"
#include "ui/no_fonts_dialog.h"
#include "ui/readme_window.h"
#include "ui/settings_dialog.h"

namespace {

// The styles a Debian desktop may give the program, those installed here.
QStringList InstalledStyles() {
  QStringList styles;
  for (const char* wanted : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"}) {
    for (const QString& key : QStyleFactory::keys()) {
      if (key.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0) styles << key;
    }
  }
  return styles;
}

QPalette DarkPalette() {
  QPalette dark(QColor(53, 53, 53));  // a dark window colour; Qt derives the rest
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  return dark;
}

// Rows of the style-dependent tests: each installed style with its own palette, and
// the styles without a dark variant of their own with a dark palette too.
void StyleRows() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<bool>("dark");
  for (const QString& style : InstalledStyles()) {
    QTest::newRow(qPrintable(style)) << style << false;
    if (!style.startsWith("Adwaita")) QTest::newRow(qPrintable(style + " dark")) << style << true;
  }
}

void UseStyle(const QString& name, bool dark) {
  QStyle* style = QStyleFactory::create(name);
  QVERIFY(style != nullptr);
  QApplication::setStyle(style);
  QApplication::setPalette(dark ? DarkPalette() : style->standardPalette());
}

// Pixels that differ clearly from the background.
int InkIn(const QImage& image, const QRect& logical, QColor background) {
  const qreal ratio = image.devicePixelRatio();
  const QRect area(qRound(logical.left() * ratio), qRound(logical.top() * ratio),
                   qRound(logical.width() * ratio), qRound(logical.height() * ratio));
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (qAbs(pixel.lightness() - background.lightness()) > 80) ++ink;
    }
  }
  return ink;
}

// Whether a frame line (a faint one too) runs through the area: a pixel that differs
// from the background.
bool LineIn(const QImage& image, const QRect& logical, QColor background) {
  const qreal ratio = image.devicePixelRatio();
  for (int y = qRound(logical.top() * ratio); y < qRound((logical.bottom() + 1) * ratio); ++y) {
    for (int x = qRound(logical.left() * ratio); x < qRound((logical.right() + 1) * ratio); ++x) {
      if (qAbs(image.pixelColor(x, y).lightness() - background.lightness()) > 3) return true;
    }
  }
  return false;
}

// The pixels a combo box's current text takes left of its arrow: those that differ from
// the box drawn with that text empty.
int TextPixels(QComboBox& box) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  const int arrow =
      box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box).left();
  const QImage shown = box.grab().toImage();
  const QString text = box.currentText();
  box.setItemText(box.currentIndex(), QString());
  const QImage empty = box.grab().toImage();
  box.setItemText(box.currentIndex(), text);
  int pixels = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < qRound(arrow * shown.devicePixelRatio()); ++x) pixels += shown.pixel(x, y) != empty.pixel(x, y);
  }
  return pixels;
}

// Whether two pictures of the same size show the same, but for the last bit of a colour
// that two ways of drawing round differently.
bool AlikeImages(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y);
      const QColor q = b.pixelColor(x, y);
      if (qAbs(p.red() - q.red()) > 4 || qAbs(p.green() - q.green()) > 4 || qAbs(p.blue() - q.blue()) > 4)
        return false;
    }
  }
  return true;
}

// A settings dialog over the state of a started main window, not run modally.
std::unique_ptr<SettingsDialog> OpenSettings(MainWindow& window) {
  auto dialog = std::make_unique<SettingsDialog>(window.State(), AssociationContext{}, &window);
  dialog->Fill();
  dialog->show();
  return dialog;
}

}  // namespace

class WindowLookTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> f;

  MainWindow& StartWindow() {
    f = std::make_unique<MainWindowFixture>();
    [&] { QVERIFY(f->StartWithMerida()); }();
    return *f->window;
  }

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    qInfo("styles: %s; scale factor %s", qPrintable(InstalledStyles().join(", ")),
          qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR").constData());
  }
  void cleanup() {
    f.reset();
    UseStyle("Fusion", false);
  }

  void thePlainTextViewShowsAllTenLines_data() { StyleRows(); }
  void thePlainTextViewShowsAllTenLines() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    UseStyle(style, dark);
    MainWindow& w = StartWindow();
    PlainTextView* view = w.plainTextView_;
    QCOMPARE(view->LineCount(), 10);
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);  // nothing to scroll to
    const QRect room = view->viewport()->rect();
    // The caret at the end of the last line: the bottom frame line, all ten characters.
    QTextCursor last(view->document()->lastBlock());
    last.movePosition(QTextCursor::EndOfBlock);
    const QRect end = view->cursorRect(last);
    QVERIFY2(room.contains(end), qPrintable(QString("caret %1,%2 %3x%4 outside %5x%6")
                                               .arg(end.x()).arg(end.y()).arg(end.width())
                                               .arg(end.height()).arg(room.width()).arg(room.height())));
    QTextCursor first(view->document()->firstBlock());
    QVERIFY(room.contains(view->cursorRect(first)));
    // Ctrl+End shows the last line without scrolling the first away.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view->verticalScrollBar()->value(), 0);
  }

  void thePreviewShowsSixColumnsAndFourRows_data() { StyleRows(); }
  void thePreviewShowsSixColumnsAndFourRows() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    UseStyle(style, dark);
    MainWindow& w = StartWindow();
    // A face whose lines are taller than the 32-pixel cells, as some chess fonts are.
    w.State().fonts.faces = {"DejaVu Sans Mono"};
    w.State().fonts.files = {"DEJAVU.TTF"};
    w.State().settings.FontIndex = 0;
    auto dialog = OpenSettings(w);
    QPlainTextEdit* preview = dialog->preview_;
    QVERIFY(QFontMetrics(preview->font()).lineSpacing() > 32);
    const QRect viewport = preview->viewport()->geometry();
    const QImage image = preview->grab().toImage();
    const QColor background = preview->palette().color(QPalette::Base);
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 6; ++column) {
        const QRect cell(viewport.left() + 32 * column, viewport.top() + 32 * row, 32, 32);
        QVERIFY2(viewport.contains(cell), qPrintable(QString("cell %1,%2").arg(row).arg(column)));
        QVERIFY2(InkIn(image, cell, background) > 10,
                 qPrintable(QString("nothing drawn in cell %1,%2").arg(row).arg(column)));
      }
    }
  }

  void theSizeBoxShowsEveryValue_data() { StyleRows(); }
  void theSizeBoxShowsEveryValue() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    UseStyle(style, dark);
    MainWindow& w = StartWindow();
    auto dialog = OpenSettings(w);
    QComboBox* box = dialog->htmlSizeBox_;
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // The text is indented within the field by the style's frame width less a pixel.
    const int indent =
        qMax(0, box->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &option, box) - 1);
    for (int i = 0; i < box->count(); ++i) {
      QVERIFY2(box->fontMetrics().horizontalAdvance(box->itemText(i)) + 2 * indent <= field.width(),
               qPrintable(box->itemText(i) + QString(" in %1 pixels").arg(field.width())));
    }
    // As drawn: each value takes as many pixels as in the same box far wider.
    const QSize size = box->size();
    for (int i = 0; i < box->count(); ++i) {
      box->setCurrentIndex(i);
      box->resize(size.width() + 300, size.height());
      const int whole = TextPixels(*box);
      box->resize(size);
      // All but the soft edge of a glyph under the arrow's border.
      const qreal ratio = box->devicePixelRatioF();
      QVERIFY2(TextPixels(*box) + qRound(3 * ratio * ratio) >= whole, qPrintable(box->itemText(i)));
    }
    QVERIFY(box->font().pixelSize() >= 8);
    QVERIFY(box->geometry().right() < dialog->bordersGroup_->geometry().left());
    QCOMPARE(box->pos(), QPoint(164, 156));
  }

  void labelsFollowThePalette_data() { StyleRows(); }
  void labelsFollowThePalette() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    UseStyle(style, dark);
    MainWindow& w = StartWindow();
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    for (QLabel* label : {w.moveLabel_, w.fromSquareLabel_, w.toLabel_, w.toSquareLabel_}) {
      QCOMPARE(label->palette().color(QPalette::WindowText), text);
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
               qPrintable(label->text()));
    }
    // The red highlight is a colour of its own, and taking it off gives the palette's back.
    LabelLook red = w.State().controls.fromLabel;
    red.fontColour = kRed;
    w.State().controls.fromLabel = red;
    w.ShowState();
    QCOMPARE(w.fromSquareLabel_->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    red.fontColour = kBlack;
    w.State().controls.fromLabel = red;
    w.ShowState();
    QCOMPARE(w.fromSquareLabel_->palette().color(QPalette::WindowText), text);
  }

  void radioItemsSitInsideTheirFrames_data() { StyleRows(); }
  void radioItemsSitInsideTheirFrames() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    UseStyle(style, dark);
    MainWindow& w = StartWindow();
    auto dialog = OpenSettings(w);
    if (!qEnvironmentVariableIsEmpty("VELMORAN_SHOTS")) {
      w.grab().save(qEnvironmentVariable("VELMORAN_SHOTS") + "/main-" + style + ".png");
      dialog->grab().save(qEnvironmentVariable("VELMORAN_SHOTS") + "/settings-" + style + ".png");
    }
    for (QButtonGroup* buttons : {w.pieceButtons_, w.colourButtons_, dialog->borderButtons_,
                                  dialog->notationButtons_}) {
      auto* group = qobject_cast<QGroupBox*>(buttons->parent());
      QVERIFY(group != nullptr);
      // Inside the group and below its caption, where the frame's top line runs.
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
      int below = group->title().isEmpty() ? 0 : caption.bottom() + 1;
      for (QAbstractButton* radio : buttons->buttons()) {
        const QRect place = radio->geometry();
        QVERIFY2(group->rect().contains(place), qPrintable(radio->text()));
        QVERIFY2(place.top() >= below, qPrintable(radio->text()));
        below = place.bottom() + 1;
        // A cut circle would leave ink on the item's top or bottom row.
        const QImage image = radio->grab().toImage();
        const QColor background = image.pixelColor(image.width() - 1, 0);
        const int last = place.height() - 1;
        QVERIFY2(InkIn(image, QRect(0, 0, 24, 1), background) == 0, qPrintable(radio->text()));
        QVERIFY2(InkIn(image, QRect(0, last, 24, 1), background) == 0, qPrintable(radio->text()));
      }
    }
  }

  // Each group shows a frame line down its left side, and what the window shows of each
  // radio item is what its own group draws of it: no other group's frame over a caption.
  void groupsAreFramedAndApart_data() { StyleRows(); }
  void groupsAreFramedAndApart() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    UseStyle(style, dark);
    MainWindow& w = StartWindow();
    auto dialog = OpenSettings(w);
    for (QGroupBox* group : {w.pieceGroup_, w.colourGroup_, dialog->bordersGroup_, dialog->notationGroup_}) {
      QWidget* window = group->window();
      const QImage shown = window->grab().toImage();
      const QColor background = window->palette().color(QPalette::Window);
      // Down the left edge, from below the piece group for the colour group it lies under.
      const int top = group == w.colourGroup_ ? w.pieceGroup_->geometry().bottom() + 3 : group->y() + 20;
      const int bottom = group->geometry().bottom() - 4;
      int framedRows = 0;
      for (int y = top; y <= bottom; ++y) framedRows += LineIn(shown, QRect(group->x(), y, 3, 1), background);
      QVERIFY2(framedRows >= (bottom - top + 1) * 9 / 10,
               qPrintable(QString("%1: frame on %2 of %3 rows").arg(group->title()).arg(framedRows).arg(bottom - top + 1)));

      const QImage own = group->grab().toImage();
      const qreal ratio = own.devicePixelRatio();
      for (QRadioButton* radio : group->findChildren<QRadioButton*>()) {
        const QRect place = radio->geometry();
        const QRect inGroup(qRound(place.x() * ratio), qRound(place.y() * ratio),
                            qRound(place.width() * ratio), qRound(place.height() * ratio));
        const QPoint corner = group->mapTo(window, place.topLeft());
        const QRect inWindow(qRound(corner.x() * ratio), qRound(corner.y() * ratio), inGroup.width(),
                             inGroup.height());
        QVERIFY2(AlikeImages(shown.copy(inWindow), own.copy(inGroup)), qPrintable(radio->text()));
      }
    }
  }

  // A highlighted square label grows, yet stays clear of the captions beside it and shows
  // its whole square.
  void highlightedLabelsKeepClearOfTheirNeighbours_data() { StyleRows(); }
  void highlightedLabelsKeepClearOfTheirNeighbours() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    UseStyle(style, dark);
    MainWindow& w = StartWindow();
    const QRect before = w.fromSquareLabel_->geometry();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
      const QPoint at = SquareCentre("H8");
      QTest::mouseMove(&w, at);
      QTest::mousePress(&w, button, {}, at);
    }
    for (QLabel* label : {w.fromSquareLabel_, w.toSquareLabel_}) {
      const QRect place = label->geometry();
      QVERIFY2(!place.intersects(w.moveLabel_->geometry()), qPrintable(label->text()));
      QVERIFY2(!place.intersects(w.toLabel_->geometry()), qPrintable(label->text()));
      QVERIFY2(!place.intersects(w.chessFontView_->geometry()), qPrintable(label->text()));
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= place.width(), qPrintable(label->text()));
      QVERIFY(label->fontMetrics().height() <= place.height());
    }
    QVERIFY(w.fromSquareLabel_->geometry().height() > before.height());  // still highlighted
  }

  // The message dialogs and the size question are wide enough for their titles: the error
  // report's is the window's caption.
  void dialogsAreWideEnoughForTheirTitles_data() { StyleRows(); }
  void dialogsAreWideEnoughForTheirTitles() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    UseStyle(style, dark);
    MainWindow& w = StartWindow();
    QStringList narrow;
    const auto measure = [&narrow](const std::function<void()>& open) {
      ModalWatch watch([&narrow](QWidget* modal) {
        // Qt keeps a message box 40 pixels narrower than its screen, which offscreen at
        // scale 2 is only 400 pixels wide.
        const int screen = modal->screen()->availableGeometry().width() - 40;
        if (modal->width() < std::min(TitleBarWidth(modal->windowTitle()), screen))
          narrow << modal->windowTitle() + QString(": %1 pixels").arg(modal->width());
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
      });
      open();
    };
    measure([&w] { ShowErrorReport(&w, "List index out of bounds"); });
    measure([&w] { ShowCentredMessage("A message.", &w, 'I'); });
    measure([&w] { ShowCentredMessage("A question?", &w, 'Q'); });
    measure([&w] { w.exportDiagramAsPdf(); });
    measure([&w] { w.printDiagram(); });
    QVERIFY2(narrow.isEmpty(), qPrintable(narrow.join("; ")));
  }

  void tabLandsOnTheCheckedItem_data() { StyleRows(); }
  void tabLandsOnTheCheckedItem() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    UseStyle(style, dark);
    MainWindow& w = StartWindow();
    w.addButton_->setFocus();  // the control before the piece group
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    QCOMPARE(w.focusWidget(), w.pieceButtons_->button(5));  // "&Pawn"
    QTest::keyClick(w.focusWidget(), Qt::Key_Space);
    QCOMPARE(w.pieceButtons_->checkedId(), 5);
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    QCOMPARE(w.focusWidget(), w.colourButtons_->button(0));  // "&White"

    // After a click on another item, Tab comes back to that one.
    w.pieceButtons_->button(2)->click();
    w.addButton_->setFocus();
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    QCOMPARE(w.focusWidget(), w.pieceButtons_->button(2));

    w.State().settings.DoubleLines = true;
    auto dialog = OpenSettings(w);
    dialog->backgroundButton_->setFocus();
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    QCOMPARE(dialog->focusWidget(), dialog->borderButtons_->button(1));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
    QCOMPARE(dialog->borderButtons_->checkedId(), 1);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    QCOMPARE(dialog->focusWidget(), dialog->notationButtons_->checkedButton());
  }

  void theIntroductionFitsTheView() {
    f = std::make_unique<MainWindowFixture>();
    f->AddFontFiles({"MERIFONT.TTF"});
    f->WriteFile(f->IniPath(), "[Options]\nIntro=1\n");
    QVERIFY(f->Create());
    MainWindow& w = *f->window;
    ChessFontView* view = w.chessFontView_;
    // The introduction waits on the event queue: look at the view from a timer meanwhile,
    // once the title phase has typed its eighth line, the closing ornament.
    std::vector<std::string> title;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] {
      if (view->LineCount() == 8 && view->Line(7).size() == 17 && title.empty()) {
        title = view->Lines();
        w.close();  // ends the introduction unsaved
      }
    });
    look.start(20);
    w.ShowAndActivate();
    QVERIFY(QTest::qWaitFor([&] { return !title.empty(); }, 15000));
    QFont font(view->FontFace());
    font.setPixelSize(qRound(view->FontPoints() * 96.0 / 72.0));
    font.setBold(view->Bold());
    const QFontMetricsF metrics(font);
    const int inner = view->width() - 2 * ChessFontView::kInset;
    for (const std::string& line : title) {
      const QString text = BytesToQString(line);
      QVERIFY2(metrics.horizontalAdvance(text) <= inner, line.c_str());
    }
  }

  void everyWindowShowsTheProgramIcon() {
    MainWindow& w = StartWindow();
    auto dialog = OpenSettings(w);
    NoFontsDialog noFonts;
    ReadmeWindow readme(w.State(), &w);
    for (QWidget* window : {static_cast<QWidget*>(&w), static_cast<QWidget*>(dialog.get()),
                            static_cast<QWidget*>(&noFonts), static_cast<QWidget*>(&readme)}) {
      QVERIFY2(!window->windowIcon().isNull(), qPrintable(window->windowTitle()));
      QVERIFY(!window->windowIcon().pixmap(32, 32).isNull());
    }
    QVERIFY(QApplication::windowIcon().isNull());  // the windows' own, not Qt's fallback
    bool seen = false;
    ModalWatch watch([&seen](QWidget* modal) {
      seen = !modal->windowIcon().pixmap(32, 32).isNull();
      modal->close();
    });
    ShowCentredMessage("A message.", &w, 'I');
    QVERIFY(seen);
  }

  // Each shortcut does what its button does, from the plain-text view too, and nothing
  // while the button is disabled (during the introduction).
  void shortcutsDoWhatTheirButtonsDo_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("button");
    QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << "open";
    QTest::newRow("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S) << "save";
    QTest::newRow("Ctrl+Q") << QKeySequence(Qt::CTRL | Qt::Key_Q) << "quit";
    QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << "new game";
    QTest::newRow("F1") << QKeySequence(Qt::Key_F1) << "help";
  }
  void shortcutsDoWhatTheirButtonsDo() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, button);
    MainWindow& w = StartWindow();
    f->WriteFile(f->ExeDir() + "README.TXT", "Read me.\r\n");
    const std::map<QString, QPushButton*> buttons = {{"open", w.openButton_},
                                                     {"save", w.saveButton_},
                                                     {"quit", w.quitButton_},
                                                     {"new game", w.newGameButton_},
                                                     {"help", w.helpButton_}};
    QPushButton* target = buttons.at(button);
    int clicks = 0;
    connect(target, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    // Dialogs the commands open are closed as soon as they show.
    QString modalTitle;
    auto closeModals = std::make_unique<QTimer>();
    connect(closeModals.get(), &QTimer::timeout, this, [&modalTitle] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        modalTitle = modal->windowTitle();
        modal->close();
      }
    });
    closeModals->start(5);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.plainTextView_->setFocus();

    target->setEnabled(false);
    QTest::keySequence(&w, keys);
    QCOMPARE(clicks, 0);
    target->setEnabled(true);
    QTest::keySequence(w.plainTextView_, keys);
    QCOMPARE(clicks, 1);
    if (button == "open") QCOMPARE(modalTitle, QString("Open Chess Board File for Editing"));
    if (button == "save") QCOMPARE(modalTitle, QString("Save Chess Board File"));
    if (button == "quit") QCOMPARE(f->exitCodes, std::vector<int>{0});
    if (button == "help") QVERIFY(QTest::qWaitFor([] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == "ReadMe") return true;
      return false;
    }));
  }

  void theTextBoxKeepsItsEditingKeys() {
    MainWindow& w = StartWindow();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    PlainTextView* view = w.plainTextView_;
    view->setFocus();
    const std::vector<std::string> start = view->Lines();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view->textCursor().selectedText().size(), view->toPlainText().size());
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), view->toPlainText());
    view->MoveCaretToStart();
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_X);
    QVERIFY(view->Lines() != start);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view->Lines(), start);
  }
};

QTEST_MAIN(WindowLookTest)
#include "window_look_test.moc"

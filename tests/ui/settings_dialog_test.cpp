// Widget tests of the settings dialog.
#include "ui/settings_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "board/board_text.h"
#include "board/board_view.h"
#include "platform/qt/colours.h"
#include "settings/key_store.h"

namespace {

// Runs act on the first modal window of type W once it is up, from inside its own
// event loop.
template <typename W>
void WhenModal(std::function<void(W*)> act, int triesLeft = 10000) {
  // The zero timer is queued before the caller opens its window. The call that opens the window
  // then blocks, and the timer fires from that window's own event loop, which is why WhenModal has
  // to be called first.
  QTimer::singleShot(0, [act = std::move(act), triesLeft] {
    // The cast gives null both when no modal window is up and when the one on top is of another
    // type, such as the settings dialog while a colour dialog is awaited. Either case uses up one
    // try.
    if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget())) {
      act(window);
    } else if (triesLeft > 0) {
      // Queues a fresh timer instead of looping here, so that the event loop can go on opening the
      // window between tries. When the tries run out, act is dropped without a call.
      WhenModal<W>(act, triesLeft - 1);
    }
  });
}

// Answers the next message box and gives back its text.
void AnswerMessage(QString& text) {
  // text is captured by reference, so the caller's string must live until the box has closed. If
  // no box comes up, the string keeps its old value.
  WhenModal<QMessageBox>([&text](QMessageBox* box) {
    text = box->text();
    box->accept();
  });
}

// Ten lines of ten characters. The blank outer lines and columns are the places FrameBoardText
// fills with border glyphs: with double lines, " tMvWlVmT " becomes "$tMvWlVmT%".
const std::vector<std::string> kStart = {"          ", " tMvWlVmT ", " OoOoOoOo ", " *+*+*+*+ ",
                                         " +*+*+*+* ", " *+*+*+*+ ", " +*+*+*+* ", " pPpPpPpP ",
                                         " RnBqKbNr ", "          "};

}  // namespace

// Qt Test runs the private slots on one object, with init() before and cleanup() after each test.
// Members therefore carry over from test to test unless init() resets them. Most tests set up
// State(), work the dialog inside Run(), and then check what the dialog left in the state, the
// views and the files.
class SettingsDialogTest : public QObject {
  Q_OBJECT

 private:
  // One temporary directory serves the whole run and is removed with this object. Tests stay apart
  // through the subfolder that init() names after the running test.
  QTemporaryDir dir_;
  std::string root_;
  // Owns the text that block_ points into. Changing these strings leaves the pointers stale, so
  // block_ has to be rebuilt after every change.
  std::vector<std::string> entries_;
  std::vector<const char*> block_;
  std::unique_ptr<QWidget> host_;
  std::unique_ptr<ProgramState> state_;
  // The views belong to the test object, while the board connected to them belongs to state_ and
  // is replaced for each test.
  MemoryView master_;
  MemoryView mirror_;
  AssociationContext context_;

  ProgramState& State() { return *state_; }

  // Runs the Settings command with act working the dialog; act must close it.
  bool Run(std::function<void(SettingsDialog*)> act) {
    // Tells a dialog that was cancelled from one that never opened, since the return value can be
    // false in both cases.
    bool acted = false;
    WhenModal<SettingsDialog>([&acted, act = std::move(act)](SettingsDialog* form) {
      acted = true;
      act(form);
      // A failed QCOMPARE or QVERIFY inside act returns from act alone, possibly before the line
      // that closes the dialog. Rejecting a dialog that is still visible keeps RunSettingsDialog
      // from waiting for ever.
      if (form->isVisible()) form->reject();
    });
    // Blocks while the dialog is up. The result is true after OK and false after Cancel or Escape.
    const bool ok = RunSettingsDialog(State(), host_.get(), context_);
    if (!acted) qWarning("the settings dialog never came up");
    return ok;
  }

  // Looks the control up by its Qt object name, so the names in the layout tables must match the
  // object names. The result is null when nothing matches.
  static QWidget* Control(SettingsDialog* form, const char* name) {
    return form->findChild<QWidget*>(QString::fromLatin1(name));
  }

  // Picks a colour in the colour dialog that the button opens.
  static void ChooseColour(QPushButton* button, const QColor& colour, bool confirm = true) {
    // Has to be queued before the click below, because the click does not return until the colour
    // dialog has closed. Both values are captured by copy.
    WhenModal<QColorDialog>([colour, confirm](QColorDialog* dialog) {
      dialog->setCurrentColor(colour);
      if (confirm) {
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
    // By the time this returns the colour dialog is gone, so callers can check the preview colours
    // on their next line.
    button->click();
  }

 private slots:
  void initTestCase() {
    // The colour dialog keeps its custom colours in Qt's own settings; keep tests out
    // of the user's.
    QStandardPaths::setTestModeEnabled(true);
  }

  void init() {
    // A failure here makes Qt Test skip the test function, so no test runs without its folders.
    QVERIFY(dir_.isValid());
    // Ends in a slash, so file and folder names can be appended directly.
    root_ = dir_.path().toStdString() + "/" + QTest::currentTestFunction() + "/";
    for (const char* folder : {"data", "config", "home", "keys", "windows"})
      QDir().mkpath(QString::fromStdString(root_ + folder));
    // Points the home and XDG folders into this test's own tree, which is why the association
    // tests look for the desktop file under root_ + "data". PATH alone is taken from the real
    // environment.
    entries_ = {"HOME=" + root_ + "home", "XDG_DATA_HOME=" + root_ + "data",
                "XDG_CONFIG_HOME=" + root_ + "config",
                "PATH=" + qEnvironmentVariable("PATH").toStdString()};
    // The pointers are taken once entries_ is complete, and the list ends in a null pointer, as an
    // environment block does.
    block_.clear();
    for (const std::string& entry : entries_) block_.push_back(entry.c_str());
    block_.push_back(nullptr);

    // Clears what an earlier test changed, such as isWin3x or a windowsDir that cannot be written
    // to.
    context_ = {};
    context_.exePath = root_ + "velmoran";
    context_.keyStoreRoot = root_ + "keys";
    context_.windowsDir = root_ + "windows/";
    context_.environment = block_.data();

    master_.SetChangeListener(nullptr);  // the views outlive each test's state
    // Destroys the previous test's state, so the listener must already be off master_ at this
    // point.
    state_ = std::make_unique<ProgramState>();
    // faces and files run in parallel: index 1 is "Chess Cases" in CASEFONT.TTF. selected,
    // FontIndex and boardFontFace below must name the same entry, or the dialog would open on a
    // font other than the board's.
    state_->fonts.faces = {"Chess Alfonso-X", "Chess Cases", "Chess Merida"};
    state_->fonts.files = {"ALFOCHES.TTF", "CASEFONT.TTF", "MERIFONT.TTF"};
    state_->fonts.selected = 1;
    state_->settings.FontIndex = 1;
    state_->boardFontFace = "Chess Cases";
    // Comes before the framing below, because FrameBoardText gets just the board and its text
    // reaches master_ through this connection. The two SetLines calls clear what the last test
    // left in the views.
    ConnectViews(state_->board, master_, mirror_);
    master_.SetLines({});
    mirror_.SetLines({});
    // Has to run before FrameBoardText, which draws the frame with the border glyphs built here.
    BuildGlyphTables(state_->tables, state_->settings.DoubleLines);
    QVERIFY(FrameBoardText(state_->board, state_->tables.borders, state_->settings, kStart).ok());

    // The dialog's parent. Its position and size feed the centring test, and it is shown so that
    // it has a frame geometry to measure.
    host_ = std::make_unique<QWidget>();
    host_->setGeometry(100, 50, 543, 370);
    host_->show();
  }

  void cleanup() { host_.reset(); }

  void showsEveryControlAtItsPlace() {
    Run([](SettingsDialog* form) {
      QCOMPARE(form->windowTitle(), QString("Settings"));
      QCOMPARE(form->size(), QSize(361, 308));
      // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
      QCOMPARE(form->minimumSize(), form->maximumSize());
      QCOMPARE(form->font().pixelSize(), 13);
      QCOMPARE(form->font().family(), QString("Arial"));
      for (const settings_layout::Place& place : settings_layout::kControls) {
        QWidget* control = Control(form, place.name);
        // Guards the uses of control below: a missing control ends the lambda here with its name
        // in the message, and Run() then closes the dialog.
        QVERIFY2(control != nullptr, place.name);
        const QRect expected(place.left, place.top, place.width, place.height);
        // The label may grow past its table width so that a long file name is not cut off. Its
        // position is still fixed.
        if (std::string_view(place.name) == "fontFileLabel") {
          QCOMPARE(control->pos(), expected.topLeft());
          QVERIFY(control->width() >= place.width);
          QVERIFY(control->width() >=
                  control->fontMetrics().horizontalAdvance(form->fontFileLabel_->text()));
        } else if (std::string_view(place.name) == "htmlSizeBox") {
          // Wider where the style needs it to show its values whole, up to the groups.
          QCOMPARE(control->pos(), expected.topLeft());
          QCOMPARE(control->height(), expected.height());
          QVERIFY(control->width() >= place.width);
          QVERIFY(control->geometry().right() < form->bordersGroup_->x());
        } else {
          QVERIFY2(control->geometry() == expected, place.name);
        }
      }
      QCOMPARE(form->okButton_->geometry(), QRect(82, 277, 92, 24));
      // With every font file readable, nothing tells of skipped ones.
      QVERIFY(!form->skippedFontsLabel_->isVisible());

      // The ampersand marks the shortcut letter. As the label's buddy, the font list gets the
      // focus when Alt+N is pressed.
      QCOMPARE(form->fontCaption_->text(), QString("Fo&nt:"));
      QCOMPARE(form->fontCaption_->buddy(), form->fontList_);
      QCOMPARE(form->htmlSizeCaption_->text(), QString("&HTML font size (in points):"));
      QCOMPARE(form->htmlSizeCaption_->buddy(), form->htmlSizeBox_);
      QCOMPARE(form->foregroundButton_->text(), QString("&Foreground colour..."));
      QCOMPARE(form->backgroundButton_->text(), QString("&Background colour..."));
      QCOMPARE(form->bordersGroup_->title(), QString(" Borders "));
      // The button ids carry the meaning throughout these tests: border id 0 is single and 1 is
      // double, notation id 0 is the font's own and 1 the indicator boxes.
      QCOMPARE(form->borderButtons_->button(0)->text(), QString("&Single lines"));
      QCOMPARE(form->borderButtons_->button(1)->text(), QString("&Double lines"));
      QCOMPARE(form->notationGroup_->title(), QString(" Notation "));
      QCOMPARE(form->notationButtons_->button(0)->text(), QString("Use fro&m font"));
      QCOMPARE(form->notationButtons_->button(1)->text(), QString("Indicator bo&xes"));
      QCOMPARE(form->introductionCheckBox_->text(), QString("Show start&up introduction text"));
      QCOMPARE(form->castlingCheckBox_->text(), QString("&Allow automatic castling"));
      QCOMPARE(form->associationButton_->text(), QString("Associate with B&RD files"));
      QCOMPARE(form->okButton_->text(), QString("&OK"));
      QCOMPARE(form->cancelButton_->text(), QString("&Cancel"));
      QVERIFY(form->okButton_->isDefault());

      QStringList sizes;
      for (int i = 0; i < form->htmlSizeBox_->count(); ++i)
        sizes << form->htmlSizeBox_->itemText(i);
      QCOMPARE(sizes, QStringList({"08", "10", "12", "14", "18", "24", "36"}));
      // One fewer than the seven sizes, so the open list has to scroll to show them all.
      QCOMPARE(form->htmlSizeBox_->maxVisibleItems(), 6);
      QCOMPARE(form->fontList_->maxVisibleItems(), 5);
      QVERIFY(!form->fontList_->isEditable());
      QVERIFY(!form->htmlSizeBox_->isEditable());

      // BitmapCursor is the shape Qt reports for a cursor made from an image. The association
      // button is checked separately because it keeps the plain arrow.
      for (const char* name : {"okButton", "cancelButton", "foregroundButton", "backgroundButton",
                               "introductionCheckBox", "castlingCheckBox"}) {
        QVERIFY2(Control(form, name)->cursor().shape() == Qt::BitmapCursor, name);
      }
      QCOMPARE(form->associationButton_->cursor().shape(), Qt::ArrowCursor);
      form->cancelButton_->click();
    });
  }

  void opensOnTheSettingsWithThePreviewInTheirColours() {
    // The values have to be in place before Run(), because the dialog fills its controls from the
    // settings when it opens.
    State().settings.ForeClr = RgbColour(0, 0, 100);
    State().settings.BackClr = RgbColour(255, 255, 200);
    // Size counts from 1 while the list counts from 0: Size 1 is item 0, "08", and Size 7 further
    // down is item 6, "36".
    State().settings.Size = 1;
    State().settings.Intro = false;
    State().settings.Castling = true;
    State().settings.DoubleLines = false;
    State().settings.NotationBoxes = true;
    Run([](SettingsDialog* form) {
      QCOMPARE(form->preview_->toPlainText(), QString("lKwQtR\nVbMnOp\nkLqWrT\nBvNmPo"));
      QCOMPARE(form->preview_->font().family(), QString("Chess Cases"));
      QCOMPARE(form->preview_->font().pixelSize(), 32);
      QVERIFY(!form->preview_->isEnabled());
      QVERIFY(form->preview_->isReadOnly());
      QCOMPARE(form->preview_->focusPolicy(), Qt::NoFocus);
      QCOMPARE(form->preview_->lineWrapMode(), QPlainTextEdit::NoWrap);
      QCOMPARE(form->preview_->textCursor().position(), 0);
      QVERIFY(!form->preview_->textCursor().hasSelection());
      // The preview is disabled, so Qt paints it with the Disabled colour group. Colours set for
      // the Active group alone would not be seen.
      const QPalette palette = form->preview_->palette();
      QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 100));
      QCOMPARE(palette.color(QPalette::Disabled, QPalette::Base), QColor(255, 255, 200));

      QCOMPARE(form->fontList_->count(), 3);
      QCOMPARE(form->fontList_->currentIndex(), 1);
      QCOMPARE(form->fontFileLabel_->text(), QString("CASEFONT.TTF"));
      QCOMPARE(form->htmlSizeBox_->currentText(), QString("08"));
      QVERIFY(!form->introductionCheckBox_->isChecked());
      QVERIFY(form->castlingCheckBox_->isChecked());
      QCOMPARE(form->borderButtons_->checkedId(), 0);
      QCOMPARE(form->notationButtons_->checkedId(), 1);
      form->cancelButton_->click();
    });
    State().settings.Size = 7;
    Run([](SettingsDialog* form) {
      QCOMPARE(form->htmlSizeBox_->currentText(), QString("36"));
      form->cancelButton_->click();
    });
  }

  void isCentredOverTheMainWindow() {
    QPoint corner;
    Run([&corner](SettingsDialog* form) {
      // Read while the dialog is still up and compared after it has closed.
      corner = form->frameGeometry().topLeft();
      form->cancelButton_->click();
    });
    const QRect outer = host_->frameGeometry();
    // Takes the dialog's window frame to be as thick as the host's. Without frames the corner
    // would be at x = 100 + (543 - 361) / 2 = 191 and y = 50 + (370 - 308) / 2 = 81.
    const QSize dialogOuter = QSize(361, 308) + (outer.size() - host_->size());
    QCOMPARE(corner, QPoint(outer.left() + (outer.width() - dialogOuter.width()) / 2,
                            outer.top() + (outer.height() - dialogOuter.height()) / 2));
  }

  void windows3xWidensTheLayoutAroundThePreview() {
    State().isWin3x = true;
    Run([](SettingsDialog* form) {
      QCOMPARE(form->size(), QSize(364, 312));
      for (std::size_t i = 0; i < settings_layout::kControls.size(); ++i) {
        const settings_layout::Place& place = settings_layout::kControls[i];
        const settings_layout::Place& change = settings_layout::kWin3xChanges[i];
        // The change table holds offsets that are added to kControls entry by entry, so both
        // tables must list the controls in the same order. This catches an entry added to or moved
        // in just one of them.
        QCOMPARE(std::string_view(change.name), std::string_view(place.name));
        QWidget* control = Control(form, place.name);
        QCOMPARE(control->pos(), QPoint(place.left + change.left, place.top + change.top));
        if (std::string_view(place.name) == "htmlSizeBox") {
          QVERIFY(control->width() >= place.width + change.width);
        } else if (std::string_view(place.name) != "fontFileLabel") {
          QCOMPARE(control->size(),
                   QSize(place.width + change.width, place.height + change.height));
        }
      }
      // Fixed numbers, so that a mistake in the tables themselves shows up, which the loop above
      // would carry into its expected values.
      QCOMPARE(form->preview_->geometry(), QRect(8, 8, 199, 136));
      QCOMPARE(form->associationButton_->geometry(), QRect(8, 249, 199, 24));
      QCOMPARE(form->cancelButton_->geometry(), QRect(189, 281, 92, 24));
      // Four pixels lower than in the normal layout, in a dialog four pixels taller, so the gap
      // below the button stays at 7: 312 - 281 - 24.
      QCOMPARE(form->okButton_->geometry(), QRect(82, 281, 92, 24));
      form->cancelButton_->click();
    });
  }

  void selectingAFontUpdatesPreviewAndFileNameAtOnce() {
    Run([](SettingsDialog* form) {
      // Changing the index is enough: label and preview follow before OK is pressed.
      form->fontList_->setCurrentIndex(2);
      QCOMPARE(form->fontFileLabel_->text(), QString("MERIFONT.TTF"));
      QCOMPARE(form->preview_->font().family(), QString("Chess Merida"));
      form->fontList_->setCurrentIndex(0);
      QCOMPARE(form->fontFileLabel_->text(), QString("ALFOCHES.TTF"));
      QCOMPARE(form->preview_->font().family(), QString("Chess Alfonso-X"));
      form->cancelButton_->click();
    });
  }

  void theColourDialogStartsOnThePreviewColourWithTheCustomColours() {
    State().settings.ForeClr = RgbColour(100, 0, 100);
    QColor start;
    QList<QColor> customs;
    QString name;
    // The values read inside the nested colour dialog are copied out to locals and compared once
    // both dialogs have closed.
    Run([&](SettingsDialog* form) {
      WhenModal<QColorDialog>([&](QColorDialog* dialog) {
        name = dialog->objectName();
        start = dialog->currentColor();
        for (int i = 0; i < QColorDialog::customCount(); ++i)
          customs << QColorDialog::customColor(i);
        dialog->reject();
      });
      form->foregroundButton_->click();
      QCOMPARE(form->PreviewFontColour(), RgbColour(100, 0, 100));  // cancelled: unchanged

      ChooseColour(form->backgroundButton_, QColor(200, 220, 220));
      QCOMPARE(form->PreviewBackground(), RgbColour(200, 220, 220));
      QCOMPARE(form->preview_->palette().color(QPalette::Disabled, QPalette::Base),
               QColor(200, 220, 220));
      // Rejects the dialog after setting another colour, so the background accepted just before
      // must stay.
      ChooseColour(form->backgroundButton_, QColor(1, 2, 3), false);
      QCOMPARE(form->PreviewBackground(), RgbColour(200, 220, 220));
      form->cancelButton_->click();
    });
    QCOMPARE(name, QString("colourDialog"));
    QCOMPARE(start, QColor(100, 0, 100));
    // In the order of the custom colour slots, starting with slot 0. QCOMPARE on the lists also
    // checks that there are exactly 16.
    const QList<QColor> expected = {
        {255, 255, 200}, {200, 255, 255}, {255, 200, 255}, {200, 255, 200},
        {255, 200, 200}, {200, 200, 255}, {200, 220, 220}, {220, 220, 220},
        {100, 100, 0},   {0, 100, 100},   {100, 0, 100},   {0, 100, 0},
        {100, 0, 0},     {0, 0, 100},     {50, 100, 100},  {70, 70, 70}};
    QCOMPARE(customs, expected);
  }

  void cancelLeavesEverythingAsItWasAfterChanges() {
    // These are copies, not references, since they have to keep the values from before the dialog
    // ran.
    const Settings settings = State().settings;
    const GlyphTables tables = State().tables;
    const IndicatorBoxes boxes = State().board.boxes;
    const std::vector<std::string> lines = master_.Lines();
    // Marker text that differs from the master's. Framing the board again would overwrite it, as
    // the test of OK without changes shows, so its survival proves that Cancel did not redraw.
    mirror_.SetLines({"mirror untouched"});
    const bool ok = Run([](SettingsDialog* form) {
      form->fontList_->setCurrentIndex(2);
      ChooseColour(form->foregroundButton_, QColor(255, 0, 0));
      ChooseColour(form->backgroundButton_, QColor(0, 0, 255));
      form->borderButtons_->button(0)->click();
      form->notationButtons_->button(0)->click();
      form->htmlSizeBox_->setCurrentIndex(2);
      form->introductionCheckBox_->setChecked(!form->introductionCheckBox_->isChecked());
      form->castlingCheckBox_->setChecked(!form->castlingCheckBox_->isChecked());
      // Shows that the changes really reached the dialog; otherwise the checks after Cancel would
      // prove nothing.
      QCOMPARE(form->PreviewFontColour(), RgbColour(255, 0, 0));
      form->cancelButton_->click();
    });
    QVERIFY(!ok);
    QVERIFY(State().settings == settings);
    QVERIFY(State().tables.borders == tables.borders);
    QVERIFY(State().board.boxes == boxes);
    QCOMPARE(master_.Lines(), lines);
    QCOMPARE(mirror_.Lines(), std::vector<std::string>{"mirror untouched"});
    QCOMPARE(State().boardFontFace, std::string("Chess Cases"));
  }

  void escapeCancels() {
    const Settings settings = State().settings;
    const bool ok = Run([](SettingsDialog* form) {
      // Makes a change first, so that Escape has something to discard.
      form->htmlSizeBox_->setCurrentIndex(0);
      QTest::keyClick(form, Qt::Key_Escape);
    });
    QVERIFY(!ok);
    QVERIFY(State().settings == settings);
  }

  void okWithoutChangesFramesTheSameTextAgain() {
    const Settings settings = State().settings;
    const std::vector<std::string> lines = master_.Lines();
    // OK frames the board even when no setting has changed, and that must bring the stale mirror
    // back in line with the master.
    mirror_.SetLines({"stale"});
    QVERIFY(Run([](SettingsDialog* form) { form->okButton_->click(); }));
    QVERIFY(State().settings == settings);
    QCOMPARE(master_.Lines(), lines);
    QCOMPARE(mirror_.Lines(), lines);
  }

  void singleToDoubleLinesRedrawsTheFrameAroundTheSamePieces() {
    State().settings.DoubleLines = false;
    // init() built the tables for the default line style, so they must be rebuilt and the board
    // framed again before the dialog opens, or text and setting would disagree.
    BuildGlyphTables(State().tables, false);
    QVERIFY(FrameBoardText(State().board, State().tables.borders, State().settings, kStart).ok());
    QCOMPARE(master_.Line(0), std::string("1222222223"));

    QVERIFY(Run([](SettingsDialog* form) {
      QCOMPARE(form->borderButtons_->checkedId(), 0);
      form->borderButtons_->button(1)->click();
      form->okButton_->click();
    }));
    QVERIFY(State().settings.DoubleLines);
    QCOMPARE(master_.Line(0), std::string("!\"\"\"\"\"\"\"\"#"));
    QCOMPARE(master_.Line(1), std::string("$tMvWlVmT%"));
    QCOMPARE(master_.Line(8), std::string("$RnBqKbNr%"));
    QCOMPARE(master_.Line(9), std::string("/(((((((()"));
    QCOMPARE(mirror_.Lines(), master_.Lines());
  }

  void okStoresTheChoices() {
    QVERIFY(Run([](SettingsDialog* form) {
      // "24" is item 5 in the list, which OK stores as Size 6.
      form->htmlSizeBox_->setCurrentIndex(form->htmlSizeBox_->findText("24"));
      form->fontList_->setCurrentIndex(0);
      ChooseColour(form->foregroundButton_, QColor(0, 100, 0));
      form->introductionCheckBox_->setChecked(false);
      form->castlingCheckBox_->setChecked(false);
      form->notationButtons_->button(0)->click();
      form->okButton_->click();
    }));
    const Settings& s = State().settings;
    QCOMPARE(int(s.Size), 6);
    QCOMPARE(int(s.FontIndex), 0);
    QCOMPARE(State().boardFontFace, std::string("Chess Alfonso-X"));
    QCOMPARE(s.ForeClr, RgbColour(0, 100, 0));
    QVERIFY(!s.Intro);
    QVERIFY(!s.Castling);
    QVERIFY(!s.NotationBoxes);
    // The choice must reach the board as well as the settings: without notation boxes the
    // indicator boxes are hidden.
    QVERIFY(!State().board.boxes.visible);
  }

  void aFontIndexBeyondTheFontsOpensOnTheLastAndOkStoresIt() {
    // Three fonts have indexes 0 to 2, so 5 is brought down to 2 when the dialog opens. OK then
    // stores the 2, replacing the index that was out of range.
    State().settings.FontIndex = 5;
    QVERIFY(Run([](SettingsDialog* form) {
      QCOMPARE(form->fontList_->currentIndex(), 2);
      QCOMPARE(form->fontFileLabel_->text(), QString("MERIFONT.TTF"));
      QCOMPARE(form->preview_->font().family(), QString("Chess Merida"));
      form->okButton_->click();
    }));
    QCOMPARE(int(State().settings.FontIndex), 2);
    QCOMPARE(State().boardFontFace, std::string("Chess Merida"));
  }

  void theAssociationButtonTogglesAtOnceAndCancelKeepsIt() {
    QString first;
    QString second;
    QString captionAfterFirst;
    Run([&](SettingsDialog* form) {
      // Queued before the click, which blocks until the message box has been answered.
      AnswerMessage(first);
      form->associationButton_->click();
      captionAfterFirst = form->associationButton_->text();
      // The association is made when its button is clicked and is not among the choices that OK
      // stores, so Cancel must leave it in place.
      form->cancelButton_->click();
    });
    QCOMPARE(first, QString("You may now double-click on a BRD file to open it."));
    QCOMPARE(captionAfterFirst, QString("Disassociate from B&RD files"));
    QVERIFY(State().brdAssociated);
    const KeyStore store(context_.keyStoreRoot);
    QCOMPARE(store.KeyValue("Velmoran.Board\\shell\\open\\command").value_or("<none>"),
             "\"" + context_.exePath + "\" \"%1\"");
    QVERIFY(QFile::exists(QString::fromStdString(root_ + "data/applications/velmoran.desktop")));

    QString captionOnOpening;
    // A second dialog on the same state must open with the caption for undoing the association,
    // and the click must remove both the key and the desktop file.
    Run([&](SettingsDialog* form) {
      captionOnOpening = form->associationButton_->text();
      AnswerMessage(second);
      form->associationButton_->click();
      QCOMPARE(form->associationButton_->text(), QString("Associate with B&RD files"));
      form->okButton_->click();
    });
    QCOMPARE(captionOnOpening, QString("Disassociate from B&RD files"));
    QCOMPARE(second, QString("You can NOT now double-click on a BRD file to open it."));
    QVERIFY(!State().brdAssociated);
    QVERIFY(!store.KeyExists("Velmoran.Board"));
    QVERIFY(!QFile::exists(QString::fromStdString(root_ + "data/applications/velmoran.desktop")));
  }

  void aProgramPathNoDesktopCanStartIsReportedInsteadOfTheDoubleClickPromise() {
    // The byte E9 opens a multi-byte UTF-8 sequence, but the slash after it cannot continue one,
    // so the path is not valid UTF-8.
    context_.exePath = root_ + "caf\xE9/velmoran";
    QString message;
    Run([&](SettingsDialog* form) {
      AnswerMessage(message);
      form->associationButton_->click();
      // The button still switches to its associated caption. What is missing is the desktop file,
      // checked at the end, and the message must say so.
      QCOMPARE(form->associationButton_->text(), QString("Disassociate from B&RD files"));
      form->okButton_->click();
    });
    QVERIFY2(message.startsWith("You can NOT yet double-click on a BRD file to open it: no desktop can start "
                                "the program at "),
             qPrintable(message));
    QVERIFY2(message.contains("its path is not UTF-8 text"), qPrintable(message));
    QVERIFY(!QFile::exists(QString::fromStdString(root_ + "data/applications/velmoran.desktop")));
  }

  void anUnwritableWinIniIsReportedAndChangesNothing() {
    // The state and the context each carry this flag, and the test sets both so that they agree.
    State().isWin3x = true;
    context_.isWin3x = true;
    // An ordinary file stands where the Windows folder should be, so WIN.INI cannot be created
    // below it. Unlike a read-only folder, this also fails for a user with full rights.
    const std::string blocker = root_ + "windows-file";
    QFile file(QString::fromStdString(blocker));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    context_.windowsDir = blocker + "/";
    QString report;
    QString caption;
    Run([&](SettingsDialog* form) {
      AnswerMessage(report);
      form->associationButton_->click();
      caption = form->associationButton_->text();
      form->cancelButton_->click();
    });
    QVERIFY2(report.contains(QString::fromStdString("Unable to write to " + blocker + "/WIN.INI")),
             qPrintable(report));
    // After the failure the caption, the flag, the key store and the desktop file must all be as
    // before, with no half-made association left behind.
    QCOMPARE(caption, QString("Associate with B&RD files"));
    QVERIFY(!State().brdAssociated);
    QVERIFY(!KeyStore(context_.keyStoreRoot).KeyExists(".BRD"));
    QVERIFY(!QFile::exists(QString::fromStdString(root_ + "data/applications/velmoran.desktop")));
  }
};

// Supplies a main() that creates the QApplication the widgets need. The moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"

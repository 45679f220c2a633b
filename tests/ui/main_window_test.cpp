// Widget tests of the main window.
#include <QButtonGroup>
#include <QCursor>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QtTest>
#include <functional>

#include "main_window_fixture.h"
#include "modal_watch.h"
#include "platform/message_beep.h"
#include "ui/no_fonts_dialog.h"
#include "ui/readme_window.h"

namespace {

// A pointer event handed straight to the window, with no motion made up before it.
void SendMouse(MainWindow& window, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  // A press carries its own button in the held set, while a move or a release reports none held,
  // as Qt does once the only pressed button is up.
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
  QMouseEvent event(type, QPointF(at), QPointF(window.mapToGlobal(at)), button, held, Qt::NoModifier);
  // sendEvent delivers before it returns and does not take ownership, so the event can live on the
  // stack and the caller can check the result on the next line.
  QApplication::sendEvent(&window, &event);
}

std::string Glyph(MainWindow& window, const char* square) {
  const int file = square[0] - 'A' + 1;
  const int rank = square[1] - '0';
  return window.plainTextView_->Line(9 - rank).substr(static_cast<std::size_t>(file), 1);
}

}  // namespace

// Qt Test runs each private slot as a test, and runs a slot once per row when a slot of the same
// name plus _data fills a table. The tests build their own fixture, so settings, fonts and exit
// codes do not carry over from one to the next.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void refusesSilently_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("secondInstance");
    // No arguments here, so only the lock held by the test can cause the refusal.
    QTest::newRow("second instance") << QStringList{} << true;
    // Both names would pass alone; it is their number that is refused.
    QTest::newRow("two arguments") << QStringList{"A.BRD", "B.BRD"} << false;
    QTest::newRow("text file") << QStringList{"GAME.TXT"} << false;
    QTest::newRow("no extension") << QStringList{"GAME"} << false;
    // The only dot belongs to the folder, so the last part, GAME, counts as having no extension.
    QTest::newRow("dot in a folder") << QStringList{"C:\\DIR.BRD\\GAME"} << false;
  }
  void refusesSilently() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, secondInstance);
    MainWindowFixture f;
    // A font is supplied because a start without fonts also fails with exit code 0, and the
    // refusal would then prove nothing about the arguments or the lock.
    f.AddFontFiles({"MERIFONT.TTF"});
    std::vector<std::string> args;
    for (const QString& a : arguments) args.push_back(a.toStdString());
    // Declared outside the condition so that the lock, once taken, is still held while Create
    // runs.
    std::optional<InstanceLock> first;
    if (secondInstance) first.emplace(f.Environment().lockPath);
    QVERIFY(!f.Create(args));
    QCOMPARE(f.exitCodes, std::vector<int>{0});
    QVERIFY(!f.window->isVisible());
  }

  void acceptsABoardFileArgumentInAnyCase() {
    // The first name has a lower-case extension; the second shows that the last dot decides.
    // Neither file is written by the test, so at this stage the name alone is enough.
    for (const char* argument : {"C:\\BOARDS\\GAME.brd", "A.B.BRD"}) {
      MainWindowFixture f;
      f.AddFontFiles({"MERIFONT.TTF"});
      QVERIFY(f.Create({argument}));
      QVERIFY(f.exitCodes.empty());
    }
  }

  void noFontsShowsTheMessageAndEndsWithoutTouchingSettings() {
    MainWindowFixture f;
    // The record of beeps is shared by the whole process, so beeps of earlier tests must be
    // cleared for the exact comparison below.
    ClearRecentBeeps();
    QString caption;
    // The watch has to be in place before Create, which does not return until the dialog is
    // closed.
    ModalWatch watch([&caption](QWidget* modal) {
      caption = modal->windowTitle();
      modal->close();
    });
    QVERIFY(!f.Create());
    QCOMPARE(caption, QString("No Chess Fonts Found"));
    QCOMPARE(RecentBeeps(), std::vector<std::uint32_t>{kBeepAsterisk});
    QCOMPARE(f.exitCodes, std::vector<int>{0});
    // "<missing>" is what the fixture returns for a file that does not exist, so this proves that
    // no settings file was created.
    QCOMPARE(f.ReadFile(f.IniPath()), std::string("<missing>"));
  }

  // The no-fonts window's button runs the installer beside the program on the font
  // folder; start-up then goes on with the font it put there.
  void theInstallerOfTheNoFontsWindowLetsStartUpGoOn() {
    MainWindowFixture f;
    f.WriteSettings();
    const std::string installer = f.ExeDir() + "install-fonts";
    // The font is kept outside the font folder, so start-up finds none until the script copies it.
    f.WriteFile(f.Path("font.ttf"), f.UsableFontBytes("MERIFONT.TTF"));
    // The script copies only when its first argument is exactly the font folder. With a wrong
    // argument nothing is installed, and Create fails below.
    f.WriteFile(installer, "#!/bin/sh\n[ \"$1\" = '" + f.FontDir() + "' ] && cp '" + f.Path("font.ttf") +
                               "' \"$1/MERIFONT.TTF\"\n");
    // The shell needs to read the script and the system needs the execute bit to run it; a newly
    // written file does not have that bit.
    QFile::setPermissions(QString::fromStdString(installer), QFile::ReadOwner | QFile::ExeOwner);
    const QString folder = QString::fromStdString(f.FontDir());
    QString named;
    ModalWatch watch([&named](QWidget* modal) {
      auto* form = qobject_cast<NoFontsDialog*>(modal);
      QVERIFY(form != nullptr);
      // The label is read before the click, since the click may end the dialog.
      named = form->folderLabel_->text();
      form->installButton_->click();
    });
    QVERIFY(f.Create());
    QVERIFY(named.endsWith("\n" + folder));
    QVERIFY(f.exitCodes.empty());
    QCOMPARE(f.window->State().fonts.faces, std::vector<std::string>{"Chess Merida"});
  }

  void startsWithTheChessFontAndANewGame() {
    MainWindowFixture f;
    f.AddFontFiles({"merifont.ttf", "MOTIFONT.TTF"});
    // The colours are decimal numbers with red in the lowest byte and green in the next: 255 is
    // 0x0000FF, pure red, and 65280 is 0x00FF00, pure green, as the QColor checks below expect.
    f.WriteSettings("[Font]\nFontIndex=0\nForeClr=255\nBackClr=65280\n");
    QVERIFY(f.Start());
    MainWindow& w = *f.window;
    QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position"));
    QCOMPARE(w.State().boardOrigin.x, 104);
    QCOMPARE(w.State().boardOrigin.y, 8);
    QCOMPARE(w.chessFontView_->FontFace(), QString("Chess Merida"));
    QCOMPARE(w.chessFontView_->FontPoints(), 24.0);
    QVERIFY(!w.chessFontView_->Bold());
    QCOMPARE(w.chessFontView_->TextColour(), QColor(255, 0, 0));
    QCOMPARE(w.chessFontView_->Background(), QColor(0, 255, 0));
    QCOMPARE(w.plainTextView_->Line(8), std::string("$RnBqKbNr%"));
    QCOMPARE(w.chessFontView_->Lines(), w.plainTextView_->Lines());
    QVERIFY(w.rankBoxes_[0]->isVisible());
    QCOMPARE(w.pieceGroup_->title(), QString(" to: E4 "));
    QCOMPARE(w.fromSquareLabel_->text(), QString("E2"));
    QCOMPARE(w.toSquareLabel_->text(), QString("E4"));
  }

  void aCommandLineFileThatCannotBeShownIsReportedThenANewGame() {
    MainWindowFixture f;
    f.AddFontFiles({"MERIFONT.TTF"});
    f.WriteSettings();
    const std::string path = f.Path("SHORT.BRD");
    // The file holds the font name and none of the ten board lines that should follow it.
    f.WriteFile(path, "Chess Merida\r\n");
    QString text;
    ModalWatch watch([&text](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
      modal->close();
    });
    // Start still succeeds: the bad file costs only the message, and the window goes on with a new
    // game.
    QVERIFY(f.Start({path}));
    QCOMPARE(text, QString::fromStdString(path) +
                       ":\nList index out of bounds\nThe file holds fewer than the ten board lines "
                       "of a board file: it is cut short, or it is not a board file.");
    QCOMPARE(f.window->plainTextView_->Line(8), std::string("$RnBqKbNr%"));
    QCOMPARE(f.window->windowTitle(), QString("Edit Chess Board Position"));
  }

  void opensTheCommandLineBoardFile() {
    MainWindowFixture f;
    f.AddFontFiles({"MERIFONT.TTF"});
    f.WriteSettings();
    const std::string path = f.Path("OPENING.BRD");
    std::string board = "Chess Merida\r\n";
    for (int i = 0; i < 10; ++i)
      board += (i == 4 ? "4+*+*K*+*5" : "4+*+*+*+*5") + std::string("\r\n");
    f.WriteFile(path, board);
    QVERIFY(f.Start({path}));
    QCOMPARE(f.window->windowTitle(), QString("Edit Chess Board Position: [OPENING]"));
    // The file's borders 4 and 5 are shown as $ and %, while the squares between them are
    // unchanged.
    QCOMPARE(f.window->plainTextView_->Line(4), std::string("$+*+*K*+*%"));
    // The web page name is the board file's path with its extension replaced.
    QCOMPARE(f.window->State().webPageName, f.Path("OPENING.HTM"));
  }

  void clicksMoveAPieceInBothViews() {
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida());
    MainWindow& w = *f.window;
    Click(w, Qt::LeftButton, "D2");
    Click(w, Qt::RightButton, "D4");
    // D2 and D4 are both dark, so the emptied square shows + and the pawn keeps its capital P.
    QCOMPARE(Glyph(w, "D2"), std::string("+"));
    QCOMPARE(Glyph(w, "D4"), std::string("P"));
    QCOMPARE(w.chessFontView_->Lines(), w.plainTextView_->Lines());
    QCOMPARE(w.fromSquareLabel_->text(), QString("D2"));
    QCOMPARE(w.toSquareLabel_->text(), QString("D4"));
    QCOMPARE(w.pieceGroup_->title(), QString(" to: D4 "));
    // The move is complete after the right click, so the next click starts from a clean selection
    // state.
    QCOMPARE(w.State().selection, SelectionState::Idle);
  }

  void aPressHighlightsItsLabelUntilTheRelease() {
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida());
    MainWindow& w = *f.window;
    const QRect before = w.fromSquareLabel_->geometry();
    const QPoint at = SquareCentre("C5");
    // The pointer is moved over the square first, because the window keeps a record of where it
    // last saw the pointer.
    QTest::mouseMove(&w, at);
    QTest::mousePress(&w, Qt::LeftButton, {}, at);
    // Up 3 and 4 higher, and further about its centre as far as the larger font needs.
    const QRect grown = w.fromSquareLabel_->geometry();
    // adjusted shifts each edge by itself: the top goes up 3 and the bottom down 1, which makes
    // the height 4 more. The label may be larger than that, but must cover it.
    QVERIFY(grown.contains(before.adjusted(0, -3, 0, 1)));
    // One pixel of slack is allowed because QRect rounds the centre of a rectangle with an even
    // size.
    QVERIFY(qAbs(grown.center().x() - before.center().x()) <= 1);
    QVERIFY(qAbs(grown.center().y() - before.adjusted(0, -3, 0, 1).center().y()) <= 1);
    QCOMPARE(w.fromSquareLabel_->text(), QString("C5"));
    // Taken from the label's font during the press, so the checks prove that the enlarged text is
    // not cut off.
    const QFontMetrics metrics(w.fromSquareLabel_->font());
    QVERIFY(metrics.horizontalAdvance("C5") <= grown.width());
    QVERIFY(metrics.height() <= grown.height());
    QTest::mouseRelease(&w, Qt::LeftButton, {}, at);
    QCOMPARE(w.fromSquareLabel_->geometry(), before);
  }

  void castlingMovesTheRook() {
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida());
    MainWindow& w = *f.window;
    Click(w, Qt::LeftButton, "F1");  // bishop and knight out of the way
    Click(w, Qt::RightButton, "F4");
    Click(w, Qt::LeftButton, "G1");
    Click(w, Qt::RightButton, "G4");
    // Castling is entered as the king's move alone, E1 to G1; the rook is never clicked.
    Click(w, Qt::LeftButton, "E1");
    Click(w, Qt::RightButton, "G1");
    // E1 is left empty and dark (+), the rook from H1 is on light F1 (r), the king on dark G1 (K),
    // and H1 is empty and light (*).
    QCOMPARE(w.plainTextView_->Line(8), std::string("$RnBq+rK*%"));
    QCOMPARE(w.chessFontView_->Line(8), std::string("$RnBq+rK*%"));
  }

  void addAndDeleteThroughTheGroups() {
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida());
    MainWindow& w = *f.window;
    w.pieceButtons_->button(3)->click();   // bishop
    w.colourButtons_->button(1)->click();  // black
    w.addButton_->click();
    // E4 is the target square at start-up, so no click is needed. It is a light square, hence the
    // small v for the black bishop.
    QCOMPARE(Glyph(w, "E4"), std::string("v"));

    w.pieceButtons_->button(6)->click();  // blank
    QVERIFY(!w.colourGroup_->isEnabled());
    QCOMPARE(w.addButton_->text(), QString("&Delete piece"));
    // Choosing blank turns the group from adding to deleting: the square stays E4, but it is now
    // named as the one to take from.
    QCOMPARE(w.pieceGroup_->title(), QString(" from: E4 "));
    // A left click alone chooses the square to clear; no second square is needed.
    Click(w, Qt::LeftButton, "D1");
    w.addButton_->click();
    QCOMPARE(Glyph(w, "D1"), std::string("*"));
    QCOMPARE(w.chessFontView_->Lines(), w.plainTextView_->Lines());

    // Going back to a real piece must undo both changes, the disabled colour group and the
    // button's caption.
    w.pieceButtons_->button(0)->click();
    QVERIFY(w.colourGroup_->isEnabled());
    QCOMPARE(w.addButton_->text(), QString("A&dd piece"));
  }

  void newGameRestoresTheStartingPosition() {
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida());
    MainWindow& w = *f.window;
    const std::vector<std::string> start = w.plainTextView_->Lines();
    Click(w, Qt::LeftButton, "E2");
    Click(w, Qt::RightButton, "E4");
    // Without this check the test would also pass if the clicks had moved nothing.
    QVERIFY(w.plainTextView_->Lines() != start);
    w.newGameButton_->click();
    QCOMPARE(w.plainTextView_->Lines(), start);
    QCOMPARE(w.chessFontView_->Lines(), start);
    QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position"));
  }

  void typingInThePlainTextViewReachesTheChessFontView() {
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida());
    MainWindow& w = *f.window;
    QTextCursor cursor(w.plainTextView_->document()->findBlockByNumber(7));
    // Five steps pass the border and files A to D, leaving the cursor before E2. The next step
    // selects that one character, so typing replaces it and the line keeps its length.
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    w.plainTextView_->setTextCursor(cursor);
    w.plainTextView_->setFocus();
    QTest::keyClicks(w.plainTextView_, "q");
    QCOMPARE(w.plainTextView_->Line(7), std::string("$pPpPqPpP%"));
    QCOMPARE(w.chessFontView_->Line(7), std::string("$pPpPqPpP%"));
    // Return must not split a line, because both views rely on exactly ten lines.
    QTest::keyClick(w.plainTextView_, Qt::Key_Return);
    QCOMPARE(w.plainTextView_->LineCount(), 10);
  }

  void escapeAndQuitSaveTheSettingsAndEnd() {
    for (bool byEscape : {true, false}) {
      MainWindowFixture f;
      f.AddFontFiles({"MERIFONT.TTF", "MOTIFONT.TTF", "MAYAFONT.TTF"});
      f.WriteSettings();
      QVERIFY(f.Start());
      MainWindow& w = *f.window;
      // The window is moved so that the saved position is that of the moment of quitting, not of
      // the start.
      w.move(120, 80);
      if (byEscape) {
        QTest::keyClick(w.plainTextView_, Qt::Key_Escape);
      } else {
        w.quitButton_->click();
      }
      QCOMPARE(f.exitCodes, std::vector<int>{0});
      const std::string ini = f.ReadFile(f.IniPath());
      // Three fonts give index 2 here; the test further down with two fonts expects 1.
      QVERIFY2(ini.find("FontIndex=2") != std::string::npos, ini.c_str());
      QVERIFY(ini.find("Intro=0") != std::string::npos);
      // Compared with pos() and not with 120, since the window system may place the window a
      // little differently.
      QVERIFY(ini.find("Left=" + std::to_string(w.pos().x())) != std::string::npos);
    }
  }

  void quitDuringTheIntroductionDoesNothing() {
    MainWindowFixture f;
    // No settings file is written, so the introduction plays; the tests that call WriteSettings
    // start without it.
    f.AddFontFiles({"MERIFONT.TTF"});
    QVERIFY(f.Create());
    MainWindow& w = *f.window;
    // The introduction waits on the event queue, so the window is live meanwhile.
    bool checked = false;
    // Set before the window is shown, so that the check falls within the introduction. A failed
    // QVERIFY leaves only this lambda, so checked stays false and the wait below fails too.
    QTimer::singleShot(500, &w, [&] {
      QVERIFY(!w.ActivationDone());
      QVERIFY(!w.newGameButton_->isEnabled());
      QVERIFY(!w.quitButton_->isEnabled());
      QVERIFY(!w.colourGroup_->isEnabled());
      // The text view stays enabled, so the Escape sent below does reach it and has to be ignored
      // by the window itself.
      QVERIFY(w.plainTextView_->isEnabled());
      QVERIFY(w.chessFontView_->Centred());
      QCOMPARE(w.chessFontView_->Line(2).substr(0, 3), std::string("Vel"));
      // Called directly because the Quit button is disabled at this point.
      w.quit();
      QTest::keyClick(w.plainTextView_, Qt::Key_Escape);
      QVERIFY(f.exitCodes.empty());
      checked = true;
      w.close();  // a close now ends the program without saving
    });
    w.ShowAndActivate();
    QTRY_VERIFY(checked);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.ActivationDone());  // the close cut the introduction short
    QVERIFY(f.exitCodes.empty());
    QCOMPARE(f.ReadFile(f.IniPath()), std::string("<missing>"));
  }

  // The pointer comes over the board while a dialog of the program blocks the window:
  // no motion reaches it, yet the first press after the dialog closes counts.
  void theFirstPressAfterADialogClosesCounts() {
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida());
    MainWindow& w = *f.window;
    // A motion near the window's corner leaves the pointer recorded as off the board.
    SendMouse(w, QEvent::MouseMove, Qt::NoButton, {4, 4});
    ModalWatch watch([&w](QWidget* modal) {
      // Moving the real cursor while the dialog is open puts it over C7 without the window being
      // told.
      QCursor::setPos(w.mapToGlobal(SquareCentre("C7")));
      modal->close();
    });
    w.settingsButton_->click();
    SendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, SquareCentre("C7"));
    SendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, SquareCentre("C7"));
    QCOMPARE(w.fromSquareLabel_->text(), QString("C7"));
  }

  // Entering or activating the window takes the pointer record afresh.
  void enteringOrActivatingTakesThePointerAfresh_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("enter") << int(QEvent::Enter);
    QTest::newRow("activate") << int(QEvent::WindowActivate);
  }
  void enteringOrActivatingTakesThePointerAfresh() {
    QFETCH(int, type);
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida());
    MainWindow& w = *f.window;
    // The real cursor is over F6 while the motion sent next claims the corner. The press counts
    // only if the tested event makes the window ask for the cursor's true position.
    QCursor::setPos(w.mapToGlobal(SquareCentre("F6")));
    SendMouse(w, QEvent::MouseMove, Qt::NoButton, {4, 4});  // last seen off the board
    QEvent event(static_cast<QEvent::Type>(type));
    QApplication::sendEvent(&w, &event);
    SendMouse(w, QEvent::MouseButtonPress, Qt::RightButton, SquareCentre("F6"));
    SendMouse(w, QEvent::MouseButtonRelease, Qt::RightButton, SquareCentre("F6"));
    QCOMPARE(w.toSquareLabel_->text(), QString("F6"));
  }

  void aFailedSettingsSaveAsksWhetherToQuitWithoutThem_data() {
    QTest::addColumn<bool>("byClosing");
    QTest::addColumn<bool>("quitAnyway");
    // The four rows cross the two ways to end with the two answers, since both ways must ask the
    // same question.
    QTest::newRow("Quit, No") << false << false;
    QTest::newRow("Quit, Yes") << false << true;
    QTest::newRow("close, No") << true << false;
    QTest::newRow("close, Yes") << true << true;
  }
  void aFailedSettingsSaveAsksWhetherToQuitWithoutThem() {
    QFETCH(bool, byClosing);
    QFETCH(bool, quitAnyway);
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida());
    // Replace the settings file by a folder: no save can replace a folder.
    QFile::remove(QString::fromStdString(f.IniPath()));
    QDir().mkpath(QString::fromStdString(f.IniPath()));
    QStringList texts;
    // Two dialogs come one after the other, the report of the failed write and then the question,
    // so the watch must answer each one.
    EachModalWatch watch([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) {
        modal->close();
        return;
      }
      texts << box->text();
      for (QAbstractButton* button : box->buttons()) {
        if (button->text() == (quitAnyway ? "&Yes" : "&No")) {
          button->click();
          return;
        }
      }
      // A box without the wanted button, such as the report of the failed write, is simply closed.
      box->close();
    });
    if (byClosing) {
      f.window->close();
    } else {
      f.window->quitButton_->click();
    }
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0], "Unable to write to " + QString::fromStdString(f.IniPath()));
    QCOMPARE(texts[1], QString("The settings could not be saved.\nQuit without saving the settings?"));
    // After No, no exit code may be recorded at all; after Yes the program ends with 0 despite the
    // failed save.
    QCOMPARE(f.exitCodes, quitAnyway ? std::vector<int>{0} : std::vector<int>{});
    if (!quitAnyway) QVERIFY(f.window->isVisible());
  }

  void aProgramFolderThatCannotBeWrittenKeepsTheSettingsInTheUsersFolder() {
    MainWindowFixture f;
    f.AddFontFiles({"MERIFONT.TTF", "MOTIFONT.TTF"});
    // A section the program does not use, to show that it is carried over to the user's file.
    f.WriteSettings("[Other]\nkey=kept\n");
    // Kept for the last check, that the file beside the program is not changed.
    const std::string beside = f.ReadFile(f.IniPath());
    f.WriteFile(f.ExeDir() + "README.TXT", "Read me.\r\n");
    StartupEnvironment env = f.Environment();
    // The check is replaced by one that says no, so the folder itself keeps its permissions and
    // the fixture can still write to it.
    env.programFolderWritable = [](const std::string&) { return false; };
    QVERIFY(f.Create(env));
    f.window->ShowAndActivate();
    QVERIFY(QTest::qWaitFor([&f] { return f.window->ActivationDone(); }, 15000));
    // The file beside the program gave the starting values (no introduction), and the
    // user has no file yet: a first run, so the read-me window opens.
    int readmes = 0;
    // isVisible adds 0 or 1, so a read-me window that exists but is hidden is not counted.
    for (ReadmeWindow* w : f.window->findChildren<ReadmeWindow*>()) readmes += w->isVisible();
    QCOMPARE(readmes, 1);
    f.window->quitButton_->click();
    QCOMPARE(f.exitCodes, std::vector<int>{0});
    const std::string own = f.ReadFile(f.Path("config/velmoran/VELMORAN.INI"));
    QVERIFY2(own.find("Intro=0") != std::string::npos, own.c_str());
    QVERIFY(own.find("[Other]\nkey=kept\n") != std::string::npos);
    QVERIFY(own.find("FontIndex=1") != std::string::npos);
    QCOMPARE(f.ReadFile(f.IniPath()), beside);
  }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

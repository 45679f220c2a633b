// Widget tests of the board kept at quit: quitting asks nothing, and the next start
// brings a changed board back with undo or from the plain-text view's menu.
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "main_window_fixture.h"
#include "modal_watch.h"

namespace {

std::string Glyph(MainWindow& window, const char* square) {
  const int file = square[0] - 'A' + 1;
  const int rank = square[1] - '0';
  return window.plainTextView_->Line(9 - rank).substr(static_cast<std::size_t>(file), 1);
}

void Move(MainWindow& window, const char* from, const char* to) {
  Click(window, Qt::LeftButton, from);
  Click(window, Qt::RightButton, to);
}

QAction* RestoreEntry(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->text().remove('&') == "Restore the board from the last session") return action;
  }
  return nullptr;
}

// Quits as a user may; the window stays, since the fixture only records the end.
enum class Way { EscapeInText, EscapeElsewhere, QuitButton, CloseWindow };

void QuitBy(MainWindow& window, Way way) {
  switch (way) {
    case Way::EscapeInText:
      QTest::keyClick(window.plainTextView_, Qt::Key_Escape);
      break;
    case Way::EscapeElsewhere:
      window.newGameButton_->setFocus();
      QTest::keyClick(window.newGameButton_, Qt::Key_Escape);
      break;
    case Way::QuitButton:
      window.quitButton_->click();
      break;
    case Way::CloseWindow:
      window.close();
      break;
  }
}

class Editors {
 public:
  Editors() {
    f.AddFontFiles({"MERIFONT.TTF"});
    f.WriteSettings();
  }
  // The next editor, once the one before it has gone.
  MainWindow& Next() {
    f.window.reset();
    if (!f.Start()) QTest::qFail("the editor did not start", __FILE__, __LINE__);
    return *f.window;
  }
  std::string KeptPath() const { return f.Path(".local/state/velmoran/last-session.board"); }

  MainWindowFixture f;
};

}  // namespace

class KeptBoardTest : public QObject {
  Q_OBJECT

 private slots:
  void aChangedBoardComesBackWithUndoAfterAnyQuit_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Escape in the plain-text view") << int(Way::EscapeInText);
    QTest::newRow("Escape on a button") << int(Way::EscapeElsewhere);
    QTest::newRow("Quit") << int(Way::QuitButton);
    QTest::newRow("closing the window") << int(Way::CloseWindow);
  }
  void aChangedBoardComesBackWithUndoAfterAnyQuit() {
    QFETCH(int, way);
    Editors editors;
    MainWindow& first = editors.Next();
    Move(first, "E2", "E4");
    QTest::keyClick(&first, Qt::Key_T, Qt::ControlModifier);  // Black to move
    QCOMPARE(first.State().position.sideToMove, PieceColour::Black);
    const std::vector<std::string> changed = first.plainTextView_->Lines();
    int questions = 0;
    EachModalWatch watch([&questions](QWidget* modal) {
      ++questions;
      modal->close();
    });
    QuitBy(first, static_cast<Way>(way));
    QCOMPARE(editors.f.exitCodes, std::vector<int>{0});
    QCOMPARE(questions, 0);

    MainWindow& second = editors.Next();
    QCOMPARE(Glyph(second, "E2"), std::string("p"));  // a new game, as always
    QTest::keyClick(&second, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(second.plainTextView_->Lines(), changed);
    QCOMPARE(second.chessFontView_->Lines(), changed);
    QCOMPARE(second.State().position.sideToMove, PieceColour::Black);
    QTest::keyClick(&second, Qt::Key_Z, Qt::ControlModifier);  // nothing before it
    QCOMPARE(second.plainTextView_->Lines(), changed);
  }

  void theMenuRestoresTheLastSessionsBoardAsAStep() {
    Editors editors;
    MainWindow& first = editors.Next();
    {
      const std::unique_ptr<QMenu> menu = first.plainTextView_->BuildContextMenu();
      QVERIFY(RestoreEntry(*menu) != nullptr);
      QVERIFY(!RestoreEntry(*menu)->isEnabled());  // no earlier session
    }
    Move(first, "G1", "F3");
    const std::vector<std::string> changed = first.plainTextView_->Lines();
    first.quit();

    MainWindow& second = editors.Next();
    const std::vector<std::string> start = second.plainTextView_->Lines();
    RunMenuCommand(second, "Restore the board from the last session");
    QCOMPARE(second.plainTextView_->Lines(), changed);
    QTest::keyClick(&second, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(second.plainTextView_->Lines(), start);
  }

  // Only a board that differs from what was last started, opened or saved is kept.
  void aBoardAsItWasStartedOrSavedIsNotKept() {
    Editors editors;
    MainWindow& first = editors.Next();
    Move(first, "E2", "E3");
    Move(first, "E3", "E2");  // back as it started
    first.quit();
    QCOMPARE(editors.f.ReadFile(editors.KeptPath()), std::string("<missing>"));

    MainWindow& second = editors.Next();
    Move(second, "D2", "D4");
    const QString saved = QString::fromStdString(editors.f.Path("SAVED.BRD"));
    ModalWatch answer([&saved](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (dialog == nullptr) {
        modal->close();
        return;
      }
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(saved);
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    second.saveButton_->click();
    QVERIFY(editors.f.ReadFile(saved.toStdString()) != "<missing>");
    second.quit();
    QCOMPARE(editors.f.ReadFile(editors.KeptPath()), std::string("<missing>"));
  }

  // Editors that quit in turn leave the newest board, and one that changed nothing
  // leaves the board before it for the next start.
  void theNewestChangedBoardIsTheOneKept() {
    Editors editors;
    MainWindow& first = editors.Next();
    Move(first, "E2", "E4");
    first.quit();
    MainWindow& second = editors.Next();
    Move(second, "D2", "D4");
    const std::vector<std::string> newest = second.plainTextView_->Lines();
    second.quit();
    MainWindow& third = editors.Next();
    third.quit();  // nothing changed
    MainWindow& fourth = editors.Next();
    QTest::keyClick(&fourth, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fourth.plainTextView_->Lines(), newest);
  }

  void aKeptBoardThatCannotBeReadIsIgnored() {
    Editors editors;
    QDir().mkpath(QString::fromStdString(editors.f.Path(".local/state/velmoran")));
    editors.f.WriteFile(editors.KeptPath(), "Velmoran kept board\nline 99\nshort\n");
    MainWindow& w = editors.Next();
    const std::vector<std::string> start = w.plainTextView_->Lines();
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.plainTextView_->Lines(), start);
    const std::unique_ptr<QMenu> menu = w.plainTextView_->BuildContextMenu();
    QVERIFY(!RestoreEntry(*menu)->isEnabled());
  }
};

QTEST_MAIN(KeptBoardTest)
#include "kept_board_test.moc"

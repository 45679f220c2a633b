// Widget tests of undo and redo in the main window.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace {

void Move(MainWindow& window, const char* from, const char* to) {
  Click(window, Qt::LeftButton, from);
  Click(window, Qt::RightButton, to);
}

// The context menu's action of that name; fails the test unless there is exactly one.
QAction* MenuAction(QMenu& menu, const char* name) {
  QAction* found = nullptr;
  int count = 0;
  for (QAction* action : menu.actions()) {
    if (action->objectName() == QLatin1String(name)) {
      found = action;
      ++count;
    }
  }
  return count == 1 ? found : nullptr;
}

}  // namespace

class UndoRedoTest : public QObject {
  Q_OBJECT

  MainWindow& StartWindow() {
    f = std::make_unique<MainWindowFixture>();
    [&] { QVERIFY(f->StartWithMerida()); }();
    MainWindow& w = *f->window;
    w.activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
    return w;
  }

 private slots:
  void cleanup() { f.reset(); }

  // The keys work wherever the focus is in the window, the plain-text view included,
  // whose own undo would otherwise take them.
  void keysUndoAndRedoFromAnywhere_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("redoKeys");
    for (const char* focus : {"plain-text view", "button", "radio item"}) {
      QTest::newRow(qPrintable(QString("%1, Ctrl+Shift+Z").arg(focus)))
          << QString(focus) << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
      QTest::newRow(qPrintable(QString("%1, Ctrl+Y").arg(focus)))
          << QString(focus) << QKeySequence(Qt::CTRL | Qt::Key_Y);
    }
  }
  void keysUndoAndRedoFromAnywhere() {
    QFETCH(QString, focus);
    QFETCH(QKeySequence, redoKeys);
    MainWindow& w = StartWindow();
    const std::vector<std::string> start = w.plainTextView_->Lines();
    QTest::keySequence(w.plainTextView_, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.plainTextView_->Lines(), start);  // the first position is where undoing stops

    Move(w, "E2", "E4");
    Move(w, "E7", "E5");
    const std::vector<std::string> moved = w.plainTextView_->Lines();
    QWidget* target = focus == "plain-text view" ? static_cast<QWidget*>(w.plainTextView_)
                      : focus == "button"        ? static_cast<QWidget*>(w.newGameButton_)
                                                 : static_cast<QWidget*>(w.pieceButtons_->button(2));
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.plainTextView_->Lines(), start);
    QCOMPARE(w.chessFontView_->Lines(), start);
    QTest::keySequence(target, redoKeys);
    QTest::keySequence(target, redoKeys);
    QCOMPARE(w.plainTextView_->Lines(), moved);
    QCOMPARE(w.chessFontView_->Lines(), moved);
  }

  // The menu's Undo and Redo are the window's, once each, enabled while there is a step
  // to take back or to do again.
  void theContextMenuUndoesAndRedoes() {
    MainWindow& w = StartWindow();
    const std::vector<std::string> start = w.plainTextView_->Lines();
    {
      const std::unique_ptr<QMenu> menu = w.plainTextView_->BuildContextMenu();
      QAction* undo = MenuAction(*menu, "edit-undo");
      QAction* redo = MenuAction(*menu, "edit-redo");
      QVERIFY(undo != nullptr && redo != nullptr);
      QVERIFY(undo->text().startsWith("&Undo"));
      QVERIFY(redo->text().startsWith("&Redo"));
      QVERIFY(!undo->isEnabled());
      QVERIFY(!redo->isEnabled());
    }
    Move(w, "D2", "D4");
    const std::vector<std::string> moved = w.plainTextView_->Lines();
    {
      const std::unique_ptr<QMenu> menu = w.plainTextView_->BuildContextMenu();
      QAction* undo = MenuAction(*menu, "edit-undo");
      QVERIFY(undo != nullptr && undo->isEnabled());
      undo->trigger();
    }
    QCOMPARE(w.plainTextView_->Lines(), start);
    {
      const std::unique_ptr<QMenu> menu = w.plainTextView_->BuildContextMenu();
      QAction* undo = MenuAction(*menu, "edit-undo");
      QAction* redo = MenuAction(*menu, "edit-redo");
      QVERIFY(undo != nullptr && redo != nullptr);
      QVERIFY(!undo->isEnabled());
      QVERIFY(redo->isEnabled());
      redo->trigger();
    }
    QCOMPARE(w.plainTextView_->Lines(), moved);
    QCOMPARE(w.chessFontView_->Lines(), moved);
  }

  void aBurstOfTypingIsOneStep() {
    MainWindow& w = StartWindow();
    PlainTextView* view = w.plainTextView_;
    view->setFocus();
    const std::vector<std::string> start = view->Lines();
    Move(w, "G1", "F3");
    const std::vector<std::string> moved = view->Lines();
    view->MoveCaretToStart();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClicks(view, "WWW");
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(view->Line(1), std::string("$WWMvWlVmT%"));
    QCOMPARE(w.chessFontView_->Lines(), view->Lines());
    QVERIFY(!view->document()->isUndoAvailable());  // the text box keeps no list of its own

    QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(view->Lines(), moved);
    QCOMPARE(w.chessFontView_->Lines(), moved);
    QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(view->Lines(), start);
  }

  void castlingIsOneStep() {
    MainWindow& w = StartWindow();
    Move(w, "F1", "F4");  // bishop and knight out of the way
    Move(w, "G1", "G4");
    const std::vector<std::string> before = w.plainTextView_->Lines();
    Move(w, "E1", "G1");
    QCOMPARE(w.plainTextView_->Line(8), std::string("$RnBq+rK*%"));
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.plainTextView_->Lines(), before);
    QCOMPARE(w.chessFontView_->Lines(), before);
  }

 private:
  std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(UndoRedoTest)
#include "undo_redo_test.moc"

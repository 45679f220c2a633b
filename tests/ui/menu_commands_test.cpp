// Widget tests of the plain-text view's menu as the way to the commands without
// buttons: Print and the PDF export with their keys, the keys shown beside the entries,
// an access key on each, and the keys that open the menu from anywhere in the window.
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <map>

#include "main_window_fixture.h"
#include "modal_watch.h"

namespace {

QString Plain(const QAction* action) { return action->text().remove('&'); }

QAction* Entry(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (Plain(action) == text) return action;
  }
  return nullptr;
}

// The title of the first dialog a command opens (closed at once), or empty.
QString FirstDialogTitle(const std::function<void()>& command) {
  QString title;
  ModalWatch watch([&title](QWidget* modal) {
    title = modal->windowTitle();
    QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
  });
  command();
  QTest::qWait(50);
  return title;
}

// Whether the plain-text view's menu opened; it is closed again.
bool MenuOpens(const std::function<void()>& keys) {
  bool opened = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&opened] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      opened = Entry(*menu, QString::fromUtf8("Print\u2026")) != nullptr;
      menu->close();
    }
  });
  poll.start(5);
  keys();
  QTest::qWait(50);
  return opened;
}

}  // namespace

class MenuCommandsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> f;

 private slots:
  void init() {
    f = std::make_unique<MainWindowFixture>();
    QVERIFY(f->StartWithMerida());
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
  }
  void cleanup() { f.reset(); }

  void theMenuShowsTheKeysBesideItsEntries() {
    const std::unique_ptr<QMenu> menu = f->window->plainTextView_->BuildContextMenu();
    const std::map<QString, QKeySequence> keys = {
        {"Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {"Copy", QKeySequence(QKeySequence::Copy)},
        {QString::fromUtf8("Print\u2026"), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {QString::fromUtf8("Export diagram as PDF\u2026"), QKeySequence(Qt::CTRL | Qt::Key_E)}};
    for (const auto& [text, sequence] : keys) {
      QAction* action = Entry(*menu, text);
      QVERIFY2(action != nullptr, qPrintable(text));
      QCOMPARE(action->shortcut(), sequence);
      QVERIFY(action->isShortcutVisibleInContextMenu());
      QVERIFY2(!action->text().contains('\t'), qPrintable(action->text()));  // shown once
    }
  }

  void everyEntryHasAnAccessKeyOfItsOwn() {
    const std::unique_ptr<QMenu> menu = f->window->plainTextView_->BuildContextMenu();
    QStringList keys;
    for (const QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      const QString text = action->text();
      const qsizetype amp = text.indexOf('&');
      QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
      const QString key = text.mid(amp + 1, 1).toLower();
      QVERIFY2(!keys.contains(key), qPrintable(text));
      keys << key;
    }
    QVERIFY(keys.size() >= 15);
  }

  // Print and the export are reached by their entries and by their keys from the window.
  void printAndTheExportAreReachable() {
    MainWindow& w = *f->window;
    QCOMPARE(FirstDialogTitle([&] { RunMenuCommand(w, QString::fromUtf8("Print\u2026")); }),
             QString("Print Diagram"));
    QCOMPARE(FirstDialogTitle([&] { RunMenuCommand(w, QString::fromUtf8("Export diagram as PDF\u2026")); }),
             QString("Export Diagram as PDF"));
    // With the focus on a button, the window active again after each dialog.
    const auto keyFromAButton = [&w](Qt::Key key) {
      w.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&w));
      w.newGameButton_->setFocus();
      QTest::keyClick(w.newGameButton_, key, Qt::ControlModifier);
    };
    QCOMPARE(FirstDialogTitle([&] { keyFromAButton(Qt::Key_P); }), QString("Print Diagram"));
    QCOMPARE(FirstDialogTitle([&] { keyFromAButton(Qt::Key_E); }), QString("Export Diagram as PDF"));
  }

  // Shift+F10 opens the menu wherever the focus is; so does the Menu key, which the
  // desktop hands on as a keyboard context request to the control with the focus.
  void shiftF10AndTheMenuKeyOpenTheMenuFromAnywhere() {
    MainWindow& w = *f->window;
    for (QWidget* focus : {static_cast<QWidget*>(w.newGameButton_),
                           static_cast<QWidget*>(w.pieceButtons_->button(5)),
                           static_cast<QWidget*>(w.plainTextView_)}) {
      w.activateWindow();  // again, after the menu before
      QVERIFY(QTest::qWaitForWindowActive(&w));
      focus->setFocus();
      QVERIFY2(MenuOpens([focus] { QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier); }),
               focus->metaObject()->className());
      QVERIFY2(MenuOpens([focus] {
                 QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                           focus->mapToGlobal(QPoint(2, 2)));
                 QApplication::sendEvent(focus, &request);
               }),
               focus->metaObject()->className());
    }
    // A right click is a move's second square, never the menu; on the board the Menu key
    // is the right button too.
    QVERIFY(!MenuOpens([&w] {
      QContextMenuEvent request(QContextMenuEvent::Mouse, SquareCentre("E4"),
                                w.mapToGlobal(SquareCentre("E4")));
      QApplication::sendEvent(&w, &request);
    }));
    w.chessFontView_->setFocus();
    QVERIFY(!MenuOpens([&w] {
      QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                w.chessFontView_->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(w.chessFontView_, &request);
    }));
  }
};

QTEST_MAIN(MenuCommandsTest)
#include "menu_commands_test.moc"

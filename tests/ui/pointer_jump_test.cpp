// Widget tests of presses that land away from where the pointer was last seen: on every
// control of the main window and anywhere on it, with no motion announced in between.
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QtTest>

#include "board/pointer.h"
#include "main_window_fixture.h"
#include "modal_watch.h"

namespace {

// The pointer is seen over the board, as the last motion before a quick jump.
void SeenOverTheBoard(MainWindow& window) {
  QMouseEvent move(QEvent::MouseMove, QPointF(SquareCentre("D5")),
                   QPointF(window.mapToGlobal(SquareCentre("D5"))), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&window, &move);
}

// A press and release where the window's own point lies, delivered to the control
// there as the desktop would deliver it; what the control does not take goes on to the
// window.
void PressAndRelease(MainWindow& window, Qt::MouseButton button, QPoint at) {
  QWidget* target = window.childAt(at);
  if (target == nullptr) target = &window;
  const QPoint local = target->mapFrom(&window, at);
  QTest::mousePress(target, button, {}, local);
  QTest::mouseRelease(target, button, {}, local);
}

// Every message box that opens, its text kept and the box closed.
struct MessageRecorder {
  QStringList texts;
  EachModalWatch watch{[this](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    texts << (box != nullptr ? box->text() : modal->windowTitle());
    modal->close();
  }};
};

QString SquareAt(QPoint at) {
  const Square s{(at.x() - (104 + kBoardNear)) / kSquarePixels + 1,
                 ((8 + kBoardFar) - at.y()) / kSquarePixels + 1};
  return QString(QChar('A' + s.file - 1)) + QChar('0' + s.rank);
}

}  // namespace

class PointerJumpTest : public QObject {
  Q_OBJECT

 private slots:
  // A right or middle press on each control, straight after the pointer was over the
  // board: the control's own behaviour or nothing, never an error or a chosen square.
  void aPressOnAControlAfterAJumpFromTheBoardIsIgnored() {
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida("NotationBoxes=1\n"));
    MainWindow& w = *f.window;
    MessageRecorder messages;
    QList<QWidget*> controls;
    for (QWidget* child : w.findChildren<QWidget*>()) {
      if (child->window() == &w && child->isVisible() && child != w.chessFontView_ &&
          !w.plainTextView_->isAncestorOf(child))
        controls << child;
    }
    QVERIFY(controls.size() > 20);  // buttons, radio items, groups, labels, indicator boxes
    for (QWidget* control : controls) {
      for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SeenOverTheBoard(w);
        for (QPoint at : {control->rect().center(), QPoint(1, 1)}) {
          PressAndRelease(w, button, control->mapTo(&w, at));
        }
      }
    }
    QCOMPARE(messages.texts, QStringList());
    QCOMPARE(w.toSquareLabel_->text(), QString("E4"));
    QCOMPARE(w.fromSquareLabel_->text(), QString("E2"));
    QCOMPARE(w.State().selection, SelectionState::Idle);
  }

  // Jumps between random points of the whole window, each press announced by no
  // motion: presses on the board choose the square they are on, all others nothing.
  void randomJumpsNeverGiveAnError() {
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida());
    MainWindow& w = *f.window;
    MessageRecorder messages;
    QRandomGenerator random(30);
    int onBoard = 0;
    for (int i = 0; i < 400; ++i) {
      if (random.bounded(2) == 0) SeenOverTheBoard(w);
      const QPoint at(random.bounded(w.width()), random.bounded(w.height()));
      QWidget* target = w.childAt(at);
      // Left presses only where they click nothing: buttons would run their commands.
      const bool leftAllowed = target == nullptr || qobject_cast<QLabel*>(target) != nullptr;
      const Qt::MouseButton button =
          leftAllowed && random.bounded(2) == 0 ? Qt::LeftButton : Qt::RightButton;
      QLabel* label = button == Qt::LeftButton ? w.fromSquareLabel_ : w.toSquareLabel_;
      const QString before = label->text();
      PressAndRelease(w, button, at);
      const bool board = InBoardArea(w.State().boardOrigin, {at.x(), at.y()});
      onBoard += board;
      QCOMPARE(label->text(), board ? SquareAt(at) : before);
    }
    QVERIFY(onBoard > 50);
    QCOMPARE(messages.texts, QStringList());
  }
};

QTEST_MAIN(PointerJumpTest)
#include "pointer_jump_test.moc"

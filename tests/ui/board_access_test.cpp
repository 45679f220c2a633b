// Widget tests of the board for every hand: the square cursor's keys, dragging a piece,
// the names screen readers are given, and the tab order.
#include <QAccessible>
#include <QButtonGroup>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "main_window_fixture.h"

namespace {

// The cursor walked to a square with the arrow keys.
void KeyTo(MainWindow& w, const char* square) {
  const int file = square[0] - 'A' + 1;
  const int rank = square[1] - '0';
  while (w.State().cursorSquare.file != file)
    QTest::keyClick(w.chessFontView_,
                    w.State().cursorSquare.file < file ? Qt::Key_Right : Qt::Key_Left);
  while (w.State().cursorSquare.rank != rank)
    QTest::keyClick(w.chessFontView_,
                    w.State().cursorSquare.rank < rank ? Qt::Key_Up : Qt::Key_Down);
}

// A pointer event handed to the window with the buttons held during it.
void SendMouse(MainWindow& w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint at) {
  QMouseEvent event(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(&w, &event);
}

// Presses the left button on the first point, moves through the others and releases
// on the last one.
void Drag(MainWindow& w, const std::vector<QPoint>& path, bool* carriedOnTheWay = nullptr) {
  SendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, path.front());
  SendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, path.front());
  for (const QPoint& p : path) SendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, p);
  if (carriedOnTheWay != nullptr) *carriedOnTheWay = w.chessFontView_->CarryingPiece();
  SendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, path.back());
}

void ChooseItems(MainWindow& w, int piece, int colour) {
  w.pieceButtons_->button(piece)->click();
  w.colourButtons_->button(colour)->click();
}

using Edit = std::function<void(MainWindow&)>;

}  // namespace

class BoardAccessTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> f;

  MainWindow& StartWindow() {
    f = std::make_unique<MainWindowFixture>();
    [&] { QVERIFY(f->StartWithMerida()); }();
    return *f->window;
  }

 private slots:
  void cleanup() { f.reset(); }

  // Each edit by keys alone, and by dragging, leaves the board text the clicks and the
  // buttons leave; each key that changes the board is one undo step.
  void keysAndDragsMakeTheEditsTheClicksMake_data() {
    QTest::addColumn<QString>("setUp");  // rank 1 as typed first, or empty
    QTest::addColumn<Edit>("byClicks");
    QTest::addColumn<Edit>("byKeys");
    QTest::addColumn<Edit>("byDrag");
    const Edit none;
    QTest::newRow("move") << QString() << Edit([](MainWindow& w) {
      Click(w, Qt::LeftButton, "E2"), Click(w, Qt::RightButton, "E4");
    }) << Edit([](MainWindow& w) {
      KeyTo(w, "E2"), QTest::keyClick(w.chessFontView_, Qt::Key_Return);
      KeyTo(w, "E4"), QTest::keyClick(w.chessFontView_, Qt::Key_Return, Qt::ShiftModifier);
    }) << Edit([](MainWindow& w) {
      Drag(w, {SquareCentre("E2"), SquareCentre("E3"), SquareCentre("E4")});
    });
    QTest::newRow("castling") << QString("$RnBqK*+r%") << Edit([](MainWindow& w) {
      Click(w, Qt::LeftButton, "E1"), Click(w, Qt::RightButton, "G1");
    }) << Edit([](MainWindow& w) {
      KeyTo(w, "E1"), QTest::keyClick(w.chessFontView_, Qt::Key_Space);
      KeyTo(w, "G1"), QTest::keyClick(w.chessFontView_, Qt::Key_Menu);
    }) << Edit([](MainWindow& w) {
      Drag(w, {SquareCentre("E1"), SquareCentre("G1")});
    });
    QTest::newRow("placement") << QString() << Edit([](MainWindow& w) {
      Click(w, Qt::RightButton, "C4"), ChooseItems(w, 3, 1), w.addButton_->click();
    }) << Edit([](MainWindow& w) {
      KeyTo(w, "C4"), QTest::keyClick(w.chessFontView_, Qt::Key_B, Qt::ShiftModifier);
    }) << none;
    QTest::newRow("deletion") << QString() << Edit([](MainWindow& w) {
      Click(w, Qt::LeftButton, "G8"), ChooseItems(w, 6, 0), w.addButton_->click();
    }) << Edit([](MainWindow& w) {
      KeyTo(w, "G8"), QTest::keyClick(w.chessFontView_, Qt::Key_Delete);
    }) << none;
  }
  void keysAndDragsMakeTheEditsTheClicksMake() {
    QFETCH(QString, setUp);
    QFETCH(Edit, byClicks);
    QFETCH(Edit, byKeys);
    QFETCH(Edit, byDrag);
    auto prepared = [&] {
      MainWindow& w = StartWindow();
      if (!setUp.isEmpty()) w.plainTextView_->SetLine(8, setUp.toStdString());
      return &w;
    };
    MainWindow* w = prepared();
    byClicks(*w);
    const std::vector<std::string> clicked = w->plainTextView_->Lines();

    w = prepared();
    const std::vector<std::string> before = w->plainTextView_->Lines();
    QVERIFY(clicked != before);
    w->chessFontView_->setFocus();
    byKeys(*w);
    QCOMPARE(w->plainTextView_->Lines(), clicked);
    QCOMPARE(w->chessFontView_->Lines(), clicked);
    QTest::keyClick(w->chessFontView_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->plainTextView_->Lines(), before);

    if (!byDrag) return;
    w = prepared();
    bool carried = false;
    Drag(*w, {SquareCentre("A5")});  // no piece there: nothing is carried, nothing moves
    QCOMPARE(w->plainTextView_->Lines(), before);
    byDrag(*w);
    QCOMPARE(w->plainTextView_->Lines(), clicked);
    QVERIFY(!w->chessFontView_->CarryingPiece());
    Drag(*w, {SquareCentre("A2"), SquareCentre("A3"), QPoint(60, SquareCentre("A3").y())},
         &carried);
    QVERIFY(carried);  // it followed the pointer, and off the board it stays
    QCOMPARE(w->plainTextView_->Lines(), clicked);
  }

  // Letters are read from the character the key types: on a French keyboard the key
  // that types "q" is Qt::Key_A. Shift gives the colour not chosen; Ctrl leaves the key
  // to the window.
  void piecesAreTypedByTheirCharacter() {
    MainWindow& w = StartWindow();
    w.chessFontView_->setFocus();
    KeyTo(w, "D4");
    QKeyEvent azertyQ(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "q");
    QApplication::sendEvent(w.chessFontView_, &azertyQ);
    QCOMPARE(w.plainTextView_->Line(5).substr(4, 1), std::string("Q"));  // white queen, dark D4
    QTest::keyClick(w.chessFontView_, Qt::Key_N, Qt::ShiftModifier);
    QCOMPARE(w.plainTextView_->Line(5).substr(4, 1), std::string("M"));  // black knight
    const std::vector<std::string> before = w.plainTextView_->Lines();
    QTest::keyClick(w.chessFontView_, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(w.chessFontView_, Qt::Key_X);
    QCOMPARE(w.plainTextView_->Lines(), before);
  }

  // The cursor shows while the view has the focus, a click on the board gives it the
  // focus and the square; it is in neither the text nor the copied picture.
  void theCursorIsDrawnOverTheBoardOnly() {
    MainWindow& w = StartWindow();
    const QImage unfocused = w.chessFontView_->grab().toImage();
    Click(w, Qt::LeftButton, "B2");
    QCOMPARE(QApplication::focusWidget(), w.chessFontView_);
    QCOMPARE(w.chessFontView_->SquareCursor(), (Square{2, 2}));
    const QImage focused = w.chessFontView_->grab().toImage();
    QVERIFY(focused != unfocused);
    const QRect cell = ChessFontView::CellOf({2, 2});
    for (int y = 0; y < focused.height(); ++y) {
      for (int x = 0; x < focused.width(); ++x) {
        if (!cell.contains(x, y) && focused.pixel(x, y) != unfocused.pixel(x, y)) {
          QFAIL(
              qPrintable(QString("pixel %1, %2 outside the cursor's cell changed").arg(x).arg(y)));
        }
      }
    }
    // The copy leaves out the text box's edge and adds the indicator boxes over the frame;
    // its squares are the unfocused view's, without the cursor.
    w.copyDiagramAsImage();
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(unfocused.format());
    const QRect squares(ChessFontView::kInset + ChessFontView::kCell, ChessFontView::kInset + ChessFontView::kCell,
                        8 * ChessFontView::kCell, 8 * ChessFontView::kCell);
    QCOMPARE(copied.copy(squares.translated(-1, -1)), unfocused.copy(squares));
    QCOMPARE(w.chessFontView_->Lines(), w.plainTextView_->Lines());
  }

  // The keys reach the board before the window's shortcuts, so the menu key on the
  // board is its right click.
  void theBoardKeysComeBeforeTheWindowsShortcuts() {
    MainWindow& w = StartWindow();
    w.chessFontView_->setFocus();
    KeyTo(w, "F5");
    QTest::keyClick(w.chessFontView_, Qt::Key_Menu);
    QCOMPARE(w.toSquareLabel_->text(), QString("F5"));
    QCOMPARE(w.pieceGroup_->title(), QString(" to: F5 "));
    // The context request the desktop sends after the menu key stays with the board.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(10, 10),
                              w.chessFontView_->mapToGlobal(QPoint(10, 10)));
    request.ignore();
    QApplication::sendEvent(w.chessFontView_, &request);
    QVERIFY(request.isAccepted());
  }

  // While the introduction plays, the view's words are its lines, not an empty board.
  void theIntroductionIsReadAsItsText() {
    f = std::make_unique<MainWindowFixture>();
    f->AddFontFiles({"MERIFONT.TTF"});
    QVERIFY(f->Create());
    MainWindow& w = *f->window;
    QString heard;
    QTimer::singleShot(500, &w, [&] {
      heard = w.chessFontView_->SpokenPosition();
      w.close();  // ends the introduction unsaved
    });
    w.ShowAndActivate();
    QTRY_VERIFY(!heard.isEmpty());
    QVERIFY2(heard.contains("\nVel") && !heard.contains("White:"), qPrintable(heard));
  }

  // Down the left column, the board, then down the right one; the start-up focus stays
  // on the plain-text view.
  void tabFollowsTheLayout() {
    MainWindow& w = StartWindow();
    QCOMPARE(QApplication::focusWidget(), w.plainTextView_);
    const std::vector<QWidget*> order = {w.newGameButton_,
                                         w.openButton_,
                                         w.saveButton_,
                                         w.helpButton_,
                                         w.chessFontView_,
                                         w.addButton_,
                                         w.pieceButtons_->button(5),
                                         w.colourButtons_->button(0),
                                         w.settingsButton_,
                                         w.quitButton_,
                                         w.plainTextView_};
    for (QWidget* next : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  // What Qt's accessibility hands a screen reader: the board read as words, the
  // cursor's square and the change just made, and the names of the views, the groups
  // and the indicator boxes.
  void screenReadersHearTheBoard() {
    MainWindow& w = StartWindow();
    QAccessible::setActive(true);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(w.chessFontView_);
    QVERIFY(board != nullptr);
    QCOMPARE(board->text(QAccessible::Name), QString("Chess board"));
    QVERIFY(board->text(QAccessible::Description).startsWith("White: king e1, queen d1, rook a1"));
    QVERIFY(board->textInterface() != nullptr);
    QCOMPARE(board->textInterface()->text(0, board->textInterface()->characterCount()),
             board->text(QAccessible::Description));
    QVERIFY(board->text(QAccessible::Description).endsWith("pawn h7; White to move"));
    QCOMPARE(board->childCount(), 1);

    w.chessFontView_->setFocus();
    KeyTo(w, "E2");
    QCOMPARE(board->child(0)->text(QAccessible::Name), QString("e2, white pawn"));
    QVERIFY(board->focusChild() == board->child(0));
    QTest::keyClick(w.chessFontView_, Qt::Key_Return);
    KeyTo(w, "E4");
    QCOMPARE(board->child(0)->text(QAccessible::Name), QString("e4, empty"));
    QTest::keyClick(w.chessFontView_, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(board->child(0)->text(QAccessible::Name), QString("e2 to e4"));
    QVERIFY(board->text(QAccessible::Description).contains("pawn d2, pawn e4, pawn f2"));
    QTest::keyClick(w.chessFontView_, Qt::Key_Up);
    QTest::keyClick(w.chessFontView_, Qt::Key_N);
    QCOMPARE(board->child(0)->text(QAccessible::Name), QString("white knight on e5"));
    QTest::keyClick(w.chessFontView_, Qt::Key_T, Qt::ControlModifier);  // the side to move
    QVERIFY(board->text(QAccessible::Description).endsWith("; Black to move"));

    QCOMPARE(QAccessible::queryAccessibleInterface(w.rankBoxes_[0])->text(QAccessible::Name),
             QString("rank 1"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.fileBoxes_[7])->text(QAccessible::Name),
             QString("file H"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.pieceGroup_)->text(QAccessible::Name),
             QString("Piece to place"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.pieceGroup_)->text(QAccessible::Description),
             QString("to: E4"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.plainTextView_)->text(QAccessible::Name),
             QString("Board as text"));
    QAccessible::setActive(false);
  }
};

QTEST_MAIN(BoardAccessTest)
#include "board_access_test.moc"

// Widget tests of the side to move in the editor: pasted, shown, set, copied and
// undone with the squares, and the warnings about positions no game reaches.
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QtTest>

#include "../js/independent_fen_reader.h"
#include "main_window_fixture.h"
#include "modal_watch.h"
#include "ui/side_to_move_column.h"

namespace {

std::vector<std::string> RealFens() {
  QFile file(QStringLiteral(VELMORAN_FIXTURES) + "/positions/real_positions.fen");
  std::vector<std::string> fens;
  if (!file.open(QIODevice::ReadOnly)) return fens;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (!line.isEmpty()) fens.push_back(line.toStdString());
  return fens;
}

}  // namespace

class SideToMoveTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f = std::make_unique<MainWindowFixture>();
    QVERIFY(f->StartWithMerida());
    // No command here may stop the user with a dialog.
    watch = std::make_unique<EachModalWatch>([this](QWidget* modal) {
      dialogs << modal->windowTitle();
      modal->close();
    });
  }
  void cleanup() {
    QVERIFY2(dialogs.isEmpty(), qPrintable(dialogs.join(", ")));
    watch.reset();
    f.reset();
  }

  // Every field of a real record survives Paste and Copy, and chess.js reads the same
  // fields from every record the editor wrote.
  void pasteAndCopyKeepEveryField() {
    const std::vector<std::string> fens = RealFens();
    QVERIFY(fens.size() > 20);
    std::vector<std::string> copied;
    for (const std::string& fen : fens) {
      Paste(fen);
      RunMenuCommand(*f->window, "Copy position as FEN");
      copied.push_back(Clipboard());
      QCOMPARE(copied.back(), fen);
      QCOMPARE(Column().Side(),
               fen.find(" b ") != std::string::npos ? PieceColour::Black : PieceColour::White);
      QVERIFY2(Column().Warnings().empty(), fen.c_str());
    }
    const IndependentFenCheck check = CheckFensWithChessJs(copied);
    if (!check.skipped.empty()) QSKIP(check.skipped.c_str());
    QVERIFY2(check.failures.empty(), check.output.c_str());
  }

  void theMenuChoiceAndTheKeySetTheSideAndUndoTakesItBack() {
    MainWindow& w = *f->window;
    QCOMPARE(Column().Side(), PieceColour::White);
    QVERIFY(Chosen("White to move"));
    RunMenuCommand(w, "Black to move");
    QCOMPARE(Column().Side(), PieceColour::Black);
    QVERIFY(Chosen("Black to move") && !Chosen("White to move"));
    QCOMPARE(Copied(), std::string("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"));
    QCOMPARE(Column().toolTip(), QString("Black to move"));

    w.plainTextView_->setFocus();  // the key works while the board text is being edited
    QTest::keyClick(w.plainTextView_, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(Column().Side(), PieceColour::White);
    const std::vector<std::string> squares = w.plainTextView_->Lines();

    w.undo();
    QCOMPARE(Column().Side(), PieceColour::Black);
    w.undo();
    QCOMPARE(Column().Side(), PieceColour::White);
    w.redo();
    QCOMPARE(Column().Side(), PieceColour::Black);
    QCOMPARE(w.plainTextView_->Lines(), squares);
  }

  // Undo restores the side, the castling rights and the en passant square with the
  // squares they belong to.
  void undoRestoresTheFieldsWithTheSquares() {
    MainWindow& w = *f->window;
    const std::string pasted = "r3k2r/8/8/8/4Pp2/8/8/R3K2R b Kq e3 7 30";
    Paste(pasted);
    Click(w, Qt::LeftButton, "H1");
    Click(w, Qt::RightButton, "H3");
    // The squares changed: the rights are worked out again and the en passant square goes.
    QCOMPARE(Copied(), std::string("r3k2r/8/8/8/4Pp2/7R/8/R3K3 b Qkq - 7 30"));
    w.undo();
    QCOMPARE(Copied(), pasted);
    w.undo();
    QCOMPARE(Copied(), std::string("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    w.redo();
    QCOMPARE(Copied(), pasted);
  }

  // Typing after a change of side is a step of its own, which undo takes back to the
  // side that was chosen, not to the one before it.
  void undoingTypingKeepsTheSideChosenBefore() {
    MainWindow& w = *f->window;
    const std::vector<std::string> start = w.plainTextView_->Lines();
    RunMenuCommand(w, "Black to move");
    w.plainTextView_->SetLine(5, "$*+*+p+*+%");  // a white pawn typed on e4
    QCOMPARE(Copied(), std::string("rnbqkbnr/pppppppp/8/8/4P3/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"));
    w.undo();
    QCOMPARE(w.plainTextView_->Lines(), start);
    QCOMPARE(Column().Side(), PieceColour::Black);
    w.undo();
    QCOMPARE(Column().Side(), PieceColour::White);
    // And the same after an undo: the side it brought back is the one typing starts from.
    w.redo();
    w.plainTextView_->SetLine(4, "$+*+*p*+*%");  // e5
    w.undo();
    QCOMPARE(Column().Side(), PieceColour::Black);
  }

  void aNewGameHasWhiteToMove() {
    Paste("4k3/8/8/8/8/8/8/4K3 b - - 0 60");
    QCOMPARE(Column().Side(), PieceColour::Black);
    f->window->newGame();
    QCOMPARE(Column().Side(), PieceColour::White);
    QCOMPARE(Copied(), std::string("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  }

  // Warnings go to the column's tooltip and mark; the position is pasted, shown and
  // copied all the same, without the rights the placement contradicts.
  void warnsInTheTooltipAndNeverStopsTheUser() {
    MainWindow& w = *f->window;
    Paste("8/8/8/8/8/8/8/R3K2r b KQ - 0 1");
    QCOMPARE(w.plainTextView_->Line(8), std::string("$R*+*K*+t%"));
    const std::vector<std::string> expected = {"Black has no king",
                                               "Castling right K dropped: no white rook on h1",
                                               "White is in check with Black to move (king on e1)"};
    QCOMPARE(Column().Warnings(), expected);
    QCOMPARE(Column().toolTip(),
             QString("Black to move\nNo game reaches this position:\nBlack has no king\n"
                     "Castling right K dropped: no white rook on h1\n"
                     "White is in check with Black to move (king on e1)"));
    QCOMPARE(Copied(), std::string("8/8/8/8/8/8/8/R3K2r b Q - 0 1"));

    // Typing the missing king in the plain-text view updates the warnings at once.
    w.plainTextView_->SetLine(1, "$*+*+l+*+%");
    QCOMPARE(Column().Warnings(),
             (std::vector<std::string>{"White is in check with Black to move (king on e1)"}));
  }

  void theColumnStandsInTheGapBesideTheBoard() {
    MainWindow& w = *f->window;
    const QRect column = Column().geometry();
    QCOMPARE(column.left(), w.chessFontView_->geometry().right() + 1);
    QVERIFY(column.right() < w.pieceGroup_->x());
    QVERIFY(column.width() >= 8);
    QVERIFY(Column().isVisible());
    // The marker stands beside rank 1 for White and rank 8 for Black.
    const auto ink = [this](int line) {
      const QImage image = Column().grab().toImage();
      int dark = 0;
      for (int y = 2 + line * 32; y < 2 + (line + 1) * 32; ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
      return dark;
    };
    QVERIFY(ink(8) > 0 && ink(1) == 0);
    RunMenuCommand(w, "Black to move");
    QVERIFY(ink(1) > ink(8));
  }

 private:
  SideToMoveColumn& Column() { return *f->window->findChild<SideToMoveColumn*>(); }

  static std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }

  void Paste(const std::string& fen) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(fen));
    RunMenuCommand(*f->window, "Paste FEN position");
  }

  std::string Copied() {
    RunMenuCommand(*f->window, "Copy position as FEN");
    return Clipboard();
  }

  bool Chosen(const QString& text) {
    const std::unique_ptr<QMenu> menu = f->window->plainTextView_->BuildContextMenu();
    for (QAction* action : menu->actions())
      if (action->text().remove('&') == text) return action->isCheckable() && action->isChecked();
    return false;
  }

  std::unique_ptr<MainWindowFixture> f;
  std::unique_ptr<EachModalWatch> watch;
  QStringList dialogs;
};

QTEST_MAIN(SideToMoveTest)
#include "side_to_move_test.moc"

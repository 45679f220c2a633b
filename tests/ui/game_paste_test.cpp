// Widget tests of games on the editor's board: a pasted PGN game, and a PGN file given
// on the command line.
#include <QClipboard>
#include <QMessageBox>
#include <QtTest>
#include <fstream>

#include "command_message.h"
#include "main_window_fixture.h"
#include "modal_watch.h"

namespace {

// A game whose annotator marked the position after 3.Bb5, and played on.
constexpr const char* kMarkedGame =
    "[Event \"Lesson\"]\n[White \"A\"]\n[Black \"B\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 {[#]} a6 4. Bxc6 dxc6 *\n";

}  // namespace

class GamePasteTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { f.reset(); }

  void pastesTheMarkedPositionOfAGame() {
    Start();
    MainWindow& w = *f->window;
    QGuiApplication::clipboard()->setText(kMarkedGame);
    RunMenuCommand(w, "Paste FEN position");
    // Rank 5 holds the bishop on b5 and the pawn on e5; rank 6 the knight on c6.
    QCOMPARE(w.plainTextView_->Line(3), std::string("$*+m+*+*+%"));
    QCOMPARE(w.plainTextView_->Line(4), std::string("$+b+*O*+*%"));
    QCOMPARE(w.chessFontView_->Lines(), w.plainTextView_->Lines());
    // The whole position of the game: Black to move, both sides may still castle.
    RunMenuCommand(w, "Copy position as FEN");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3"));
  }

  void aGameThatCannotBeReplayedIsRefusedAndChangesNothing() {
    Start();
    MainWindow& w = *f->window;
    const std::vector<std::string> before = w.plainTextView_->Lines();
    QGuiApplication::clipboard()->setText("1. e4 e5 2. Ke3 *");
    QCOMPARE(MessageOf(w, "Paste FEN position"), QString("Error: game 1, 2.Ke3: no king can reach e3"));
    QCOMPARE(w.plainTextView_->Lines(), before);
  }

  void aGameFileOnTheCommandLineOpensItsFirstDiagram() {
    f = std::make_unique<MainWindowFixture>();
    f->AddFontFiles({"MERIFONT.TTF"});
    f->WriteSettings();
    const std::string games = f->Path("lesson.pgn");
    std::ofstream(games) << kMarkedGame << "\n[Event \"Second\"]\n\n1. d4 *\n";
    QString shown;
    ModalWatch watch([&shown](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) shown = box->text();
      modal->close();
    });
    QVERIFY2(f->Start({games}), qPrintable(shown));
    MainWindow& w = *f->window;
    QCOMPARE(w.plainTextView_->Line(4), std::string("$+b+*O*+*%"));
    QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position: [lesson]"));
  }

 private:
  void Start() {
    f = std::make_unique<MainWindowFixture>();
    QVERIFY(f->StartWithMerida());
  }

  std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(GamePasteTest)
#include "game_paste_test.moc"

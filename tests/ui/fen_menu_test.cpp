// Widget tests of the plain-text view's FEN and picture commands.
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>

#include "command_message.h"
#include "main_window_fixture.h"
#include "modal_watch.h"

namespace {

constexpr const char* kStartPlacementText = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

}  // namespace

class FenMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f = std::make_unique<MainWindowFixture>();
    QVERIFY(f->StartWithMerida());
  }
  void cleanup() { f.reset(); }

  void copiesTheStartingPositionAsFen() {
    RunMenuCommand(*f->window, "Copy position as FEN");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  }

  void pastesAFenPositionInTheCurrentFrame() {
    MainWindow& w = *f->window;
    QGuiApplication::clipboard()->setText("  [FEN \"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1\"]  ");
    RunMenuCommand(w, "Paste FEN position");
    QCOMPARE(w.plainTextView_->Line(1), std::string("$*+*+l+*+%"));
    QCOMPARE(w.plainTextView_->Line(8), std::string("$R*+*K*+r%"));
    QCOMPARE(w.plainTextView_->Line(9), std::string("/(((((((()"));
    QCOMPARE(w.chessFontView_->Lines(), w.plainTextView_->Lines());
  }

  void aBadFenIsRefusedAndChangesNothing() {
    MainWindow& w = *f->window;
    const std::vector<std::string> before = w.plainTextView_->Lines();
    QGuiApplication::clipboard()->setText("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX");
    const QString message = MessageOf(w, "Paste FEN position");
    QVERIFY2(message.startsWith("Error: Rank 1"), qPrintable(message));
    QCOMPARE(w.plainTextView_->Lines(), before);
  }

  void anOverlongPasteIsRefusedUnparsed() {
    MainWindow& w = *f->window;
    const std::vector<std::string> before = w.plainTextView_->Lines();
    QGuiApplication::clipboard()->setText(QString(kStartPlacementText) + QString(5000, ' ') + "w - - 0 1");
    const QString message = MessageOf(w, "Paste FEN position");
    QVERIFY2(message.endsWith(": line 1 is longer than 4096 bytes"), qPrintable(message));
    QCOMPARE(w.plainTextView_->Lines(), before);
  }

  void aSquareWithoutAGlyphCannotBecomeFen() {
    MainWindow& w = *f->window;
    w.plainTextView_->SetLine(5, "$*+*+x+*+%");  // typed into rank 4
    QGuiApplication::clipboard()->setText("unchanged");
    const QString message = MessageOf(w, "Copy position as FEN");
    QCOMPARE(message, QString("Error: E4 holds a character that is no piece glyph"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("unchanged"));
  }

  // With the font's coordinates, the copy is the chess-font view as shown, without the
  // text box's one-pixel edge.
  void copiesTheChessFontViewAsShown() {
    MainWindow& w = *f->window;
    w.State().settings.NotationBoxes = false;
    QGuiApplication::clipboard()->setText("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b");
    RunMenuCommand(w, "Paste FEN position");
    RunMenuCommand(w, "Copy diagram as image");
    const QImage image = QGuiApplication::clipboard()->image();
    const QImage view = w.chessFontView_->grab().toImage();
    const int edge = qRound(view.devicePixelRatio());
    QCOMPARE(image.size(), view.size() - 2 * QSize(edge, edge));
    QCOMPARE(image.convertToFormat(view.format()),
             view.copy(edge, edge, view.width() - 2 * edge, view.height() - 2 * edge));
  }

 private:
  std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(FenMenuTest)
#include "fen_menu_test.moc"

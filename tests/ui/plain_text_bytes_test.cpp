// Widget tests: every byte on a square survives the plain-text view, the clicks and a save.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QtTest>

#include "board/board_text.h"
#include "files/board_file.h"
#include "main_window_fixture.h"

namespace {

constexpr const char* kFace = "Chess Merida";

std::string BoardFileBytes(const std::vector<std::string>& lines) {
  std::string bytes = std::string(kFace) + "\r\n";
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Where a square stands in the lines: line 9 - rank, character file.
char& SquareIn(std::vector<std::string>& lines, const char* square) {
  return lines[static_cast<std::size_t>(9 - (square[1] - '0'))][static_cast<std::size_t>(square[0] - 'A' + 1)];
}

struct Started {
  Started() {
    ok = f.StartWithMerida();
  }
  MainWindowFixture f;
  bool ok = false;
};

}  // namespace

class PlainTextBytesTest : public QObject {
  Q_OBJECT

 private slots:
  // A board file carries every byte but CR (a line end) and Ctrl-Z (the end of the
  // file) on a square: it opens with ten lines, a move elsewhere acts on the right
  // squares, and the save gives the same bytes back but for the move.
  void everyByteABoardFileCanHoldOpensEditsAndSavesExactly() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    const std::vector<std::string> start = w.plainTextView_->Lines();
    QCOMPARE(start.size(), std::size_t{10});
    const std::string in = s.f.Path("in.brd");
    const std::string out = s.f.Path("out.brd");
    for (int code = 0; code < 256; ++code) {
      if (code == '\r' || code == 0x1A) continue;
      const char byte = static_cast<char>(code);
      std::vector<std::string> lines = start;
      SquareIn(lines, "A8") = byte;
      SquareIn(lines, "H1") = byte;
      SquareIn(lines, "E5") = byte;
      s.f.WriteFile(in, BoardFileBytes(lines));
      QVERIFY(LoadBoardFile(w.State(), in).ok());
      w.ShowState();
      QCOMPARE(w.plainTextView_->LineCount(), 10);
      QCOMPARE(w.plainTextView_->Lines(), lines);
      QCOMPARE(w.chessFontView_->Lines(), lines);
      QCOMPARE(SquareAt(w.State().board, {1, 8}), byte);
      QCOMPARE(SquareAt(w.State().board, {8, 1}), byte);

      Click(w, Qt::LeftButton, "D2");
      Click(w, Qt::RightButton, "D4");
      SquareIn(lines, "D2") = '+';
      SquareIn(lines, "D4") = 'P';
      QCOMPARE(w.plainTextView_->Lines(), lines);
      QCOMPARE(w.chessFontView_->Lines(), lines);
      QVERIFY(WriteBoardFile(w.State(), out).ok());
      QCOMPARE(s.f.ReadFile(out), BoardFileBytes(lines));
    }
  }

  // CR and Ctrl-Z reach a square only from the program or the user, and the view keeps
  // them as any other byte; each control byte shows as its stand-in character.
  void controlBytesShowAsStandInsAndKeepTheLines() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    for (int code : {0x00, 0x0A, 0x0D, 0x1A, 0x1F, 0x7F}) {
      const char byte = static_cast<char>(code);
      {
        const SyncGuardScope guard(w.State().board);
        PutSquareGlyph(w.State().board, {3, 6}, byte);
      }
      QCOMPARE(w.plainTextView_->LineCount(), 10);
      QCOMPARE(SquareAt(w.State().board, {3, 6}), byte);
      QCOMPARE(w.chessFontView_->Lines(), w.plainTextView_->Lines());
      const QString shown = w.plainTextView_->document()->findBlockByNumber(3).text();
      QCOMPARE(shown.size(), 10);
      QCOMPARE(shown[3], QChar(static_cast<char16_t>(code == 0x7F ? 0x2421 : 0x2400 + code)));
      QVERIFY(WriteBoardFile(w.State(), s.f.Path("out.brd")).ok());
      QCOMPARE(s.f.ReadFile(s.f.Path("out.brd")).substr(std::string(kFace).size() + 2 + 12 * 3 + 3, 1),
               std::string(1, byte));
    }
  }

  // A stand-in typed over a square puts its byte there; pasted control characters come
  // in as stand-ins, and the line breaks of a paste still split lines.
  void typedAndPastedStandInsMapToTheirBytes() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    QTextCursor cursor(w.plainTextView_->document()->findBlockByNumber(4));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    w.plainTextView_->setTextCursor(cursor);
    w.plainTextView_->setFocus();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x240A)));
    QApplication::sendEvent(w.plainTextView_, &typed);
    QCOMPARE(SquareAt(w.State().board, {2, 5}), '\n');
    QCOMPARE(w.plainTextView_->LineCount(), 10);
    QCOMPARE(w.chessFontView_->Line(4)[2], '\n');

    cursor = QTextCursor(w.plainTextView_->document()->findBlockByNumber(4));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    w.plainTextView_->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText("\t");
    w.plainTextView_->paste();
    QCOMPARE(w.plainTextView_->document()->findBlockByNumber(4).text()[3], QChar(0x2409));
    QCOMPARE(SquareAt(w.State().board, {3, 5}), '\t');

    QGuiApplication::clipboard()->setText("a\r\nb");
    w.plainTextView_->paste();
    QCOMPARE(w.plainTextView_->LineCount(), 11);
  }
};

QTEST_MAIN(PlainTextBytesTest)
#include "plain_text_bytes_test.moc"

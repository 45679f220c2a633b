// Widget tests: the plain-text view holds its lines to their bound, on typing and pasting.
#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QtTest>

#include "main_window_fixture.h"
#include "platform/message_beep.h"
#include "ui/line_bounds.h"

namespace {

struct Started {
  Started() {
    ok = f.StartWithMerida();
  }
  MainWindowFixture f;
  bool ok = false;
};

bool Beeped() {
  const std::vector<std::uint32_t> beeps = RecentBeeps();
  return std::find(beeps.begin(), beeps.end(), kBeepHand) != beeps.end();
}

}  // namespace

class PlainTextBoundsTest : public QObject {
  Q_OBJECT

 private slots:
  void anInsertionIsCutToTheBound_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("otherLines");
    QTest::addColumn<QString>("fitted");
    QTest::addColumn<bool>("cut");
    const LineBounds b;
    const QString full(b.maxLineLength, 'x');
    QTest::newRow("a character that fits") << "a" << 9 << 1 << 9 << "a" << false;
    QTest::newRow("a character into a full line") << "a" << 200 << 55 << 9 << "" << true;
    QTest::newRow("a long line between text") << QString(100000, 'y') << 5 << 5 << 9
                                              << QString(245, 'y') << true;
    QTest::newRow("each line of a paste on its own")
        << full + "z\n" + full + "z\n" + full + "z" << 10 << 10 << 0
        << QString(245, 'x') + "\n" + full + "\n" + QString(245, 'x') << true;
    QTest::newRow("lines beyond the count") << "1\n2\n3\n4" << 0 << 0 << b.maxLines - 2 << "1\n2"
                                            << true;
    QTest::newRow("the last line that fits") << "1\n2" << 0 << 0 << b.maxLines - 2 << "1\n2"
                                             << false;
    QTest::newRow("a line already too long takes nothing") << "q" << 300 << 0 << 0 << "" << true;
  }
  void anInsertionIsCutToTheBound() {
    QFETCH(QString, text);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, otherLines);
    QFETCH(QString, fitted);
    QFETCH(bool, cut);
    QCOMPARE(FitInsertion(text, {before, after, otherLines}), cut);
    QCOMPARE(text, fitted);
  }

  // Typed beyond 255 characters a line, a key does nothing but beep; a paste is cut at
  // the line's bound and at the board file's line count, with a beep, however long it is.
  void typingAndPastingKeepToTheBound() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    PlainTextView& view = *w.plainTextView_;
    view.setFocus();
    const std::string board = view.Line(3);
    QTextCursor cursor(view.document()->findBlockByNumber(3));
    cursor.movePosition(QTextCursor::EndOfBlock);
    view.setTextCursor(cursor);
    ClearRecentBeeps();
    QTest::keyClicks(&view, QString(245, 'a'));
    QCOMPARE(view.Line(3), board + std::string(245, 'a'));
    QVERIFY(!Beeped());
    QTest::keyClicks(&view, "bc");
    QCOMPARE(view.Line(3), board + std::string(245, 'a'));
    QVERIFY(Beeped());

    // Ten megabytes as one line, pasted at the start of line 5.
    ClearRecentBeeps();
    const std::string line5 = view.Line(5);
    cursor = QTextCursor(view.document()->findBlockByNumber(5));
    view.setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(QString(10'000'000, 'p'));
    view.paste();
    QCOMPARE(view.Line(5), std::string(255 - line5.size(), 'p') + line5);
    QVERIFY(Beeped());
    QCOMPARE(view.LineCount(), 10);

    // Two thousand lines: the view holds a board file's thousand.
    ClearRecentBeeps();
    QString many;
    for (int i = 0; i < 2000; ++i) many += QString::number(i) + '\n';
    QGuiApplication::clipboard()->setText(many);
    view.moveCursor(QTextCursor::End);
    view.paste();
    QCOMPARE(view.LineCount(), 1000);
    QVERIFY(Beeped());
    for (int i = 0; i < view.LineCount(); ++i) QVERIFY(view.Line(i).size() <= 255);
  }
};

QTEST_MAIN(PlainTextBoundsTest)
#include "plain_text_bounds_test.moc"

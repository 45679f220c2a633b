// Widget tests of the chess-font view's drawing.
#include <QImage>
#include <QtTest>

#include "ui/chess_font_view.h"

// Each character of the board text is drawn inside its own 32 x 32 cell from (2, 2):
// the cell the pointer geometry maps to that square.
class ChessFontViewTest : public QObject {
  Q_OBJECT

 private slots:
  void drawsEachCharacterInsideItsCell_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("A8") << 1 << 1;
    QTest::newRow("E2") << 7 << 5;
    QTest::newRow("H1") << 8 << 8;
    QTest::newRow("bottom-right corner") << 9 << 9;
  }
  void drawsEachCharacterInsideItsCell() {
    QFETCH(int, row);
    QFETCH(int, column);
    ChessFontView view;
    view.resize(325, 325);
    view.SetFontFace("DejaVu Sans Mono");
    view.SetFontPoints(24);
    view.SetBold(false);
    view.SetTextColour(Qt::black);
    view.SetBackground(Qt::white);
    view.SetCellGrid(true);
    std::vector<std::string> lines(10, std::string(10, ' '));
    lines[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = 'M';
    view.SetLines(lines);

    const QImage image = view.grab().toImage();
    const QRect cell(2 + 32 * column, 2 + 32 * row, 32, 32);
    int inside = 0;
    for (int y = 2; y < 323; ++y) {
      for (int x = 2; x < 323; ++x) {
        if (qGray(image.pixel(x, y)) > 128) continue;
        QVERIFY2(cell.contains(x, y), qPrintable(QString("ink at %1,%2 outside the cell").arg(x).arg(y)));
        ++inside;
      }
    }
    QVERIFY(inside > 20);
  }

  void paintsInTheBoardColours() {
    ChessFontView view;
    view.resize(325, 325);
    view.SetBackground(QColor(10, 200, 30));
    view.setEnabled(false);  // disabled as the window has it, yet not greyed
    const QImage image = view.grab().toImage();
    QCOMPARE(QColor(image.pixel(160, 160)), QColor(10, 200, 30));
  }
};

QTEST_MAIN(ChessFontViewTest)
#include "chess_font_view_test.moc"

// Widget tests of the chess-font view's drawing.
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtTest>
#include <cmath>

#include "base/cp1252.h"
#include "ui/chess_font_view.h"

namespace {

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How much ink a 32 x 32 cell holds, pixel by pixel (black on white).
QList<double> CellInk(const QImage& image, int left, int top) {
  QList<double> ink;
  for (int y = top; y < top + 32; ++y) {
    for (int x = left; x < left + 32; ++x) ink << 1.0 - qGray(image.pixel(x, y)) / 255.0;
  }
  return ink;
}

double Difference(const QList<double>& a, const QList<double>& b) {
  double sum = 0;
  for (qsizetype i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

}  // namespace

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

  // A Mac Roman build installed by hand, never repaired: the single-line frame still
  // shows all eight file letters, each the glyph its repaired copy maps the byte to.
  void drawsEveryFileLetterOfAnUnrepairedBuild() {
    const QString fonts = qEnvironmentVariable("VELMORAN_TEST_FONTS");
    if (fonts.isEmpty()) QSKIP("VELMORAN_TEST_FONTS is unset: this test needs real chess fonts");
    const QString shipped = fonts + "/as-shipped/MERIFONT.TTF";
    if (!QFile::exists(shipped)) QSKIP("no as-shipped/MERIFONT.TTF (./scripts/install-fonts --as-shipped)");
    const int id = QFontDatabase::addApplicationFont(shipped);
    QVERIFY(id >= 0);

    ChessFontView view;
    view.resize(325, 40);
    view.SetFontFace(QFontDatabase::applicationFontFamilies(id).value(0));
    view.SetFontPoints(24);
    view.SetBold(false);
    view.SetTextColour(Qt::black);
    view.SetBackground(Qt::white);
    view.SetCellGrid(true);
    std::string letters;
    for (int byte = 0xC8; byte <= 0xCF; ++byte) letters += static_cast<char>(byte);
    view.SetLines({letters});
    const QImage shown = view.grab().toImage();

    // Each letter's outline from the repaired copy, in a cell of its own.
    const QRawFont repaired(ReadFile(fonts + "/MERIFONT.TTF"), 32);
    QVERIFY(repaired.isValid());
    QList<QList<double>> expected;
    for (unsigned char byte = 0xC8; byte <= 0xCF; ++byte) {
      const QList<quint32> glyph = repaired.glyphIndexesForString(QString(QChar(Cp1252ToUnicode(byte))));
      QImage cell(32, 32, QImage::Format_RGB32);
      cell.fill(Qt::white);
      QPainter painter(&cell);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.fillPath(repaired.pathForGlyph(glyph.value(0)).translated(0, repaired.ascent()), Qt::black);
      painter.end();
      expected << CellInk(cell, 0, 0);
    }
    for (int file = 0; file < 8; ++file) {
      const QList<double> cell = CellInk(shown, 2 + 32 * file, 2);
      int nearest = -1;
      double best = 2;
      for (int other = 0; other < 8; ++other) {
        const double difference = Difference(cell, expected[other]);
        if (difference < best) {
          best = difference;
          nearest = other;
        }
      }
      QCOMPARE(nearest, file);
      QVERIFY2(best < 0.05, qPrintable(QString("file %1 differs by %2").arg(file).arg(best)));
    }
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

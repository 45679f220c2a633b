// Arrows and marked squares in the converter's pictures: where their pixels fall, and
// one titled element each in SVG.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "convert_test_support.h"
#include "platform/process_threads.h"

namespace {

constexpr int kCell = 40;
constexpr const char* kEmptyBoard = "8/8/8/8/8/8/8/8 w - - 0 1";

// The centre of a square's cell in the framed board, file a in column 1, rank 8 in row 1.
QPointF Centre(int file, int rank) { return {(file + 0.5) * kCell, (9 - rank + 0.5) * kCell}; }

bool Differs(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
             std::abs(qBlue(a) - qBlue(b)) >
         12;
}

// How far a point is from the segment between two points.
double DistanceToSegment(QPointF point, QPointF from, QPointF to) {
  const QPointF along = to - from;
  const double length2 = QPointF::dotProduct(along, along);
  const double t = std::clamp(QPointF::dotProduct(point - from, along) / length2, 0.0, 1.0);
  return QLineF(point, from + along * t).length();
}

// The pixels an arrow changed, and those of them farther from the line between its
// squares' centres than half its head's width.
struct ArrowPixels {
  int changed = 0;
  int far = 0;
};
ArrowPixels PixelsAlong(const QImage& plain, const QImage& arrowed, QPointF from, QPointF to) {
  ArrowPixels pixels;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (!Differs(plain.pixel(x, y), arrowed.pixel(x, y))) continue;
      ++pixels.changed;
      if (DistanceToSegment(QPointF(x + 0.5, y + 0.5), from, to) > 0.3 * kCell + 1.5) ++pixels.far;
    }
  }
  return pixels;
}

class AnnotationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts = TestFontFolder();
    if (fonts.empty()) GTEST_SKIP() << kNoTestFonts;
    ASSERT_TRUE(folder.isValid());
  }
  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  // An empty board in Chess Merida, 40 pixels a square, and what the extra options add.
  QImage Picture(const std::string& name, std::vector<std::string> extra,
                 const std::string& fen = kEmptyBoard) {
    std::vector<std::string> arguments = {"--font-dir", Path("no-fonts"), "--font-file",
                                          fonts + "/MERIFONT.TTF", "--square",
                                          std::to_string(kCell), "--fen", fen, "-o", Path(name)};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const ConvertRun run = RunConverter(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return QImage(QString::fromStdString(Path(name)));
  }

  std::string fonts;
  QTemporaryDir folder;
};

TEST_F(AnnotationTest, AnArrowsPixelsLieOnTheLineBetweenItsSquaresCentres) {
  const QImage plain = Picture("plain.png", {});
  const QImage arrowed = Picture("arrow.png", {"--arrow", "b1g6:#c00000"});
  ASSERT_EQ(plain.size(), arrowed.size());
  const QPointF from = Centre(2, 1);
  const QPointF to = Centre(7, 6);

  // Nothing is painted farther from the line than half the head's width.
  const ArrowPixels pixels = PixelsAlong(plain, arrowed, from, to);
  const int changed = pixels.changed;
  const int far = pixels.far;
  EXPECT_EQ(far, 0);
  EXPECT_GT(changed, 5 * kCell * kCell / 10);  // a shaft a fifth of a cell wide, 7 cells long

  // The whole way along, the line is red, and lets the ground through: on white it is
  // lighter than its colour.
  for (double t = 0.02; t < 0.98; t += 0.04) {
    const QPointF at = from + (to - from) * t;
    const QRgb pixel = arrowed.pixel(at.toPoint());
    EXPECT_GT(qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)), 60) << t;
  }
  const QRgb onWhite = arrowed.pixel((from + (to - from) * 0.06).toPoint());  // in b1
  EXPECT_GT(qGreen(onWhite), 40);
  EXPECT_LT(qGreen(onWhite), 200);
}

// Seen from Black's side the arrow turns with the board: b1 is near the top right and
// g6 in the lower left, and nothing is painted off the line between them.
TEST_F(AnnotationTest, AnArrowTurnsWithTheBoardSeenFromBlacksSide) {
  const QImage plain = Picture("flipped.png", {"--flip"});
  const QImage arrowed = Picture("flipped-arrow.png", {"--flip", "--arrow", "b1g6:#c00000"});
  ASSERT_EQ(plain.size(), arrowed.size());
  auto turned = [](int file, int rank) { return QPointF((9 - file + 0.5) * kCell, (rank + 0.5) * kCell); };
  const QPointF from = turned(2, 1);
  const QPointF to = turned(7, 6);
  const ArrowPixels pixels = PixelsAlong(plain, arrowed, from, to);
  const int changed = pixels.changed;
  const int far = pixels.far;
  EXPECT_EQ(far, 0);
  EXPECT_GT(changed, 5 * kCell * kCell / 10);
  const QRgb middle = arrowed.pixel(((from + to) / 2).toPoint());
  EXPECT_GT(qRed(middle) - std::max(qGreen(middle), qBlue(middle)), 60);
}

// The painter shares large fills out to the toolkit's pool of threads, which would wait
// half a minute for more work; the run ends them.
TEST_F(AnnotationTest, ARunThatDrewAnArrowLeavesNoneOfTheToolkitsThreads) {
  Picture("long-arrow.png", {"--square", "64", "--arrow", "a1h8:#c00000", "--mark", "c6"});
  EXPECT_EQ(CountThreadsNamed("Thread (pooled)"), 0);
}

TEST_F(AnnotationTest, AMarkColoursTheEdgeOfItsOwnSquareOnly) {
  const QImage plain = Picture("plain.png", {});
  const QImage marked = Picture("mark.png", {"--mark", "d4:#0000ff"});
  const QRect d4(4 * kCell, 5 * kCell, kCell, kCell);
  int outside = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (Differs(plain.pixel(x, y), marked.pixel(x, y)) && !d4.contains(x, y)) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
  // A ring along the inside of the square's edges; the middle keeps its glyph.
  for (const QPoint& edge : {QPoint(d4.left() + 1, d4.center().y()),
                             QPoint(d4.right() - 1, d4.center().y()),
                             QPoint(d4.center().x(), d4.top() + 1),
                             QPoint(d4.center().x(), d4.bottom() - 1)}) {
    const QRgb pixel = marked.pixel(edge);
    EXPECT_GT(qBlue(pixel) - std::max(qRed(pixel), qGreen(pixel)), 100)
        << edge.x() << "," << edge.y();
  }
  EXPECT_EQ(marked.pixel(d4.center()), plain.pixel(d4.center()));
}

TEST_F(AnnotationTest, AFenRemarkDrawsWhatTheOptionsDraw) {
  // R and G in a remark are the colours of --arrow ...:#D02020 and --mark ...:#158C2A.
  const QImage fromOptions =
      Picture("options.png", {"--arrow", "e2e4:#D02020", "--mark", "d4:#158C2A"});
  const QImage fromRemark =
      Picture("remark.png", {}, std::string(kEmptyBoard) + " ; [%cal Re2e4] [%csl Gd4]");
  EXPECT_EQ(fromOptions, fromRemark);
  // Options and remark add up.
  const QImage both = Picture("both.png", {"--arrow", "e2e4:#D02020"},
                              std::string(kEmptyBoard) + " ; [%csl Gd4]");
  EXPECT_EQ(both, fromOptions);
}

TEST_F(AnnotationTest, SvgHasOneTitledElementForEachArrowAndMark) {
  const std::vector<std::string> arguments = {
      "--font-dir", Path("no-fonts"), "--font-file", fonts + "/MERIFONT.TTF",
      "--fen", std::string(kStartFen) + " w - - 0 1 ; Key move [%cal Rd7d5] [%csl Yh1,Bd4]",
      "--arrow", "e2e4", "--mark", "d4:#00a000", "-o", Path("a.svg")};
  const ConvertRun run = RunConverter(arguments);
  ASSERT_EQ(run.status, 0) << run.err;

  std::vector<std::string> arrows;
  std::vector<std::string> marks;
  QXmlStreamReader xml(QByteArray::fromStdString(ReadBytes(Path("a.svg"))));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QString cls = xml.attributes().value("class").toString();
    if (cls != "arrow" && cls != "mark") continue;
    EXPECT_EQ(xml.name(), QStringLiteral("path"));
    EXPECT_FALSE(xml.attributes().value("d").isEmpty());
    ASSERT_TRUE(xml.readNextStartElement());
    ASSERT_EQ(xml.name(), QStringLiteral("title"));
    (cls == "arrow" ? arrows : marks).push_back(xml.readElementText().toStdString());
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(arrows, (std::vector<std::string>{"Arrow e2\u2013e4", "Arrow d7\u2013d5"}));
  EXPECT_EQ(marks, (std::vector<std::string>{"Marked d4", "Marked h1", "Marked d4"}));
}

TEST_F(AnnotationTest, AMalformedRemarkFailsItsPositionOnly) {
  WriteBytes(Path("lesson.fen"), std::string(kEmptyBoard) + " ; [%cal Xe2e4]\n" + kEmptyBoard +
                                     " ; [%cal Ge2e4]\n");
  const ConvertRun run = RunConverter({"--font-dir", Path("no-fonts"), "--font-file",
                                       fonts + "/MERIFONT.TTF", "--to", "png", Path("lesson.fen")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velmoran-convert: " + Path("lesson.fen") +
                         ":1: [%cal Xe2e4]: 'X' is not a colour (G, R, Y or B)\n" +
                         "velmoran-convert: " + Path("lesson.fen") + ":2: warning: White has no king\n" +
                         "velmoran-convert: " + Path("lesson.fen") + ":2: warning: Black has no king\n");
  EXPECT_FALSE(Exists(Path("lesson-1.png")));
  EXPECT_TRUE(Exists(Path("lesson-2.png")));
}

}  // namespace

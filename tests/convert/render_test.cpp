// Pictures drawn with real chess fonts, in both layouts the fonts come in: each cell of
// the picture must show the glyph of its character, drawn alone the way the editor's
// chess-font view draws text in the installed (repaired) font, and the SVG must hold
// the same outlines. A Mac Roman build as shipped must give the same picture.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/glyphs.h"
#include "convert_image_support.h"
#include "convert_test_support.h"
#include "base/cp1252.h"
#include "render/chess_font.h"
#include "render/diagram.h"

namespace {

struct FontRow {
  const char* name;
  const char* file;
  const char* folder;  // below the test fonts: "as-shipped" holds the builds unrepaired
};

void PrintTo(const FontRow& row, std::ostream* out) {
  *out << row.folder << "/" << row.file;
}

const FontRow kFonts[] = {{"MacRomanAsShipped", "MERIFONT.TTF", "as-shipped"},
                          {"MacRomanRepaired", "MERIFONT.TTF", "."},
                          {"Windows1252", "LUCEFONT.TTF", "."}};

constexpr int kCell = 40;
const QColor kInk(0x20, 0x30, 0x90);
const QColor kGround(0xF0, 0xE8, 0xC0);

// The character drawn alone in a cell, as the chess-font view draws a character: the
// font at the cell's pixel size, the text's top at the cell's top. Unhinted, as the
// converter draws the outlines as designed (the same in PNG and SVG); hinting would
// move edges by up to a pixel.
std::vector<double> GlyphAlone(const QString& family, char byte) {
  QImage image(kCell, kCell, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(family);
  font.setPixelSize(kCell);
  font.setStyleStrategy(QFont::PreferAntialias);
  font.setHintingPreference(QFont::PreferNoHinting);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(byte));
  painter.drawText(QRectF(0, 0, kCell, kCell), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                   QString(QChar(static_cast<char16_t>(c))));
  painter.end();
  return CellCoverage(image, 0, 0, kCell, Qt::black, Qt::white);
}

class RenderTest : public ::testing::TestWithParam<FontRow> {
 protected:
  void SetUp() override {
    fonts = TestFontFolder();
    if (fonts.empty()) {
      GTEST_SKIP() << kNoTestFonts;
    }
    ASSERT_TRUE(folder.isValid());
    fontDir = fonts + "/" + GetParam().folder;
    if (!Exists(fontDir + "/" + GetParam().file)) {
      GTEST_SKIP() << "no " << GetParam().file << " in " << fontDir
                   << " (scripts/test installs the builds as shipped there)";
    }
    const int id =
        QFontDatabase::addApplicationFont(QString::fromStdString(fonts + "/" + GetParam().file));
    ASSERT_GE(id, 0) << GetParam().file;
    family = QFontDatabase::applicationFontFamilies(id).value(0);
    BuildGlyphTables(single, false);
  }

  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }

  // Converts a position with the font found by its catalogue file name, as the editor
  // finds fonts, single lines and the font's coordinates, in the test's colours.
  ConvertRun Convert(const std::string& fen, const std::string& output) {
    return RunConverter({"--font-dir", fontDir, "--font", GetParam().file, "--fen", fen, "--square",
                         std::to_string(kCell), "--single-lines", "--coordinates", "font",
                         "--foreground", kInk.name().toStdString(), "--background",
                         kGround.name().toStdString(), "-o", output});
  }

  std::string fonts;
  std::string fontDir;
  QString family;
  GlyphTables single;
  QTemporaryDir folder;
};

TEST_P(RenderTest, EveryCellOfThePngShowsItsGlyph) {
  for (const char* fen : {kStartFen, kEveryPieceFen}) {
    const ConvertRun run = Convert(fen, Path("board.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(QString::fromStdString(Path("board.png")));
    ASSERT_EQ(image.size(), QSize(10 * kCell, 10 * kCell));

    // Every square glyph and every frame glyph of the line style is a candidate; each
    // cell must be nearest to the one its character stands for.
    std::map<char, std::vector<double>> alone;
    for (const GlyphEntry& entry : single.glyphs)
      alone[entry.Glyph] = GlyphAlone(family, entry.Glyph);
    for (char border : single.borders) alone[border] = GlyphAlone(family, border);

    Position position;
    ASSERT_TRUE(ParseFen(fen, position).ok());
    const std::vector<std::string> lines = FramedBoardText(
        single,
        [] {
          Settings settings;
          settings.NotationBoxes = false;
          return settings;
        }(),
        position);
    int blankFrame = 0;
    for (int row = 0; row < 10; ++row) {
      for (int column = 0; column < 10; ++column) {
        const char expected =
            lines[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        const std::vector<double> cell =
            CellCoverage(image, column * kCell, row * kCell, kCell, kInk, kGround);
        char nearest = 0;
        double best = 2;
        for (const auto& [glyph, coverage] : alone) {
          const double difference = MeanAbsoluteDifference(cell, coverage);
          if (difference < best) {
            best = difference;
            nearest = glyph;
          }
        }
        EXPECT_EQ(nearest, expected) << fen << " row " << row << " column " << column;
        EXPECT_LT(best, 0.03) << fen << " row " << row << " column " << column;
        if ((row == 0 || row == 9 || column == 0 || column == 9) && Mean(alone[expected]) < 0.001)
          ++blankFrame;
        // The centre of the cell has the glyph's ink, or its ground.
        const double centre = Coverage(
            image.pixel(column * kCell + kCell / 2, row * kCell + kCell / 2), kInk, kGround);
        EXPECT_NEAR(centre,
                    alone[expected][static_cast<std::size_t>(kCell / 2 * kCell + kCell / 2)], 0.35)
            << fen << " row " << row << " column " << column;
      }
    }
    // The frame glyphs have ink, so the cells above did not match blank against blank:
    // the file letter C of the Mac Roman builds, which their maps leave out, is there.
    EXPECT_EQ(blankFrame, 0) << fen;
  }
}

// Path data as the converter writes it: relative m, l, h, v, c, q and z, a command
// letter standing for as many groups of numbers as follow it.
QPainterPath ParsePathData(const QString& data) {
  QPainterPath path;
  QList<double> numbers;
  QPointF current;
  QPointF start;
  QChar command;
  auto take = [&](int count) {
    if (numbers.size() < count) return false;
    return true;
  };
  auto run = [&] {
    auto at = [&](int i) { return current + QPointF(numbers[i], numbers[i + 1]); };
    for (bool first = true; first || !numbers.isEmpty(); first = false) {
      if (command == 'z') {
        path.closeSubpath();
        current = start;
        numbers.clear();
        return;
      }
      if (command == 'm' && take(2)) {
        current = start = at(0);
        path.moveTo(current);
        numbers.remove(0, 2);
        command = 'l';  // numbers after a move draw lines
      } else if (command == 'l' && take(2)) {
        current = at(0);
        path.lineTo(current);
        numbers.remove(0, 2);
      } else if (command == 'h' && take(1)) {
        current += QPointF(numbers[0], 0);
        path.lineTo(current);
        numbers.remove(0, 1);
      } else if (command == 'v' && take(1)) {
        current += QPointF(0, numbers[0]);
        path.lineTo(current);
        numbers.remove(0, 1);
      } else if (command == 'q' && take(4)) {
        const QPointF control = at(0);
        const QPointF to = at(2);
        path.quadTo(control, to);
        current = to;
        numbers.remove(0, 4);
      } else if (command == 'c' && take(6)) {
        const QPointF c1 = at(0);
        const QPointF c2 = at(2);
        const QPointF to = at(4);
        path.cubicTo(c1, c2, to);
        current = to;
        numbers.remove(0, 6);
      } else {
        ADD_FAILURE() << "path data: " << command.toLatin1() << " with " << numbers.size()
                      << " numbers";
        numbers.clear();
      }
    }
  };
  QString number;
  for (const QChar c : data + ' ') {
    if (c.isDigit() || c == '.' || (c == '-' && number.isEmpty())) {
      number += c;
      continue;
    }
    if (!number.isEmpty()) numbers.append(number.toDouble());
    number.clear();
    if (c == '-') {
      number += c;
    } else if (c.isLetter()) {
      if (!command.isNull()) run();
      command = c;
    }
  }
  if (!command.isNull()) run();
  return path;
}

// The SVG read as a renderer draws it: each <path> of <defs> by its id, a glyph's <g>
// as the parts it draws, and each cell's <use> filling those parts one by one, so that
// a hole written apart from the contour it cuts would show as ink.
TEST_P(RenderTest, SvgDefinesEachOutlineOnceAndTitlesEveryPiece) {
  ASSERT_EQ(Convert(kEveryPieceFen, Path("board.png")).status, 0);
  const ConvertRun run = Convert(kEveryPieceFen, Path("board.svg"));
  ASSERT_EQ(run.status, 0) << run.err;

  QXmlStreamReader svg(QString::fromStdString(ReadBytes(Path("board.svg"))));
  QImage drawn(10 * kCell, 10 * kCell, QImage::Format_RGB32);
  drawn.fill(kGround);
  QPainter painter(&drawn);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // By id, in pixels at the glyph's origin; the drawing is in 1/64 pixel.
  std::map<QString, std::vector<QPainterPath>> defined;
  const QTransform toPixels = QTransform::fromScale(1.0 / 64, 1.0 / 64);
  bool inDefs = false;
  QString glyphGroup;  // the glyph <g> of <defs> being read
  QString cellClass;   // the class of the group of cells being read
  bool inPiece = false;
  double baseline = 0;  // the cells' group moves them all down to the glyphs' baseline
  std::set<QString> cellGlyphs;
  std::multiset<std::string> pieceTitles;
  int pieces = 0;
  int uses = 0;
  while (!svg.atEnd()) {
    const QXmlStreamReader::TokenType token = svg.readNext();
    if (token == QXmlStreamReader::EndElement) {
      if (svg.name() == u"defs") inDefs = false;
      if (svg.name() == u"g") (inDefs ? glyphGroup : cellClass).clear();
      if (svg.name() == u"use") inPiece = false;
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = svg.attributes();
    const QString id = attributes.value("id").toString();
    if (svg.name() == u"svg") {
      EXPECT_EQ(attributes.value("width").toInt(), 10 * kCell);
      EXPECT_EQ(attributes.value("height").toInt(), 10 * kCell);
      EXPECT_EQ(attributes.value("viewBox"),
                QString("0 0 %1 %1").arg(10 * kCell * 64));
    } else if (svg.name() == u"defs") {
      inDefs = true;
    } else if (svg.name() == u"g" && inDefs) {
      ASSERT_FALSE(id.isEmpty());
      EXPECT_FALSE(defined.count(id)) << id.toStdString() << " defined twice";
      glyphGroup = id;
      defined[id];
    } else if (svg.name() == u"g" && attributes.hasAttribute("fill")) {
      EXPECT_EQ(attributes.value("fill").toString().toUpper(), kInk.name().toUpper());
      const QString moved = attributes.value("transform").toString();
      if (!moved.isEmpty()) {
        ASSERT_TRUE(moved.startsWith("translate(0 ") && moved.endsWith(')')) << moved.toStdString();
        baseline = moved.mid(12, moved.size() - 13).toDouble();
      }
    } else if (svg.name() == u"g") {
      cellClass = attributes.value("class").toString();
      EXPECT_FALSE(cellClass.isEmpty());
    } else if (svg.name() == u"path") {
      ASSERT_TRUE(inDefs);
      const QPainterPath outline = toPixels.map(ParsePathData(attributes.value("d").toString()));
      if (!glyphGroup.isEmpty()) {
        defined[glyphGroup].push_back(outline);
        continue;
      }
      ASSERT_FALSE(id.isEmpty());
      EXPECT_FALSE(defined.count(id)) << id.toStdString() << " defined twice";
      defined[id] = {outline};
    } else if (svg.name() == u"use") {
      // The SVG 1.1 form, which every reader takes; a plain SVG 2 href would blank the
      // board in Inkscape 1.2 and scour.
      EXPECT_FALSE(attributes.hasAttribute("href"));
      const QString href = attributes.value("http://www.w3.org/1999/xlink", "href").toString();
      ASSERT_TRUE(href.startsWith('#') && defined.count(href.mid(1))) << href.toStdString();
      const std::vector<QPainterPath> parts = defined[href.mid(1)];
      if (inDefs) {
        ASSERT_FALSE(glyphGroup.isEmpty());
        for (const QPainterPath& part : parts) defined[glyphGroup].push_back(part);
        continue;
      }
      ++uses;
      cellGlyphs.insert(href);
      for (const QPainterPath& part : parts) {
        painter.fillPath(part.translated(attributes.value("x").toDouble() / 64,
                                         (attributes.value("y").toDouble() + baseline) / 64),
                         kInk);
      }
      // A cell alone in its class carries the class itself.
      const QString cls = attributes.hasAttribute("class") ? attributes.value("class").toString() : cellClass;
      EXPECT_FALSE(cls.isEmpty()) << href.toStdString();
      inPiece = cls.startsWith("piece ");
      pieces += inPiece;
    } else if (svg.name() == u"title" && inPiece) {
      pieceTitles.insert(svg.readElementText().toStdString());
      inPiece = false;
    }
  }
  painter.end();
  ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();

  // One titled element for each piece of the position, named after it and its square;
  // far fewer glyphs than cells that draw them.
  Position position;
  ASSERT_TRUE(ParseFen(kEveryPieceFen, position).ok());
  std::multiset<std::string> expected;
  const char* kinds[] = {"king", "queen", "rook", "bishop", "knight", "pawn"};
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const PlacedPiece piece = position.At({file, rank});
      if (piece.kind == PieceKind::Blank) continue;
      expected.insert(std::string(piece.colour == PieceColour::White ? "White " : "Black ") +
                      kinds[static_cast<int>(piece.kind)] + " on " + SquareRef({file, rank}));
    }
  }
  EXPECT_EQ(pieces, 24);
  EXPECT_EQ(pieceTitles, expected);
  EXPECT_LT(cellGlyphs.size() * 2, static_cast<std::size_t>(uses));

  // The outlines placed are the picture's glyphs.
  const QImage png(QString::fromStdString(Path("board.png")));
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      const double difference = MeanAbsoluteDifference(
          CellCoverage(drawn, column * kCell, row * kCell, kCell, kInk, kGround),
          CellCoverage(png, column * kCell, row * kCell, kCell, kInk, kGround));
      EXPECT_LT(difference, 0.01) << "row " << row << " column " << column;
    }
  }
}

// The PNG file holds exactly the pixels of the picture drawn glyph by glyph with
// QPainter, whatever colours make it greyscale or a palette, and whether the cells
// are copied (small squares) or the whole picture is drawn (large ones).
TEST_P(RenderTest, PngHasThePixelsOfThePictureDrawnGlyphByGlyph) {
  ChessFont font;
  ASSERT_TRUE(ChessFont::Load(fonts + "/" + GetParam().file, font).ok());
  Position position;
  ASSERT_TRUE(ParseFen(kEveryPieceFen, position).ok());
  Settings settings;
  settings.NotationBoxes = false;
  const std::vector<std::string> lines = FramedBoardText(single, settings, position);
  struct Row {
    int square;
    QColor ink;
    QColor ground;
    int colourType;  // as the file's header gives it, or -1 for whichever fits
  };
  // Black on white is grey; the antialiased blends of two colours may number more
  // than a palette holds, where two glyphs' edges meet.
  const Row rows[] = {
      {kCell, kInk, kGround, -1}, {kCell, Qt::black, Qt::white, 0}, {300, kInk, kGround, -1}};
  for (const Row& row : rows) {
    const ConvertRun run =
        RunConverter({"--font-dir", fonts, "--font", GetParam().file, "--fen", kEveryPieceFen,
                      "--square", std::to_string(row.square), "--single-lines", "--coordinates",
                      "font", "--foreground", row.ink.name().toStdString(), "--background",
                      row.ground.name().toStdString(), "-o", Path("board.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = ReadBytes(Path("board.png"));
    ASSERT_GT(bytes.size(), 26u);
    if (row.colourType >= 0) {
      EXPECT_EQ(bytes[25], static_cast<char>(row.colourType)) << row.square;
    }

    font.SetCellSize(row.square);
    const QImage reference = RenderDiagram(lines, font, {row.ink, row.ground});
    const QImage decoded =
        QImage(QString::fromStdString(Path("board.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), reference.size()) << row.square;
    int differing = 0;
    for (int y = 0; y < reference.height(); ++y) {
      for (int x = 0; x < reference.width(); ++x)
        differing += decoded.pixel(x, y) != reference.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << row.square << " px squares, " << row.ink.name().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, RenderTest, ::testing::ValuesIn(kFonts),
                         [](const ::testing::TestParamInfo<FontRow>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace

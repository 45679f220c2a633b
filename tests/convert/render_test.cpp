// Pictures drawn with real chess fonts, in both layouts the fonts come in: each cell of
// the picture must show the glyph of its character, drawn alone the way the editor's
// chess-font view draws text in the installed (repaired) font, and the SVG must hold
// the same outlines. A Mac Roman build as shipped must give the same picture.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/glyphs.h"
#include "convert_image_support.h"
#include "convert_test_support.h"
#include "platform/cp1252.h"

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

// Path data of the absolute commands the converter writes.
QPainterPath ParsePathData(const QString& data) {
  QPainterPath path;
  QList<double> numbers;
  QChar command;
  auto flush = [&] {
    if (command == 'M' && numbers.size() == 2) path.moveTo(numbers[0], numbers[1]);
    if (command == 'L' && numbers.size() == 2) path.lineTo(numbers[0], numbers[1]);
    if (command == 'C' && numbers.size() == 6) {
      path.cubicTo(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
    }
    if (command == 'Z') path.closeSubpath();
    numbers.clear();
  };
  QString number;
  for (const QChar c : data + ' ') {
    if (c.isDigit() || c == '.' || c == '-') {
      number += c;
      continue;
    }
    if (!number.isEmpty()) numbers.append(number.toDouble());
    number.clear();
    if (c.isLetter()) {
      flush();
      command = c;
    }
  }
  flush();
  return path;
}

TEST_P(RenderTest, SvgHoldsOneOutlinePerPieceAndDrawsThePng) {
  ASSERT_EQ(Convert(kEveryPieceFen, Path("board.png")).status, 0);
  const ConvertRun run = Convert(kEveryPieceFen, Path("board.svg"));
  ASSERT_EQ(run.status, 0) << run.err;

  QXmlStreamReader svg(QString::fromStdString(ReadBytes(Path("board.svg"))));
  QImage drawn(10 * kCell, 10 * kCell, QImage::Format_RGB32);
  drawn.fill(kGround);
  QPainter painter(&drawn);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  std::multiset<std::string> pieceTitles;
  int pieces = 0;
  QString pathClass;
  while (!svg.atEnd()) {
    if (svg.readNext() != QXmlStreamReader::StartElement) continue;
    if (svg.name() == u"svg") {
      EXPECT_EQ(svg.attributes().value("width").toInt(), 10 * kCell);
      EXPECT_EQ(svg.attributes().value("height").toInt(), 10 * kCell);
    } else if (svg.name() == u"g") {
      EXPECT_EQ(svg.attributes().value("fill").toString().toUpper(), kInk.name().toUpper());
    } else if (svg.name() == u"path") {
      pathClass = svg.attributes().value("class").toString();
      painter.fillPath(ParsePathData(svg.attributes().value("d").toString()), kInk);
      if (pathClass.startsWith("piece ")) ++pieces;
    } else if (svg.name() == u"title" && pathClass.startsWith("piece ")) {
      pieceTitles.insert(svg.readElementText().toStdString());
    }
  }
  painter.end();
  ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();

  // One outline for each piece of the position, named after it and its square.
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

  // The outlines drawn are the picture's glyphs.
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

INSTANTIATE_TEST_SUITE_P(BothLayouts, RenderTest, ::testing::ValuesIn(kFonts),
                         [](const ::testing::TestParamInfo<FontRow>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace

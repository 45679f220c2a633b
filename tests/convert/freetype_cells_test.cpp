// Our PNG cells against FreeType's own rendering of the same glyphs, in every test font.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "base/cp1252.h"
#include "convert_image_support.h"
#include "convert_test_support.h"
#include "render/chess_font.h"

namespace {

constexpr int kCell = 32;
const QColor kInk(Qt::black);
const QColor kGround(Qt::white);

struct FreeTypeLibrary {
  FT_Library library = nullptr;
  FreeTypeLibrary() { FT_Init_FreeType(&library); }
  ~FreeTypeLibrary() { FT_Done_FreeType(library); }
};

struct FreeTypeFace {
  FT_Face face = nullptr;
  ~FreeTypeFace() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

// FreeType's antialiased coverage of a character, unhinted as our outlines are, placed in a
// cell with its baseline at `ascent` pixels from the cell's top.
std::vector<double> FreeTypeCell(FT_Face face, char32_t character, double ascent) {
  std::vector<double> cell(static_cast<std::size_t>(kCell * kCell), 0.0);
  const FT_UInt glyph = FT_Get_Char_Index(face, character);
  if (glyph == 0) return cell;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return cell;
  // The baseline may fall between pixel rows: the outline moves down by the fraction.
  const double whole = std::floor(ascent);
  FT_Outline_Translate(&face->glyph->outline, 0, -static_cast<FT_Pos>(std::lround((ascent - whole) * 64)));
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return cell;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int left = face->glyph->bitmap_left;
  const int top = static_cast<int>(whole) - face->glyph->bitmap_top;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int x = left + static_cast<int>(column);
      const int y = top + static_cast<int>(row);
      if (x < 0 || y < 0 || x >= kCell || y >= kCell) continue;
      const unsigned char value = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
      cell[static_cast<std::size_t>(y * kCell + x)] = value / 255.0;
    }
  }
  return cell;
}

// Every glyph of a board with every piece of both colours on both shades, and the frame
// with the font's coordinates, drawn by us and by FreeType: no cell may differ by more than
// antialiasing does. A contour the font draws twice (filled by the nonzero rule) shows up
// here as a hollow piece.
TEST(FreeTypeCellsTest, EveryCellOfEveryFontMatchesFreeType) {
  REQUIRE_TEST_FONTS(fonts);
  FreeTypeLibrary freetype;
  ASSERT_NE(freetype.library, nullptr);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string png = folder.filePath("board.png").toStdString();
  const std::string brd = folder.filePath("board.brd").toStdString();
  const QStringList files = QDir(QString::fromStdString(fonts)).entryList({"*.TTF"}, QDir::Files);
  ASSERT_FALSE(files.isEmpty()) << fonts;
  for (const QString& name : files) {
    const std::string file = name.toStdString();
    const std::string path = fonts + "/" + file;
    for (const std::string& output : {png, brd}) {
      const ConvertRun run = RunConverter(
          {"--font-dir", fonts, "--font", file, "--fen", kEveryPieceFen, "--coordinates", "font",
           "--square", std::to_string(kCell), "--foreground", kInk.name().toStdString(),
           "--background", kGround.name().toStdString(), "-o", output});
      ASSERT_EQ(run.status, 0) << file << ": " << run.err;
    }
    ChessFont font;
    ASSERT_TRUE(ChessFont::Load(path, font).ok()) << file;
    font.SetCellSize(kCell);
    FreeTypeFace face;
    ASSERT_EQ(FT_New_Face(freetype.library, path.c_str(), 0, &face.face), 0) << file;
    ASSERT_EQ(FT_Set_Pixel_Sizes(face.face, 0, kCell), 0) << file;

    // The board file's ten lines after its face name are the board text.
    std::vector<std::string> lines;
    std::istringstream text(ReadBytes(brd));
    for (std::string line; std::getline(text, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    ASSERT_GE(lines.size(), 11u) << file;
    lines.erase(lines.begin());
    lines.resize(10);

    const QImage picture(QString::fromStdString(png));
    ASSERT_EQ(picture.size(), QSize(10 * kCell, 10 * kCell)) << file;
    for (int row = 0; row < 10; ++row) {
      for (int column = 0; column < 10; ++column) {
        const auto byte = static_cast<unsigned char>(lines[static_cast<std::size_t>(row)]
                                                          [static_cast<std::size_t>(column)]);
        const std::vector<double> ours =
            CellCoverage(picture, column * kCell, row * kCell, kCell, kInk, kGround);
        const std::vector<double> theirs = FreeTypeCell(face.face, Cp1252ToUnicode(byte), font.Ascent());
        EXPECT_LT(MeanAbsoluteDifference(ours, theirs), 0.03)
            << file << ", byte 0x" << std::hex << int{byte} << " at line " << std::dec << row
            << ", column " << column;
      }
    }
  }
}

}  // namespace

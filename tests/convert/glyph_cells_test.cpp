// Tests of pictures copied from glyph cells against the same pictures drawn whole.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "board/annotations.h"
#include "board/fen.h"
#include "board/glyphs.h"
#include "convert_test_support.h"
#include "render/chess_font.h"
#include "render/diagram.h"
#include "render/plain_diagram.h"

namespace {

namespace fs = std::filesystem;

// Board texts of one shape: the opening, every piece on both shades, and random
// positions, each framed as the options frame them.
std::vector<std::vector<std::string>> Boards(bool doubleLines, bool coordinates) {
  GlyphTables tables;
  BuildGlyphTables(tables, doubleLines);
  Settings settings;
  settings.DoubleLines = doubleLines;
  settings.NotationBoxes = !coordinates;
  std::vector<std::string> fens = {kStartFen, kEveryPieceFen};
  std::mt19937 random(29);
  const std::string pieces = "KQRBNPkqrbnp";
  for (int i = 0; i < 6; ++i) {
    std::string fen;
    for (int rank = 0; rank < 8; ++rank) {
      for (int file = 0; file < 8; ++file)
        fen += random() % 2 ? pieces[random() % pieces.size()] : '1';
      if (rank < 7) fen += '/';
    }
    fens.push_back(fen);
  }
  std::vector<std::vector<std::string>> boards;
  for (const std::string& fen : fens) {
    Position position;
    if (ParseFen(fen, position).ok())
      boards.push_back(FramedBoardText(tables, settings, position));
  }
  return boards;
}

QImage ImageOf(const RgbPicture& picture) {
  return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                picture.width * 4, QImage::Format_RGB32)
      .copy();
}

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  }
  return differing;
}

// Every installed test font takes the copying path, whatever its glyphs' ink does at
// the cells' edges, and every picture copied has exactly the pixels of the picture
// drawn whole: several sizes, both frames, the font's coordinates, tinted colours and
// black on white, with the marker and an arrow over the board. So has the board drawn
// without the toolkit, as the converter draws its plain pictures, from cells and glyph
// by glyph.
TEST(GlyphCellsTest, EveryFontCopiesCellsIntoThePictureDrawnWhole) {
  REQUIRE_TEST_FONTS(folder);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".TTF")
      files.push_back(entry.path().string());
  }
  ASSERT_GE(files.size(), 2u);
  struct Style {
    int square;
    bool doubleLines;
    bool coordinates;
    DiagramColours colours;
  };
  const Style styles[] = {
      {32, true, false, {Qt::black, Qt::white}},
      {21, false, true, {QColor(0x20, 0x30, 0x90), QColor(0xF0, 0xE8, 0xC0)}},
      {48, true, true, {QColor(0xF0, 0xF0, 0xF0), QColor(0x10, 0x40, 0x10)}},
  };
  BoardAnnotations arrow;
  arrow.arrows.push_back({Square{5, 2}, Square{5, 4}, RgbColour(0, 160, 0)});
  for (const std::string& file : files) {
    ChessFont font;
    ASSERT_TRUE(ChessFont::Load(file, font).ok()) << file;
    for (const Style& style : styles) {
      font.SetCellSize(style.square);
      const std::vector<std::vector<std::string>> boards =
          Boards(style.doubleLines, style.coordinates);
      const GlyphCells whole(font, style.colours, {});
      const GlyphCells cells(font, style.colours, boards.front());
      const PlainGlyphCells plain(font.Face(), style.colours.foreground.rgb(),
                                  style.colours.background.rgb());
      for (std::size_t b = 0; b < boards.size(); ++b) {
        DiagramView view;
        view.sideToMove = b % 2 ? PieceColour::Black : PieceColour::White;
        const BoardAnnotations& over = b == 1 ? arrow : BoardAnnotations{};
        EXPECT_TRUE(cells.Covers(boards[b])) << file << " " << style.square;
        EXPECT_EQ(DifferingPixels(cells.Render(boards[b], view, over),
                                  whole.Render(boards[b], view, over)),
                  0)
            << file << " at " << style.square << " px, board " << b;
        EXPECT_EQ(DifferingPixels(ImageOf(plain.Board(boards[b])), whole.Render(boards[b])), 0)
            << file << " without the toolkit at " << style.square << " px, board " << b;
        EXPECT_EQ(
            DifferingPixels(ImageOf(plain.BoardDrawnWhole(boards[b])), whole.Render(boards[b])), 0)
            << file << " without the toolkit or cells at " << style.square << " px, board " << b;
      }
    }
  }
}

}  // namespace

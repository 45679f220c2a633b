// Tests of pictures and text diagrams seen from Black's side, and of the side-to-move
// marker beside them.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "board/diagram_view.h"
#include "board/fen.h"
#include "board/text_diagram.h"
#include "convert_image_support.h"
#include "convert_test_support.h"

namespace {

constexpr int kCell = 24;
// Pieces on both shades, no two squares that a half turn swaps alike.
constexpr const char* kLopsided = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R";

class FlipTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }

  // Converts with the test font, or with no font at all when fontFile is empty.
  ConvertRun Run(const std::string& fontFile, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--font-dir", Path("no-fonts"), "--square",
                                         std::to_string(kCell)});
    if (!fontFile.empty()) arguments.insert(arguments.begin(), {"--font-file", fontFile});
    return RunConverter(arguments);
  }

  QImage Picture(const std::string& fontFile, std::vector<std::string> arguments,
                 const std::string& name) {
    arguments.insert(arguments.end(), {"-o", Path(name)});
    const ConvertRun run = Run(fontFile, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return QImage(QString::fromStdString(Path(name)));
  }

  QTemporaryDir folder;
};

std::vector<double> Cell(const QImage& image, int line, int column) {
  return CellCoverage(image, column * kCell, line * kCell, kCell, Qt::black, Qt::white);
}

// The 64 squares are the unflipped picture's turned by half a turn, each glyph still
// the one of its cell's shade; the coordinates read upright in reversed order; the
// rest of the frame stays where it is.
TEST_F(FlipTest, AFlippedPictureIsTheSquaresTurnedAndTheCoordinatesReversed) {
  REQUIRE_TEST_FONTS(fonts);
  const std::string font = fonts + "/MERIFONT.TTF";
  for (const char* coordinates : {"font", "none"}) {
    SCOPED_TRACE(coordinates);
    const std::vector<std::string> common = {"--fen", kLopsided, "--coordinates", coordinates};
    std::vector<std::string> flippedArguments = common;
    flippedArguments.push_back("--flip");
    const QImage plain = Picture(font, common, std::string("plain-") + coordinates + ".png");
    const QImage flipped = Picture(font, flippedArguments, std::string("flipped-") + coordinates + ".png");
    ASSERT_EQ(flipped.size(), QSize(10 * kCell, 10 * kCell));
    ASSERT_EQ(plain.size(), flipped.size());
    ASSERT_NE(plain, flipped);
    for (int line = 0; line < 10; ++line) {
      for (int column = 0; column < 10; ++column) {
        const bool square = line >= 1 && line <= 8 && column >= 1 && column <= 8;
        int fromLine = line;
        int fromColumn = column;
        if (square) {
          fromLine = 9 - line;
          fromColumn = 9 - column;
        } else if (column == 0 && line >= 1 && line <= 8) {
          fromLine = 9 - line;  // rank digits
        } else if (line == 9 && column >= 1 && column <= 8) {
          fromColumn = 9 - column;  // file letters
        }
        EXPECT_LT(MeanAbsoluteDifference(Cell(flipped, line, column),
                                         Cell(plain, fromLine, fromColumn)),
                  0.01)
            << "cell " << line << "," << column;
      }
    }
  }
  // With the font's coordinates, the digit beside the top rank is not the one beside
  // the bottom rank: the check above does tell reversed from kept.
  const QImage plain(QString::fromStdString(Path("plain-font.png")));
  EXPECT_GT(MeanAbsoluteDifference(Cell(plain, 1, 0), Cell(plain, 8, 0)), 0.01);
}

// What stands on the squares of the flipped SVG is named by the square it stands on.
TEST_F(FlipTest, AFlippedSvgTitlesEachPieceWithItsOwnSquare) {
  REQUIRE_TEST_FONTS(fonts);
  const ConvertRun run = Run(fonts + "/MERIFONT.TTF",
                             {"--flip", "--fen", "8/8/8/4k3/R7/8/4PK2/3r4 b - - 0 1", "-o", Path("p.svg")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = ReadBytes(Path("p.svg"));
  const int step = kCell * 64;
  // a4 is on line 4, column 8 from Black's side; d1 on line 1, column 5.
  for (const auto& [title, x, y] : {std::tuple{"White rook on A4", 8, 4},
                                    std::tuple{"Black rook on D1", 5, 1},
                                    std::tuple{"Black king on E5", 4, 5}}) {
    const std::string use = "x=\"" + std::to_string(x * step) + "\" y=\"" +
                            std::to_string(y * step) + "\"><title>" + title + "</title>";
    EXPECT_NE(svg.find(use), std::string::npos) << use << "\n" << svg;
  }
}

// --flip auto turns exactly the positions with Black to move; a placement alone and a
// board file have White to move unless --side says otherwise.
TEST_F(FlipTest, FlipAutoTurnsThePositionsWithBlackToMove) {
  const std::string white = std::string(kLopsided) + " w KQkq - 2 3";
  const std::string black = std::string(kLopsided) + " b KQkq - 2 3";
  auto text = [this](std::vector<std::string> arguments, const std::string& name) {
    arguments.insert(arguments.end(), {"--to", "txt", "-o", Path(name)});
    const ConvertRun run = Run("", arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadBytes(Path(name));
  };
  Position position;
  ASSERT_TRUE(ParseFen(kLopsided, position).ok());
  const std::string upright = TextDiagram(position);
  const std::string turned = TextDiagram(position, {true, {}});
  ASSERT_NE(upright, turned);
  EXPECT_EQ(text({"--flip", "auto", "--fen", white}, "w.txt"), upright);
  EXPECT_EQ(text({"--flip", "auto", "--fen", black}, "b.txt"), turned);
  EXPECT_EQ(text({"--flip=auto", "--fen", black}, "b2.txt"), turned);
  EXPECT_EQ(text({"--flip", "auto", "--fen", kLopsided}, "none.txt"), upright);
  EXPECT_EQ(text({"--flip", "--fen", white}, "always.txt"), turned);

  const std::string board = std::string(VELMORAN_FIXTURES) + "/files/motif.brd";
  const ConvertRun run = Run("", {"-o", Path("motif.fen"), board});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(ParseFen(ReadBytes(Path("motif.fen")), position).ok());
  EXPECT_EQ(text({"--flip", "auto", board}, "motif-auto.txt"), TextDiagram(position));
  EXPECT_EQ(text({"--flip", board}, "motif-flip.txt"), TextDiagram(position, {true, {}}));
  EXPECT_EQ(text({"--flip", "auto", "--side", "b", board}, "motif-b.txt"),
            TextDiagram(position, {true, {}}));
  EXPECT_EQ(text({"--flip", "auto", "--side", "b", "--fen", kLopsided}, "side-b.txt"), turned);
  EXPECT_EQ(text({"--flip", "auto", "--side=w", "--fen", black}, "side-w.txt"), upright);
}

// Board files, FEN and the editor's page hold the position, not the view.
TEST_F(FlipTest, OutputsThatHoldThePositionAreNeverTurned) {
  for (const char* format : {"fen", "brd", "htm"}) {
    SCOPED_TRACE(format);
    const std::string extension = std::string(".") + format;
    ConvertRun run = Run("", {"--font", "Chess Merida", "--fen", std::string(kLopsided) + " b - - 0 1",
                              "-o", Path(std::string("plain") + extension)});
    ASSERT_EQ(run.status, 0) << run.err;
    run = Run("", {"--font", "Chess Merida", "--flip", "--side-to-move", "--fen",
                   std::string(kLopsided) + " b - - 0 1", "-o", Path(std::string("flip") + extension)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(Path(std::string("flip") + extension)),
              ReadBytes(Path(std::string("plain") + extension)));
  }
}

// The self-contained page is a picture: flipped, it shows the turned board. With a
// plain frame that is the page of the turned position.
TEST_F(FlipTest, TheSelfContainedPageShowsTheTurnedBoard) {
  REQUIRE_TEST_FONTS(fonts);
  const std::string font = fonts + "/MERIFONT.TTF";
  Position position;
  ASSERT_TRUE(ParseFen(kLopsided, position).ok());
  ConvertRun run = Run(font, {"--to", "htm", "--self-contained", "--flip", "--fen", kLopsided, "-o",
                              Path("flip.htm")});
  ASSERT_EQ(run.status, 0) << run.err;
  run = Run(font, {"--to", "htm", "--self-contained", "--fen",
                   FormatPlacement(TurnedPosition(position)), "-o", Path("turned.htm")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(Path("flip.htm")), ReadBytes(Path("turned.htm")));
}

// The marker stands in a column after the board, beside the first rank of the side to
// move: the bottom one for the side the board is seen from. Black's is solid, White's a
// ring. The board itself keeps its pixels.
TEST_F(FlipTest, TheSideToMoveMarkerStandsBesideThatSidesFirstRank) {
  REQUIRE_TEST_FONTS(fonts);
  const std::string font = fonts + "/MERIFONT.TTF";
  struct Case {
    const char* side;
    bool flip;
    int line;
  };
  for (const Case& c : {Case{"w", false, 8}, Case{"b", false, 1}, Case{"w", true, 1},
                        Case{"b", true, 8}}) {
    const std::string name = std::string(c.side) + (c.flip ? "-flip" : "");
    SCOPED_TRACE(name);
    std::vector<std::string> arguments = {"--fen", std::string(kLopsided) + " " + c.side + " - - 0 1"};
    if (c.flip) arguments.push_back("--flip");
    const QImage board = Picture(font, arguments, name + ".png");
    arguments.push_back("--side-to-move");
    const QImage marked = Picture(font, arguments, name + "-marked.png");
    ASSERT_EQ(marked.size(), QSize(11 * kCell, 10 * kCell));
    EXPECT_EQ(marked.copy(0, 0, 10 * kCell, 10 * kCell), board);
    for (int line = 0; line < 10; ++line) {
      const double ink = Mean(Cell(marked, line, 10));
      if (line != c.line) {
        EXPECT_EQ(ink, 0) << "line " << line;
        continue;
      }
      EXPECT_GT(ink, 0.05);
      const double centre =
          Coverage(marked.pixel(10 * kCell + kCell / 2, line * kCell + kCell / 2), Qt::black, Qt::white);
      EXPECT_EQ(centre, c.side == std::string("b") ? 1.0 : 0.0);
    }
  }
  // A placement alone has White to move, and --side sets it for the run.
  EXPECT_EQ(Picture(font, {"--side-to-move", "--fen", kLopsided}, "alone.png"),
            Picture(font, {"--side-to-move", "--fen", std::string(kLopsided) + " w"}, "w.png"));
  EXPECT_EQ(Picture(font, {"--side-to-move", "--side", "b", "--fen", kLopsided}, "side.png"),
            Picture(font, {"--side-to-move", "--fen", std::string(kLopsided) + " b"}, "b.png"));
}

TEST_F(FlipTest, TheSvgMarkerIsOneTitledCircle) {
  REQUIRE_TEST_FONTS(fonts);
  const ConvertRun run = Run(fonts + "/MERIFONT.TTF", {"--side-to-move", "--flip", "--fen",
                                                      std::string(kLopsided) + " w - - 0 1", "-o",
                                                      Path("w.svg")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = ReadBytes(Path("w.svg"));
  const int unit = kCell * 64;
  EXPECT_NE(svg.find("width=\"" + std::to_string(11 * kCell) + "\""), std::string::npos);
  const std::string circle = "<circle class=\"side-to-move white\" cx=\"" +
                             std::to_string(10 * unit + unit / 2) + "\" cy=\"" +
                             std::to_string(unit + unit / 2) + "\"";
  EXPECT_NE(svg.find(circle), std::string::npos) << svg.substr(svg.size() - 400);
  EXPECT_NE(svg.find("<title>White to move</title></circle>"), std::string::npos);
  EXPECT_EQ(svg.find("<circle", svg.find("<circle") + 1), std::string::npos);
}

TEST_F(FlipTest, FlipTakesAutoOrNothing) {
  ConvertRun run = Run("", {"--flip=sometimes", "--fen", kLopsided, "--to", "txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--flip takes auto or nothing, not 'sometimes'"), std::string::npos)
      << run.err;
  // After --flip, anything but auto is an input.
  WriteBytes(Path("one.fen"), std::string(kLopsided) + "\n");
  run = Run("", {"--flip", Path("one.fen"), "--to", "txt", "-o", Path("one.txt")});
  ASSERT_EQ(run.status, 0) << run.err;
  Position position;
  ASSERT_TRUE(ParseFen(kLopsided, position).ok());
  EXPECT_EQ(ReadBytes(Path("one.txt")), TextDiagram(position, {true, {}}));
}

}  // namespace

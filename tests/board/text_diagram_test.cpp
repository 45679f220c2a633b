// Tests of the board written as Unicode chess symbols.
#include "board/text_diagram.h"

#include <gtest/gtest.h>

namespace {

Position Parsed(const char* fen) {
  Position position;
  EXPECT_TRUE(ParseFen(fen, position).ok()) << fen;
  return position;
}

TEST(TextDiagramTest, StartingPosition) {
  EXPECT_EQ(TextDiagram(Parsed(kStartingPlacement)),
            "8 ♜ ♞ ♝ ♛ ♚ ♝ ♞ ♜\n"
            "7 ♟ ♟ ♟ ♟ ♟ ♟ ♟ ♟\n"
            "6 · ░ · ░ · ░ · ░\n"
            "5 ░ · ░ · ░ · ░ ·\n"
            "4 · ░ · ░ · ░ · ░\n"
            "3 ░ · ░ · ░ · ░ ·\n"
            "2 ♙ ♙ ♙ ♙ ♙ ♙ ♙ ♙\n"
            "1 ♖ ♘ ♗ ♕ ♔ ♗ ♘ ♖\n"
            "  a b c d e f g h\n");
}

// A rook ending: pieces on both shades, the empty squares around them keep theirs.
TEST(TextDiagramTest, RookEnding) {
  EXPECT_EQ(TextDiagram(Parsed("8/8/8/4k3/R7/8/4PK2/3r4 w - - 0 1")),
            "8 · ░ · ░ · ░ · ░\n"
            "7 ░ · ░ · ░ · ░ ·\n"
            "6 · ░ · ░ · ░ · ░\n"
            "5 ░ · ░ · ♚ · ░ ·\n"
            "4 ♖ ░ · ░ · ░ · ░\n"
            "3 ░ · ░ · ░ · ░ ·\n"
            "2 · ░ · ░ ♙ ♔ · ░\n"
            "1 ░ · ░ ♜ ░ · ░ ·\n"
            "  a b c d e f g h\n");
}

// From Black's side the squares keep their shades (h1 light, a1 dark) and the
// coordinates read upright, reversed; Black's marker ends the bottom line, rank 8.
TEST(TextDiagramTest, RookEndingFromBlacksSideWithBlackToMove) {
  EXPECT_EQ(TextDiagram(Parsed("8/8/8/4k3/R7/8/4PK2/3r4 w - - 0 1"),
                        {true, PieceColour::Black}),
            "1 · ░ · ░ ♜ ░ · ░\n"
            "2 ░ · ♔ ♙ ░ · ░ ·\n"
            "3 · ░ · ░ · ░ · ░\n"
            "4 ░ · ░ · ░ · ░ ♖\n"
            "5 · ░ · ♚ · ░ · ░\n"
            "6 ░ · ░ · ░ · ░ ·\n"
            "7 · ░ · ░ · ░ · ░\n"
            "8 ░ · ░ · ░ · ░ · ●\n"
            "  h g f e d c b a\n");
}

TEST(TextDiagramTest, SideToMoveMarkerEndsThatSidesFirstRank) {
  struct Case {
    DiagramView view;
    int markedLine;  // 0-based line of the text
    const char* mark;
  };
  for (const Case& c : {Case{{false, PieceColour::White}, 7, "○"},
                        Case{{false, PieceColour::Black}, 0, "●"},
                        Case{{true, PieceColour::White}, 0, "○"},
                        Case{{true, PieceColour::Black}, 7, "●"}}) {
    const std::string text = TextDiagram(Parsed(kStartingPlacement), c.view);
    const std::string plain = TextDiagram(Parsed(kStartingPlacement), {c.view.flipped, {}});
    std::vector<std::string> lines;
    std::vector<std::string> plainLines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(text.substr(at, end - at));
    for (std::size_t at = 0, end; (end = plain.find('\n', at)) != std::string::npos; at = end + 1)
      plainLines.push_back(plain.substr(at, end - at));
    ASSERT_EQ(lines.size(), 9u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool marked = static_cast<int>(i) == c.markedLine;
      EXPECT_EQ(lines[i], marked ? plainLines[i] + " " + c.mark : plainLines[i])
          << "flipped " << c.view.flipped << " line " << i;
    }
  }
}

}  // namespace

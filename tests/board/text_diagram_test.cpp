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

}  // namespace

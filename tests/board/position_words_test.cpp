// Tests of the position and its changes in words.
#include "board/position_words.h"

#include <gtest/gtest.h>

#include "editing_fixture.h"

namespace {
class PositionWordsTest : public EditingTest {};
}  // namespace

TEST_F(PositionWordsTest, StartingPositionReadsSideBySide) {
  EXPECT_EQ(
      PositionInWords(state.tables.glyphs, state.board),
      "White: king e1, queen d1, rook a1, rook h1, bishop c1, bishop f1, knight b1, knight g1, "
      "pawn a2, pawn b2, pawn c2, pawn d2, pawn e2, pawn f2, pawn g2, pawn h2; "
      "Black: king e8, queen d8, rook a8, rook h8, bishop c8, bishop f8, knight b8, knight g8, "
      "pawn a7, pawn b7, pawn c7, pawn d7, pawn e7, pawn f7, pawn g7, pawn h7");
}

TEST_F(PositionWordsTest, EmptySideAndSideToMove) {
  Type(8, "$*+*+*+*+%");
  Type(7, "$+*+*+*+*%");
  TypeSquare("E1", 'X');  // no glyph: left out
  EXPECT_EQ(
      PositionInWords(state.tables.glyphs, state.board, PieceColour::Black),
      "White: queen d1, rook a1, rook h1, bishop c1, bishop f1, knight b1, knight g1, pawn a2, "
      "pawn b2, pawn c2, pawn d2, pawn e2, pawn f2, pawn g2, pawn h2; Black: no pieces; "
      "Black to move");
  EXPECT_EQ(SquareInWords(state.tables.glyphs, state.board, Sq("E1")), "e1, empty");
}

TEST_F(PositionWordsTest, SquaresAndChanges) {
  EXPECT_EQ(SquareInWords(state.tables.glyphs, state.board, Sq("G8")), "g8, black knight");
  EXPECT_EQ(SquareInWords(state.tables.glyphs, state.board, Sq("E4")), "e4, empty");
  EXPECT_EQ(MoveInWords(Sq("E2"), Sq("E4")), "e2 to e4");
  EXPECT_EQ(PlacementInWords(state.tables.glyphs, state.board, Sq("D1")), "white queen on d1");
  EXPECT_EQ(PlacementInWords(state.tables.glyphs, state.board, Sq("D4")), "d4 emptied");
}

// Tests of moving pieces and castling.
#include "board/move_piece.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing_fixture.h"

namespace {

struct Placed {
  const char* square;
  char glyph;
};

struct MoveRow {
  const char* name;
  std::vector<Placed> typed;  // typed into the plain-text view before the move
  const char* from;
  const char* to;
  char fromAfter;
  char toAfter;
};

// From the starting position.
const MoveRow kMoves[] = {
    {"pawn E2 to E4", {}, "E2", "E4", '*', 'p'},
    {"knight G1 to F3 is redrawn for the light square", {}, "G1", "F3", '+', 'n'},
    {"queen captures a rook", {{"D4", 'T'}}, "D1", "D4", '*', 'Q'},
    {"a square onto itself", {}, "E2", "E2", 'p', 'p'},
    {"an empty square empties the target", {}, "E4", "E7", '*', '+'},
    {"a non-glyph target receives a space", {{"E4", 'X'}}, "E2", "E4", '*', ' '},
    {"a non-glyph leaves the from-square dark", {{"E4", 'X'}}, "E4", "E5", '+', '+'},
};

class MovePieceTest : public EditingTest {};

TEST_F(MovePieceTest, MovesCapturesAndNonGlyphs) {
  for (const MoveRow& row : kMoves) {
    SCOPED_TRACE(row.name);
    StartingPosition();
    for (const Placed& placed : row.typed) TypeSquare(placed.square, placed.glyph);
    const std::vector<std::string> before = master.Lines();

    MovePiece(state, Sq(row.from), Sq(row.to));

    EXPECT_EQ(At(row.from), row.fromAfter);
    EXPECT_EQ(At(row.to), row.toAfter);
    EXPECT_EQ(mirror.Lines(), master.Lines());
    EXPECT_EQ(mirror.wholeTextWrites, 0);  // the program's writes are guarded
    EXPECT_FALSE(state.board.syncGuard);
    // Nothing but the two squares changed.
    std::vector<std::string> expected = before;
    expected[LineOfRank(Sq(row.from).rank)][Sq(row.from).file] = row.fromAfter;
    expected[LineOfRank(Sq(row.to).rank)][Sq(row.to).file] = row.toAfter;
    EXPECT_EQ(master.Lines(), expected);
  }
}

struct CastlingRow {
  const char* name;
  bool castling;
  int rank;
  const char* line;  // the rank's line before the move
  const char* from;
  const char* to;
  const char* after;
};

const CastlingRow kCastling[] = {
    {"white king side", true, 1, "$RnBqK*+r%", "E1", "G1", "$RnBq+rK*%"},
    {"white king side, castling off", false, 1, "$RnBqK*+r%", "E1", "G1", "$RnBq+*Kr%"},
    {"white king side, F1 occupied", true, 1, "$RnBqKb+r%", "E1", "G1", "$RnBq+bKr%"},
    {"white king side, no rook on H1", true, 1, "$RnBqK*+*%", "E1", "G1", "$RnBq+rK*%"},
    {"white king side, bishop on H1", true, 1, "$RnBqK*+b%", "E1", "G1", "$RnBq+rK*%"},
    {"white king captures on G1", true, 1, "$RnBqK*Nr%", "E1", "G1", "$RnBq+*Kr%"},
    {"white queen side", true, 1, "$R*+*KbNr%", "E1", "C1", "$+*Kr+bNr%"},
    {"white queen side, castling off", false, 1, "$R*+*KbNr%", "E1", "C1", "$R*K*+bNr%"},
    {"white queen side, B1 occupied", true, 1, "$Rn+*KbNr%", "E1", "C1", "$RnK*+bNr%"},
    {"black king side", true, 8, "$tMvWl+*T%", "E8", "G8", "$tMvW*Tl+%"},
    {"black king side, castling off", false, 8, "$tMvWl+*T%", "E8", "G8", "$tMvW*+lT%"},
    {"black queen side", true, 8, "$t+*+lVmT%", "E8", "C8", "$*+lT*VmT%"},
    {"black queen side, castling off", false, 8, "$t+*+lVmT%", "E8", "C8", "$t+l+*VmT%"},
    {"black queen side, D8 occupied", true, 8, "$t+*WlVmT%", "E8", "C8", "$t+lW*VmT%"},
    {"a white king on the eighth rank", true, 8, "$tMvWk+*T%", "E8", "G8", "$tMvW*Tk+%"},
    {"a black king on the first rank", true, 1, "$RnBqL*+r%", "E1", "G1", "$RnBq+rL*%"},
    {"a queen does not castle", true, 1, "$RnBqQ*+r%", "E1", "G1", "$RnBq+*Qr%"},
    {"a short line keeps its length", true, 1, "$RnBqK*+", "E1", "G1", "$RnBq+rK"},
};

TEST_F(MovePieceTest, CompletesCastlingWhenItApplies) {
  for (const CastlingRow& row : kCastling) {
    SCOPED_TRACE(row.name);
    StartingPosition();
    state.settings.Castling = row.castling;
    Type(row.rank, row.line);

    MovePiece(state, Sq(row.from), Sq(row.to));

    EXPECT_EQ(RankLine(row.rank), row.after);
    EXPECT_EQ(mirror.Lines(), master.Lines());
    EXPECT_EQ(mirror.wholeTextWrites, 0);
    EXPECT_FALSE(state.board.syncGuard);
  }
}

// The rook and the corner change together: one more write of the line, not two.
TEST_F(MovePieceTest, CastlingRewritesTheRankOnceInEachView) {
  Type(1, "$RnBqK*+r%");
  MovePiece(state, Sq("E1"), Sq("G1"));
  EXPECT_EQ(master.lineWrites, 3);
  EXPECT_EQ(mirror.lineWrites, 3);
  EXPECT_EQ(RankLine(1), "$RnBq+rK*%");
}

}  // namespace

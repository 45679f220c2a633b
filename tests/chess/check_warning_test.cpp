// Tests of the check warning of a position set up by hand, beside the placement's own.
#include "chess/check_warning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/fen.h"

namespace {

struct Row {
  const char* name;
  const char* fen;
  std::vector<std::string> warnings;
};

TEST(CheckWarningTest, WarnsWhenTheSideNotToMoveIsInCheck) {
  const Row rows[] = {
      {"the side to move in check is a game", "4k3/8/8/8/8/8/8/4K2r w - - 0 1", {}},
      {"rook check on White with Black to move",
       "4k3/8/8/8/8/8/8/4K2r b - - 0 1",
       {"White is in check with Black to move (king on e1)"}},
      {"knight check on Black with White to move",
       "4k3/8/3N4/8/8/8/8/4K3 w - - 0 1",
       {"Black is in check with White to move (king on e8)"}},
      {"pawn check",
       "8/8/8/8/8/3k4/4P3/4K3 w - - 0 1",
       {"Black is in check with White to move (king on d3)"}},
      {"a blocked line is no check", "4k3/4p3/8/8/8/8/8/4R1K1 w - - 0 1", {}},
      {"a king beside a king",
       "8/8/8/8/8/8/3kK3/8 b - - 0 1",
       {"White is in check with Black to move (king on e2)"}},
      {"no king to be in check", "8/8/8/8/8/8/8/R3K3 w - - 0 1", {"Black has no king"}},
      {"two kings are warned about once",
       "k7/8/8/8/8/8/8/R3K2k w - - 0 1",
       {"Black has 2 kings, on h1 and a8"}},
  };
  for (const Row& row : rows) {
    ChessPosition position;
    ASSERT_TRUE(ReadFen(row.fen, position).ok()) << row.name;
    EXPECT_EQ(PositionWarnings(position), row.warnings) << row.name;
  }
}

TEST(CheckWarningTest, DropsWhatThePlacementContradictsAsTheBoardDoes) {
  ChessPosition position;
  ASSERT_TRUE(ReadFen("4k3/8/8/8/8/8/8/4K2R b KQ e3 0 1", position).ok());
  EXPECT_EQ(PositionWarnings(position),
            (std::vector<std::string>{"Castling right Q dropped: no white rook on a1",
                                      "En passant square e3 dropped: no white pawn on e4"}));
  EXPECT_EQ(FormatFen(position), "4k3/8/8/8/8/8/8/4K2R b K - 0 1");
}

}  // namespace

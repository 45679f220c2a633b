// Tests of the remark of a FEN line as other tools write it: after ";" or in braces,
// with their commands in it.
#include <gtest/gtest.h>

#include <string>

#include "board/fen.h"
#include "board/position.h"

namespace {

TEST(FenRemarkTest, ReadsTheRemarkInEitherFormAndDropsOtherToolsCommands) {
  const struct {
    const char* line;
    const char* remark;
    std::size_t arrows;
  } rows[] = {
      {"8/8/8/8/8/8/8/K6k w - - 0 1 {Mate in two}", "Mate in two", 0},
      {"8/8/8/8/8/8/8/K6k w - - 0 1 { [%clk 0:05:00] [%cal Ge2e4] }", "", 1},
      {"8/8/8/8/8/8/8/K6k b {Study [%eval 1.5]}", "Study", 0},
      {"8/8/8/8/8/8/8/K6k w - - 0 1 ; [%cal Ge2e4 %clk 0:05:00] Win", "Win", 1},
      {"8/8/8/8/8/8/8/K6k w - - 0 1 ; keeps {braces} after ;", "keeps {braces} after ;", 0},
  };
  for (const auto& row : rows) {
    ChessPosition position;
    const Status status = ReadFen(row.line, position);
    ASSERT_TRUE(status.ok()) << row.line << ": " << status.message();
    EXPECT_EQ(position.remark, row.remark) << row.line;
    EXPECT_EQ(position.annotations.arrows.size(), row.arrows) << row.line;
  }
  ChessPosition black;
  ASSERT_TRUE(ReadFen("8/8/8/8/8/8/8/K6k b {Study}", black).ok());
  EXPECT_EQ(black.sideToMove, PieceColour::Black);
}

}  // namespace

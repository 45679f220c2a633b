// Tests of the pointer geometry and the cursor.
#include "board/pointer.h"

#include <gtest/gtest.h>

#include "board/edit_controls.h"
#include "board/program_state.h"

namespace {

struct PointerRow {
  const char* name;
  int dx;  // offset from the board origin
  int dy;
  bool overBoard;
  const char* square;  // nullptr: refused as out of range
};

// Truncation toward zero lets a few pixels outside the area still map to a square.
const PointerRow kRows[] = {
    {"top-left corner", 34, 34, true, "A8"},
    {"bottom-right corner", 289, 289, true, "H1"},
    {"top-right corner", 289, 34, true, "H8"},
    {"bottom-left corner", 34, 289, true, "A1"},
    {"last pixel of A8", 65, 65, true, "A8"},
    {"first pixel of B7", 66, 66, true, "B7"},
    {"one left of the area", 33, 100, false, "A6"},
    {"one above the area", 100, 33, false, nullptr},
    {"one below the area", 100, 290, false, "C1"},
    {"one right of the area", 290, 100, false, nullptr},
    {"far left", 2, 100, false, nullptr},
    {"far below", 100, 322, false, nullptr},
    {"far above", 100, 1, false, nullptr},
    {"negative position", -110, -20, false, nullptr},
};

TEST(Pointer, MapsPositionsToTheCursorAndTheSquare) {
  for (const Point origin : {Point{104, 8}, Point{200, 50}}) {
    for (const PointerRow& row : kRows) {
      SCOPED_TRACE(row.name);
      ProgramState state;
      state.boardOrigin = origin;
      state.controls.cursor = row.overBoard ? kDefaultCursor : kBoardCursor;
      const Point position{origin.x + row.dx, origin.y + row.dy};

      PointerMoved(state, position);
      EXPECT_EQ(state.controls.cursor, row.overBoard ? kBoardCursor : kDefaultCursor);

      Square square{3, 3};
      const Status status = SquareFromPoint(origin, position, square);
      if (row.square != nullptr) {
        ASSERT_TRUE(status.ok());
        EXPECT_EQ(SquareRef(square), row.square);
      } else {
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.message(), "Range check error");
        EXPECT_EQ(square, (Square{3, 3}));
      }
    }
  }
}

}  // namespace

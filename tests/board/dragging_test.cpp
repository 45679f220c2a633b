// Tests of dragging a piece with the left button held.
#include "board/dragging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/pointer.h"
#include "board/selection.h"
#include "editing_fixture.h"

namespace {

constexpr int kStart = 10;

class DraggingTest : public EditingTest {
 protected:
  // Press on one point, move through the others, release at the last; what the window's
  // handlers do with each event.
  bool Drag(const std::vector<Point>& path) {
    PointerMoved(state, path.front());
    EXPECT_TRUE(PointerPressed(state, MouseButton::Left, path.front()).ok());
    ArmDrag(state, path.front());
    for (const Point& p : path) {
      PointerMoved(state, p);
      DragMoved(state, p, kStart);
    }
    PointerReleased(state, MouseButton::Left, path.back());
    return DropPiece(state, path.back());
  }
};

}  // namespace

TEST_F(DraggingTest, DroppedPieceMovesAsTheClicksMoveIt) {
  EXPECT_TRUE(Drag({PixelOf("G1"), PixelOf("G2"), PixelOf("F3")}));
  EXPECT_EQ(At("G1"), '+');
  EXPECT_EQ(At("F3"), 'n');
  EXPECT_EQ(state.selection, SelectionState::Idle);
  EXPECT_EQ(state.controls.toLabel.caption, "F3");
  EXPECT_EQ(state.toSquare, Sq("F3"));

  TypeSquare("F1", '*');
  TypeSquare("G1", '+');
  EXPECT_TRUE(Drag({PixelOf("E1"), PixelOf("G1")}));
  EXPECT_EQ(At("F1"), 'r');
  EXPECT_EQ(At("G1"), 'K');
  EXPECT_EQ(At("H1"), '*');
}

TEST_F(DraggingTest, WhatIsNoDropChangesNothing) {
  const Point e2 = PixelOf("E2");
  struct Row {
    const char* name;
    std::vector<Point> path;
    SelectionState after;
  };
  const Row rows[] = {
      // A plain click, a jiggle within the square and a move back onto it pick the
      // from-square as a click does.
      {"click", {e2, e2}, SelectionState::FromChosen},
      {"jiggle", {e2, {e2.x + 3, e2.y}}, SelectionState::FromChosen},
      {"back on its square", {e2, PixelOf("E4"), {e2.x + 2, e2.y + 2}}, SelectionState::FromChosen},
      // Short of the drag distance, even across an edge: a click on E2.
      {"short of the distance", {{e2.x + 13, e2.y}, {e2.x + 20, e2.y}}, SelectionState::FromChosen},
      // Off the board the release is ignored, as any release there is.
      {"off the board", {e2, {e2.x, e2.y + 80}}, SelectionState::FromPressed},
      // An empty square is not carried.
      {"empty square", {PixelOf("E4"), PixelOf("E5")}, SelectionState::FromChosen},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartingPosition();
    state.selection = SelectionState::Idle;
    const std::vector<std::string> before = master.Lines();
    EXPECT_FALSE(Drag(row.path));
    EXPECT_EQ(master.Lines(), before);
    EXPECT_EQ(state.selection, row.after);
    EXPECT_FALSE(state.drag.armed);
  }
}

TEST_F(DraggingTest, PieceFollowsThePointerDrawnForALightSquare) {
  PointerMoved(state, PixelOf("B8"));
  ASSERT_TRUE(PointerPressed(state, MouseButton::Left, PixelOf("B8")).ok());
  ArmDrag(state, PixelOf("B8"));
  EXPECT_FALSE(DragMoved(state, {PixelOf("B8").x + 9, PixelOf("B8").y}, kStart));
  EXPECT_TRUE(DragMoved(state, PixelOf("C6"), kStart));
  EXPECT_EQ(state.drag.glyph, 'm');  // the knight of the dark B8 ("M") drawn light
}

// Tests of the board's keyboard: the same edits by keys as by clicks.
#include "board/square_cursor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/placing.h"
#include "board/pointer.h"
#include "editing_fixture.h"

namespace {

class SquareCursorTest : public EditingTest {
 public:
  // The table's rows drive the fixture from outside.
  using EditingTest::state;
  using EditingTest::TypeSquare;

  void Click(MouseButton button, const char* ref) {
    PointerMoved(state, PixelOf(ref));
    ASSERT_TRUE(PointerPressed(state, button, PixelOf(ref)).ok());
    PointerReleased(state, button, PixelOf(ref));
  }
  // The cursor walked there with the arrow keys' steps, one square at a time.
  void WalkTo(const char* ref) {
    const Square target = Sq(ref);
    while (state.cursorSquare.file != target.file)
      MoveSquareCursor(state, state.cursorSquare.file < target.file ? 1 : -1, 0);
    while (state.cursorSquare.rank != target.rank)
      MoveSquareCursor(state, 0, state.cursorSquare.rank < target.rank ? 1 : -1);
  }
  void Key(MouseButton button, const char* ref) {
    WalkTo(ref);
    ClickCursorSquare(state, button);
  }
  void AddButton(int pieceIndex, int colourIndex) {
    state.controls.pieceIndex = pieceIndex;
    state.controls.colourIndex = colourIndex;
    ChoosePieceKind(state);
    AddOrDeletePiece(state);
  }
};

struct KeysRow {
  const char* name;
  // Sets the board up; both ways start from what it leaves.
  std::function<void(SquareCursorTest&)> setUp;
  std::function<void(SquareCursorTest&)> byMouse;
  std::function<void(SquareCursorTest&)> byKeys;
  std::vector<std::pair<const char*, char>> expected;
};

}  // namespace

// Each edit made by keys alone leaves the board text the mouse and the buttons leave.
TEST_F(SquareCursorTest, KeysMakeTheEditsTheClicksMake) {
  using T = SquareCursorTest;
  const KeysRow rows[] = {
      {"pawn move",
       [](T&) {},
       [](T& t) { t.Click(MouseButton::Left, "E2"), t.Click(MouseButton::Right, "E4"); },
       [](T& t) { t.Key(MouseButton::Left, "E2"), t.Key(MouseButton::Right, "E4"); },
       {{"E2", '*'}, {"E4", 'p'}}},
      {"castling king side",
       [](T& t) { t.TypeSquare("F1", '*'), t.TypeSquare("G1", '+'); },
       [](T& t) { t.Click(MouseButton::Left, "E1"), t.Click(MouseButton::Right, "G1"); },
       [](T& t) { t.Key(MouseButton::Left, "E1"), t.Key(MouseButton::Right, "G1"); },
       {{"E1", '+'}, {"F1", 'r'}, {"G1", 'K'}, {"H1", '*'}}},
      {"black knight placed",
       [](T&) {},
       [](T& t) { t.Click(MouseButton::Right, "F3"), t.AddButton(4, 1); },
       [](T& t) { t.WalkTo("F3"), PlaceOnCursorSquare(t.state, PieceKind::Knight, true); },
       {{"F3", 'm'}}},
      {"square emptied",
       [](T&) {},
       [](T& t) { t.Click(MouseButton::Left, "D8"), t.AddButton(6, 0); },
       [](T& t) { t.WalkTo("D8"), PlaceOnCursorSquare(t.state, PieceKind::Blank, false); },
       {{"D8", '+'}}},
  };
  for (const KeysRow& row : rows) {
    SCOPED_TRACE(row.name);
    state = ProgramState{};
    StartingPosition();
    row.setUp(*this);
    row.byMouse(*this);
    const std::vector<std::string> clicked = master.Lines();
    for (const auto& [square, glyph] : row.expected) EXPECT_EQ(At(square), glyph) << square;

    state = ProgramState{};
    StartingPosition();
    row.setUp(*this);
    row.byKeys(*this);
    EXPECT_EQ(master.Lines(), clicked);
    EXPECT_EQ(mirror.Lines(), clicked);
  }
}

TEST_F(SquareCursorTest, ClicksMoveTheCursorAndTheCursorStopsAtTheEdge) {
  Click(MouseButton::Left, "B7");
  EXPECT_EQ(state.cursorSquare, Sq("B7"));
  for (int i = 0; i < 3; ++i) MoveSquareCursor(state, -1, 1);
  EXPECT_EQ(state.cursorSquare, Sq("A8"));
  MoveSquareCursor(state, 9, -9);
  EXPECT_EQ(state.cursorSquare, Sq("H1"));
}

// A typed piece takes the chosen colour, Shift the other; a pending from-square stays
// pending, so the move it was picked for still follows.
TEST_F(SquareCursorTest, TypedPieceTakesTheChosenColourAndLeavesTheSelection) {
  state.controls.colourIndex = 1;
  EXPECT_EQ(TypedColour(state, false), PieceColour::Black);
  EXPECT_EQ(TypedColour(state, true), PieceColour::White);

  Key(MouseButton::Left, "A2");
  WalkTo("E4");
  PlaceOnCursorSquare(state, PieceKind::Queen, false);
  EXPECT_EQ(At("E4"), 'w');
  EXPECT_EQ(state.selection, SelectionState::FromChosen);
  Key(MouseButton::Right, "A3");
  EXPECT_EQ(At("A2"), '*');
  EXPECT_EQ(At("A3"), 'P');
}

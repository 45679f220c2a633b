// Tests of the from- and to-square selection table.
#include "board/selection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/pointer.h"
#include "editing_fixture.h"

namespace {

using S = SelectionState;

enum class Event { LeftPress, LeftRelease, OtherPress, OtherRelease };

struct SelectionRow {
  const char* name;
  S start;
  Event event;
  S end;
  bool moves;
};

// Every cell of the selection table.
const SelectionRow kSelectionTable[] = {
    {"IdleLeftPress", S::Idle, Event::LeftPress, S::FromPressed, false},
    {"IdleLeftRelease", S::Idle, Event::LeftRelease, S::Idle, false},
    {"IdleOtherPress", S::Idle, Event::OtherPress, S::Idle, false},
    {"IdleOtherRelease", S::Idle, Event::OtherRelease, S::Idle, false},
    {"FromPressedLeftPress", S::FromPressed, Event::LeftPress, S::FromPressed, false},
    {"FromPressedLeftRelease", S::FromPressed, Event::LeftRelease, S::FromChosen, false},
    {"FromPressedOtherPress", S::FromPressed, Event::OtherPress, S::FromPressed, false},
    {"FromPressedOtherRelease", S::FromPressed, Event::OtherRelease, S::FromPressed, false},
    {"FromChosenLeftPress", S::FromChosen, Event::LeftPress, S::FromChosen, false},
    {"FromChosenLeftRelease", S::FromChosen, Event::LeftRelease, S::FromChosen, false},
    {"FromChosenOtherPress", S::FromChosen, Event::OtherPress, S::ToPressed, false},
    {"FromChosenOtherRelease", S::FromChosen, Event::OtherRelease, S::FromChosen, false},
    {"ToPressedLeftPress", S::ToPressed, Event::LeftPress, S::ToPressed, false},
    {"ToPressedLeftRelease", S::ToPressed, Event::LeftRelease, S::ToPressed, false},
    {"ToPressedOtherPress", S::ToPressed, Event::OtherPress, S::ToPressed, false},
    {"ToPressedOtherRelease", S::ToPressed, Event::OtherRelease, S::Idle, true},
};

LabelLook Look(const char* caption, int fontSize, int top, int height) {
  return {caption, kBlack, fontSize, top, height};
}

void PrintTo(const SelectionRow& row, std::ostream* out) {
  *out << row.name;
}

class SelectionTableTest : public EditingTest,
                           public ::testing::WithParamInterface<SelectionRow> {};

TEST_P(SelectionTableTest, WalksTheCell) {
  const SelectionRow& row = GetParam();
  // A press is pending on both labels, so presses and releases both show on them.
  state.selection = row.start;
  state.fromSquare = Sq("E2");
  state.toSquare = Sq("E4");
  state.controls.fromLabel = Look("E2", 14, 172, 19);
  state.controls.toLabel = Look("E4", 14, 172, 19);
  state.controls.pieceGroupCaption = "before";
  PointerMoved(state, PixelOf("H8"));
  const std::vector<std::string> before = master.Lines();

  switch (row.event) {
    case Event::LeftPress:
      ASSERT_TRUE(PointerPressed(state, MouseButton::Left, PixelOf("C5")).ok());
      break;
    case Event::OtherPress:
      ASSERT_TRUE(PointerPressed(state, MouseButton::Right, PixelOf("F6")).ok());
      break;
    case Event::LeftRelease:
      PointerReleased(state, MouseButton::Left, PixelOf("H8"));
      break;
    case Event::OtherRelease:
      PointerReleased(state, MouseButton::Right, PixelOf("H8"));
      break;
  }

  EXPECT_EQ(state.selection, row.end);
  const bool leftPress = row.event == Event::LeftPress;
  const bool otherPress = row.event == Event::OtherPress;
  EXPECT_EQ(state.fromSquare, Sq(leftPress ? "C5" : "E2"));
  EXPECT_EQ(state.toSquare, Sq(otherPress ? "F6" : "E4"));

  // Pressed once more, released, or left as it was.
  auto expected = [](const char* caption, bool pressed, bool released) {
    if (pressed) return Look(caption, 14, 169, 23);
    if (released) return Look(caption, 9, 175, 15);
    return Look(caption, 14, 172, 19);
  };
  EXPECT_EQ(state.controls.fromLabel,
            expected(leftPress ? "C5" : "E2", leftPress, row.event == Event::LeftRelease));
  EXPECT_EQ(state.controls.toLabel,
            expected(otherPress ? "F6" : "E4", otherPress, row.event == Event::OtherRelease));
  EXPECT_EQ(state.controls.pieceGroupCaption, leftPress    ? " to: C5 "
                                              : otherPress ? " to: F6 "
                                                           : "before");

  if (row.moves) {
    EXPECT_EQ(At("E2"), '*');
    EXPECT_EQ(At("E4"), 'p');
    EXPECT_EQ(mirror.Lines(), master.Lines());
  } else {
    EXPECT_EQ(master.Lines(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStateAndEvent, SelectionTableTest,
                         ::testing::ValuesIn(kSelectionTable),
                         [](const auto& cell) { return std::string(cell.param.name); });

class SelectionTest : public EditingTest {
 protected:
  void Press(MouseButton button, const char* ref) {
    ASSERT_TRUE(PointerPressed(state, button, PixelOf(ref)).ok());
  }
  void Click(MouseButton button, const char* ref) {
    Press(button, ref);
    PointerReleased(state, button, PixelOf(ref));
  }
  Point OffBoard() const { return {state.boardOrigin.x + 33, state.boardOrigin.y + 100}; }
};

TEST_F(SelectionTest, LeftClickAndRightClickMoveThePawnFromE2ToE4) {
  Click(MouseButton::Left, "E2");
  EXPECT_EQ(state.selection, S::FromChosen);
  Click(MouseButton::Right, "E4");
  EXPECT_EQ(state.selection, S::Idle);
  EXPECT_EQ(RankLine(2), "$pPpP*PpP%");
  EXPECT_EQ(RankLine(4), "$*+*+p+*+%");
  EXPECT_EQ(mirror.Lines(), master.Lines());
  EXPECT_EQ(state.controls.fromLabel, Look("E2", 9, 175, 15));
  EXPECT_EQ(state.controls.toLabel, Look("E4", 9, 175, 15));
  EXPECT_EQ(state.controls.pieceGroupCaption, " to: E4 ");
}

TEST_F(SelectionTest, MiddleButtonCountsAsTheOtherButton) {
  Click(MouseButton::Left, "G1");
  Click(MouseButton::Middle, "F3");
  EXPECT_EQ(state.selection, S::Idle);
  EXPECT_EQ(At("G1"), '+');
  EXPECT_EQ(At("F3"), 'n');
  EXPECT_EQ(state.controls.toLabel.caption, "F3");
}

TEST_F(SelectionTest, AReleaseOffTheBoardIsIgnoredAndTheNextPressRecovers) {
  Press(MouseButton::Left, "E2");
  PointerReleased(state, MouseButton::Left, OffBoard());
  EXPECT_EQ(state.selection, S::FromPressed);
  EXPECT_EQ(state.controls.fromLabel, Look("E2", 14, 172, 19));

  // The label grows once more and stays one step grown after its release.
  Press(MouseButton::Left, "D2");
  EXPECT_EQ(state.controls.fromLabel, Look("D2", 14, 169, 23));
  PointerReleased(state, MouseButton::Left, PixelOf("D2"));
  EXPECT_EQ(state.selection, S::FromChosen);
  EXPECT_EQ(state.controls.fromLabel, Look("D2", 9, 172, 19));

  Click(MouseButton::Right, "D4");
  EXPECT_EQ(At("D2"), '+');
  EXPECT_EQ(At("D4"), 'P');
}

TEST_F(SelectionTest, ARightClickWithNothingPendingOnlyChoosesTheToSquare) {
  const std::vector<std::string> before = master.Lines();
  Click(MouseButton::Right, "C3");
  EXPECT_EQ(state.selection, S::Idle);
  EXPECT_EQ(state.toSquare, Sq("C3"));
  EXPECT_EQ(state.controls.toLabel, Look("C3", 9, 175, 15));
  EXPECT_EQ(state.controls.pieceGroupCaption, " to: C3 ");
  EXPECT_EQ(state.fromSquare, Sq("E2"));
  EXPECT_EQ(master.Lines(), before);
}

TEST_F(SelectionTest, NothingHappensOffTheBoard) {
  const ProgramState untouched = state;
  for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
    ASSERT_TRUE(PointerPressed(state, button, OffBoard()).ok());
    PointerReleased(state, button, OffBoard());
  }
  EXPECT_EQ(state.controls.cursor, kDefaultCursor);
  EXPECT_EQ(state.selection, untouched.selection);
  EXPECT_EQ(state.fromSquare, untouched.fromSquare);
  EXPECT_EQ(state.toSquare, untouched.toSquare);
  EXPECT_EQ(state.controls.fromLabel, untouched.controls.fromLabel);
  EXPECT_EQ(state.controls.toLabel, untouched.controls.toLabel);
  EXPECT_EQ(state.controls.pieceGroupCaption, untouched.controls.pieceGroupCaption);
}

// The pointer was last seen over the board, then jumped far off it with no motion in
// between (a flick, a touchscreen, a pen): the press and release are judged where they
// are, so they are ignored, with no error, wherever they land.
TEST_F(SelectionTest, APressAwayFromWhereThePointerWasLastSeenIsJudgedWhereItIs) {
  const ProgramState untouched = state;
  const Point o = state.boardOrigin;
  for (const Point at : {Point{o.x + 2, o.y + 100}, Point{o.x + 33, o.y + 290}, Point{-90, 170},
                         Point{o.x + 400, o.y + 20}, Point{o.x + 100, o.y + 330}}) {
    for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
      PointerMoved(state, PixelOf("A4"));
      const Status status = PointerPressed(state, button, at);
      EXPECT_TRUE(status.ok()) << status.message();
      EXPECT_EQ(state.controls.cursor, kDefaultCursor);
      PointerMoved(state, PixelOf("A4"));
      PointerReleased(state, button, at);
    }
  }
  EXPECT_EQ(state.selection, untouched.selection);
  EXPECT_EQ(state.fromSquare, untouched.fromSquare);
  EXPECT_EQ(state.controls.fromLabel, untouched.controls.fromLabel);
  EXPECT_EQ(state.controls.toLabel, untouched.controls.toLabel);
  EXPECT_EQ(state.controls.pieceGroupCaption, untouched.controls.pieceGroupCaption);
}

// The other way: last seen off the board, pressed on it.
TEST_F(SelectionTest, APressOnTheBoardCountsThoughNoMotionWasSeenThere) {
  PointerMoved(state, OffBoard());
  Click(MouseButton::Left, "B7");
  EXPECT_EQ(state.selection, S::FromChosen);
  EXPECT_EQ(state.controls.fromLabel.caption, "B7");
}

TEST_F(SelectionTest, UnderWindows3xTheLabelTurnsRedInsteadOfGrowing) {
  state.isWin3x = true;
  Press(MouseButton::Left, "B3");
  EXPECT_EQ(state.controls.fromLabel, (LabelLook{"B3", 255, 9, 175, 15}));
  PointerReleased(state, MouseButton::Left, PixelOf("B3"));
  EXPECT_EQ(state.controls.fromLabel, (LabelLook{"B3", 0, 9, 175, 15}));
}

TEST_F(SelectionTest, ThePieceGroupCaptionNamesTheTargetForAddingOrDeleting) {
  struct Row {
    int pieceIndex;
    MouseButton button;
    const char* caption;
  };
  const Row rows[] = {
      {5, MouseButton::Left, " to: C5 "},   {0, MouseButton::Right, " to: C5 "},
      {6, MouseButton::Left, " from: C5 "}, {6, MouseButton::Right, " from: C5 "},
      {-1, MouseButton::Left, " to: C5 "},
  };
  for (const Row& row : rows) {
    state.controls.pieceIndex = row.pieceIndex;
    Click(row.button, "C5");
    EXPECT_EQ(state.controls.pieceGroupCaption, row.caption) << row.pieceIndex;
  }
}

}  // namespace

// Tests of adding and deleting pieces and choosing the piece kind.
#include "board/placing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing_fixture.h"

namespace {

using S = SelectionState;

constexpr int kBishop = 3;
constexpr int kBlank = 6;
constexpr int kBlackItem = 1;

class PlacingTest : public EditingTest {
 protected:
  // A from-square D2 and a to-square E4 are shown; a black bishop is chosen.
  void Choose(S selection, int pieceIndex = kBishop, int colourIndex = kBlackItem) {
    state.selection = selection;
    state.fromSquare = Sq("D2");
    state.toSquare = Sq("E4");
    state.controls.fromLabel.caption = "D2";
    state.controls.toLabel.caption = "E4";
    state.controls.pieceIndex = pieceIndex;
    state.controls.colourIndex = colourIndex;
  }
};

TEST_F(PlacingTest, AddsOnTheTargetOfEachSelectionState) {
  struct Row {
    S selection;
    const char* target;  // nullptr: nothing is written
    char glyph;
  };
  const Row rows[] = {
      {S::Idle, "E4", 'v'},        // light square
      {S::FromChosen, "D2", 'V'},  // dark square
      {S::FromPressed, nullptr, 0},
      {S::ToPressed, nullptr, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.selection));
    StartingPosition();
    Choose(row.selection);
    const EditControls controls = state.controls;
    std::vector<std::string> expected = master.Lines();
    if (row.target != nullptr) {
      const Square target = Sq(row.target);
      expected[LineOfRank(target.rank)][target.file] = row.glyph;
    }

    AddOrDeletePiece(state);

    EXPECT_EQ(master.Lines(), expected);
    EXPECT_EQ(mirror.Lines(), expected);
    EXPECT_EQ(mirror.wholeTextWrites, 0);
    EXPECT_FALSE(state.board.syncGuard);
    EXPECT_EQ(state.selection, S::Idle);
    EXPECT_EQ(state.controls.fromLabel, controls.fromLabel);
    EXPECT_EQ(state.controls.toLabel, controls.toLabel);
    EXPECT_EQ(state.controls.pieceGroupCaption, controls.pieceGroupCaption);
  }
}

TEST_F(PlacingTest, ASecondPressAfterAPendingFromSquareActsOnTheToSquare) {
  Choose(S::FromChosen);
  AddOrDeletePiece(state);
  EXPECT_EQ(At("D2"), 'V');
  EXPECT_EQ(At("E4"), '*');
  AddOrDeletePiece(state);
  EXPECT_EQ(At("E4"), 'v');
}

TEST_F(PlacingTest, DeletesWithBlankOrWithNoItemSelected) {
  Choose(S::Idle, kBlank, 0);
  state.toSquare = Sq("E1");
  AddOrDeletePiece(state);
  EXPECT_EQ(At("E1"), '+');

  Choose(S::Idle, -1, 0);
  state.toSquare = Sq("E2");
  AddOrDeletePiece(state);
  EXPECT_EQ(At("E2"), '*');
}

TEST_F(PlacingTest, ATargetHoldingANonGlyphReceivesASpace) {
  for (int pieceIndex = 0; pieceIndex <= kBlank; ++pieceIndex) {
    SCOPED_TRACE(pieceIndex);
    TypeSquare("E4", 'X');
    Choose(S::Idle, pieceIndex, 0);
    AddOrDeletePiece(state);
    EXPECT_EQ(At("E4"), ' ');
    EXPECT_EQ(mirror.Line(LineOfRank(4)), "$*+*+ +*+%");
  }
}

TEST_F(PlacingTest, PieceGroupSwitchesBetweenAddingAndDeleting) {
  struct Row {
    int pieceIndex;
    S selection;
    bool colourEnabled;
    const char* button;
    const char* caption;
  };
  const Row rows[] = {
      {5, S::Idle, true, "A&dd piece", " to: E4 "},
      {kBlank, S::Idle, false, "&Delete piece", " from: E4 "},
      {kBlank, S::FromPressed, false, "&Delete piece", " from: D2 "},
      {0, S::FromChosen, true, "A&dd piece", " to: D2 "},
      {kBlank, S::FromChosen, false, "&Delete piece", " from: D2 "},
      {4, S::ToPressed, true, "A&dd piece", " to: D2 "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    Choose(row.selection, row.pieceIndex);
    state.controls.colourGroupEnabled = !row.colourEnabled;
    ChoosePieceKind(state);
    EXPECT_EQ(state.controls.colourGroupEnabled, row.colourEnabled);
    EXPECT_EQ(state.controls.addButtonCaption, row.button);
    EXPECT_EQ(state.controls.pieceGroupCaption, row.caption);
    EXPECT_EQ(state.selection, row.selection);
  }
}

}  // namespace

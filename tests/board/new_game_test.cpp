// Tests of starting a new game.
#include "board/new_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/move_piece.h"
#include "editing_fixture.h"

namespace {

std::string Codes(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) text += Byte(code);
  return text;
}

struct NewGameRow {
  const char* name;
  bool doubleLines;
  bool notationBoxes;
  std::vector<std::string> lines;
};

const std::vector<std::string> kInner = {"tMvWlVmT", "OoOoOoOo", "*+*+*+*+", "+*+*+*+*",
                                         "*+*+*+*+", "+*+*+*+*", "pPpPpPpP", "RnBqKbNr"};

std::vector<std::string> Framed(const std::string& top, const std::vector<std::string>& left,
                                const std::string& right, const std::string& bottom) {
  std::vector<std::string> lines{top};
  for (std::size_t i = 0; i < kInner.size(); ++i) lines.push_back(left[i] + kInner[i] + right);
  lines.push_back(bottom);
  return lines;
}

std::vector<std::string> Each(const std::string& text) {
  return std::vector<std::string>(8, text);
}

std::vector<std::string> RankDigits(int rank8Code) {
  std::vector<std::string> digits;
  for (int i = 0; i < 8; ++i) digits.push_back(Codes({rank8Code - i}));
  return digits;
}

class NewGameTest : public EditingTest {};

TEST_F(NewGameTest, SetsUpTheStartingPositionInTheCurrentFrame) {
  const NewGameRow rows[] = {
      {"double lines, boxes", true, true,
       Framed("!\"\"\"\"\"\"\"\"#", Each("$"), "%", "/(((((((()")},
      {"double lines, font notation", true, false,
       Framed("!\"\"\"\"\"\"\"\"#", RankDigits(231), "%",
              "/" + Codes({232, 233, 234, 235, 236, 237, 238, 239}) + ")")},
      {"single lines, font notation", false, false,
       Framed("1222222223", RankDigits(199), "5",
              "7" + Codes({200, 201, 202, 203, 204, 205, 206, 207}) + "9")},
      {"single lines, boxes", false, true, Framed("1222222223", Each("4"), "5", "7888888889")},
  };
  for (const NewGameRow& row : rows) {
    SCOPED_TRACE(row.name);
    StartingPosition();
    MovePiece(state, Sq("E2"), Sq("E4"));
    TypeSquare("A1", 'X');
    state.settings.DoubleLines = row.doubleLines;
    state.settings.NotationBoxes = row.notationBoxes;
    BuildGlyphTables(state.tables, row.doubleLines);

    ASSERT_TRUE(StartNewGame(state).ok());

    EXPECT_EQ(master.Lines(), row.lines);
    EXPECT_EQ(mirror.Lines(), row.lines);
    EXPECT_EQ(state.board.boxes.visible, row.notationBoxes);
    EXPECT_EQ(At("E1"), 'K');
    EXPECT_EQ(At("A1"), 'R');
  }
}

TEST_F(NewGameTest, ForgetsTheOpenedFileAndKeepsSquaresLabelsAndGroups) {
  state.caption = "Edit Chess Board Position - GAME.BRD";
  state.webPageName = "GAME.HTM";
  state.selection = SelectionState::FromChosen;
  state.fromSquare = Sq("B7");
  state.toSquare = Sq("C6");
  state.controls.fromLabel = {"B7", kBlack, 14, 172, 19};
  state.controls.toLabel.caption = "C6";
  state.controls.pieceGroupCaption = " from: B7 ";
  state.controls.pieceIndex = 6;
  state.controls.colourGroupEnabled = false;
  state.controls.addButtonCaption = "&Delete piece";
  const EditControls controls = state.controls;

  ASSERT_TRUE(StartNewGame(state).ok());

  EXPECT_EQ(state.caption, "Edit Chess Board Position");
  EXPECT_EQ(state.webPageName, "");
  EXPECT_EQ(state.selection, SelectionState::Idle);
  EXPECT_EQ(state.fromSquare, Sq("B7"));
  EXPECT_EQ(state.toSquare, Sq("C6"));
  EXPECT_EQ(state.controls.fromLabel, controls.fromLabel);
  EXPECT_EQ(state.controls.toLabel, controls.toLabel);
  EXPECT_EQ(state.controls.pieceGroupCaption, controls.pieceGroupCaption);
  EXPECT_EQ(state.controls.pieceIndex, controls.pieceIndex);
  EXPECT_EQ(state.controls.colourGroupEnabled, controls.colourGroupEnabled);
  EXPECT_EQ(state.controls.addButtonCaption, controls.addButtonCaption);
}

}  // namespace

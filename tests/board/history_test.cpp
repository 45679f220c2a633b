// Tests of undoing and redoing changes of the position.
#include "board/undo_redo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/move_piece.h"
#include "board/new_game.h"
#include "board/placing.h"
#include "board/selection.h"
#include "board/square_labels.h"
#include "editing_fixture.h"
#include "starting_position.h"
#include "files/board_file.h"
#include "board/settings_choices.h"

namespace {

using std::chrono::milliseconds;

// The starting position with views that show the history each change, and a clock the
// test moves by hand.
class HistoryTest : public EditingTest {
 public:
  using EditingTest::state;  // the table's rows change it

  // A command as the window runs one: a step around the core's call.
  void Command(const std::function<void()>& change) {
    const HistoryStep step(state);
    change();
  }

  void Move(const char* from, const char* to) {
    Command([&] { MovePiece(state, Sq(from), Sq(to)); });
  }

  // The user's typing, one edit at a time, as fast as the clock says.
  void TypeAfter(milliseconds pause, const char* ref, char glyph) {
    now += pause;
    TypeSquare(ref, glyph);
  }

  std::vector<std::string> Text() const { return master.Lines(); }

 protected:
  void SetUp() override {
    EditingTest::SetUp();
    ConnectViewsWithHistory(state, master, mirror);
    state.history.SetClock([this] { return now; });
  }

  History::Clock::time_point now{};
};

struct ChangeRow {
  const char* name;
  std::function<void(HistoryTest&)> change;
};

// Every kind of change of the position, each from the starting position with the
// square E4 typed over, so that a new game is a change too.
const ChangeRow kChanges[] = {
    {"a move", [](HistoryTest& t) { t.Move("E2", "E4"); }},
    {"adding a piece",
     [](HistoryTest& t) {
       t.state.controls.pieceIndex = static_cast<int>(PieceKind::Queen);
       t.Command([&t] { AddOrDeletePiece(t.state); });
     }},
    {"deleting a piece",
     [](HistoryTest& t) {
       t.state.toSquare = Sq("D8");
       t.state.controls.pieceIndex = kBlankItem;
       t.Command([&t] { AddOrDeletePiece(t.state); });
     }},
    {"a new game", [](HistoryTest& t) { t.Command([&t] { ASSERT_TRUE(StartNewGame(t.state).ok()); }); }},
    {"opening a board file",
     [](HistoryTest& t) {
       std::vector<std::string> lines(10, std::string(10, ' '));
       lines[1] = " l+*+*+*+ ";
       lines[8] = " +*+*K*+* ";
       const std::string path = ::testing::TempDir() + "history_test.brd";
       std::ofstream(path, std::ios::binary) << FormatBoardFile("Chess Merida", lines);
       t.Command([&] { ASSERT_TRUE(LoadBoardFile(t.state, path).ok()); });
       std::remove(path.c_str());
     }},
    {"pasting a FEN position",
     [](HistoryTest& t) {
       Position position;
       ASSERT_TRUE(ParseFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1", position).ok());
       t.Command([&] {
         ASSERT_TRUE(FrameBoardText(t.state.board, t.state.tables.borders, t.state.settings,
                                    BoardListFromPlacement(t.state.tables.glyphs, position))
                         .ok());
       });
     }},
    {"a burst of typing",
     [](HistoryTest& t) {
       t.TypeAfter(milliseconds(5000), "A1", 'W');
       t.TypeAfter(milliseconds(400), "B1", '*');
       t.TypeAfter(milliseconds(1400), "C1", '+');
     }},
};

TEST_F(HistoryTest, EveryKindOfChangeIsOneStepUndoneAndRedone) {
  for (const ChangeRow& row : kChanges) {
    SCOPED_TRACE(row.name);
    StartingPosition();
    ConnectViewsWithHistory(state, master, mirror);
    TypeSquare("E4", 'b');
    state.history.Clear();
    const std::vector<std::string> before = Text();

    row.change(*this);
    const std::vector<std::string> after = Text();
    ASSERT_NE(after, before);
    EXPECT_EQ(state.history.UndoCount(), 1u);

    state.selection = SelectionState::FromChosen;
    ASSERT_TRUE(UndoChange(state));
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(mirror.Lines(), before);
    EXPECT_EQ(At("E4"), 'b');  // the grid follows
    EXPECT_EQ(state.selection, SelectionState::Idle);
    EXPECT_FALSE(UndoChange(state));

    ASSERT_TRUE(RedoChange(state));
    EXPECT_EQ(Text(), after);
    EXPECT_EQ(mirror.Lines(), after);
    EXPECT_FALSE(RedoChange(state));
  }
}

TEST_F(HistoryTest, CastlingIsOneStep) {
  TypeSquare("F1", '*');
  TypeSquare("G1", '+');
  state.history.Clear();
  const std::vector<std::string> before = Text();
  Move("E1", "G1");
  ASSERT_EQ(At("G1"), 'K');
  ASSERT_EQ(At("F1"), 'r');
  ASSERT_TRUE(UndoChange(state));
  EXPECT_EQ(Text(), before);
}

// The first edit opens a step; edits within the pause join it, a longer pause or any
// command between them starts a new one.
TEST_F(HistoryTest, TypingIsGroupedIntoBursts) {
  const std::vector<std::string> start = Text();
  TypeAfter(milliseconds(0), "A3", 'Q');
  TypeAfter(History::kTypingPause, "B3", 'Q');
  const std::vector<std::string> firstBurst = Text();
  TypeAfter(History::kTypingPause + milliseconds(1), "C3", 'Q');
  const std::vector<std::string> secondBurst = Text();
  Command([] {});  // a command that changes nothing still ends the burst
  TypeAfter(milliseconds(1), "D3", 'Q');
  EXPECT_EQ(state.history.UndoCount(), 3u);

  ASSERT_TRUE(UndoChange(state));
  EXPECT_EQ(Text(), secondBurst);
  ASSERT_TRUE(UndoChange(state));
  EXPECT_EQ(Text(), firstBurst);
  ASSERT_TRUE(UndoChange(state));
  EXPECT_EQ(Text(), start);
}

TEST_F(HistoryTest, TypingRightAfterAnUndoIsANewStep) {
  TypeAfter(milliseconds(0), "A3", 'Q');
  const std::vector<std::string> typed = Text();
  Move("E2", "E4");
  ASSERT_TRUE(UndoChange(state));
  TypeAfter(milliseconds(1), "B3", 'Q');
  ASSERT_TRUE(UndoChange(state));
  EXPECT_EQ(Text(), typed);
}

TEST_F(HistoryTest, ANewChangeForgetsWhatCouldBeRedone) {
  Move("E2", "E4");
  Move("E7", "E5");
  ASSERT_TRUE(UndoChange(state));
  Move("D2", "D4");
  EXPECT_FALSE(RedoChange(state));
  EXPECT_EQ(At("E7"), 'O');
  EXPECT_EQ(At("D4"), 'P');

  // Typing forgets it too.
  ASSERT_TRUE(UndoChange(state));
  TypeAfter(milliseconds(0), "A3", 'Q');
  EXPECT_FALSE(RedoChange(state));
}

TEST_F(HistoryTest, ACommandThatChangesNothingLeavesNoStep) {
  Move("E2", "E4");
  state.selection = SelectionState::ToPressed;  // Add/Delete has no target now
  Command([this] { AddOrDeletePiece(state); });
  Move("E4", "E4");
  EXPECT_EQ(state.history.UndoCount(), 1u);
}

// The oldest steps go beyond 1,000: the first undo goes back to the text after the
// first move, which is where undoing then stops.
TEST_F(HistoryTest, KeepsTheLatestThousandSteps) {
  Move("E2", "E4");
  const std::vector<std::string> afterFirst = Text();
  for (std::size_t i = 0; i < History::kMaxSteps; ++i) {
    if (i % 2 == 0) Move("E4", "E5");
    else Move("E5", "E4");
  }
  EXPECT_EQ(state.history.UndoCount(), History::kMaxSteps);
  std::size_t undone = 0;
  while (UndoChange(state)) ++undone;
  EXPECT_EQ(undone, History::kMaxSteps);
  EXPECT_EQ(Text(), afterFirst);
  std::size_t redone = 0;
  while (RedoChange(state)) ++redone;
  EXPECT_EQ(redone, History::kMaxSteps);
  EXPECT_EQ(At("E4"), 'p');
}

// A new frame is no step of its own; the squares undoing brings back are shown in the
// frame the settings give now.
TEST_F(HistoryTest, UndoingAfterANewFrameRestoresTheSquaresInThatFrame) {
  Move("E2", "E4");
  SettingsChoices choices = ChoicesFromSettings(state.settings, 0);
  choices.doubleLines = false;
  choices.notationBoxes = false;
  Command([&] { ASSERT_TRUE(ApplySettingsChoices(state, choices).ok()); });
  EXPECT_EQ(state.history.UndoCount(), 1u);
  const std::vector<std::string> reframed = Text();

  ASSERT_TRUE(UndoChange(state));
  EXPECT_EQ(Text(), FramedStartSingleLinesFontNotation());
  EXPECT_EQ(mirror.Lines(), FramedStartSingleLinesFontNotation());
  ASSERT_TRUE(RedoChange(state));
  EXPECT_EQ(Text(), reframed);
}

// Undoing brings back what the user typed as it was, short lines and lines below the
// board included; after a change of frame, the squares a short line has, in that frame.
TEST_F(HistoryTest, RestoresLinesTheUserShortenedOrAdded) {
  std::vector<std::string> typed = Text();
  typed[4] = "$+*+";
  typed.push_back("a note below the board");
  master.SetLines(typed);
  Move("E2", "E4");
  ASSERT_TRUE(UndoChange(state));
  EXPECT_EQ(Text(), typed);

  // The new frame drops the lines below the board, which makes it a step.
  ASSERT_TRUE(RedoChange(state));
  SettingsChoices choices = ChoicesFromSettings(state.settings, 0);
  choices.doubleLines = false;
  choices.notationBoxes = false;
  Command([&] { ASSERT_TRUE(ApplySettingsChoices(state, choices).ok()); });
  ASSERT_TRUE(UndoChange(state));
  const std::vector<std::string> start = FramedStartSingleLinesFontNotation();
  EXPECT_EQ(Text()[4], start[4].substr(0, 4) + start[4].substr(9));
  EXPECT_EQ(Text()[10], "a note below the board");
}

}  // namespace

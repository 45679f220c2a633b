// Undoing and redoing changes of the position.
#pragma once

#include <string>
#include <vector>

#include "board/board_view.h"
#include "board/history.h"
#include "board/program_state.h"

// Plugs the two views into the board as ConnectViews does, and shows the history every
// change of the master, so that edits in the plain-text view become steps.
void ConnectViewsWithHistory(ProgramState& state, BoardView& master, BoardView& mirror);

// One change of the position by a command: holds the text the command starts from and,
// when the scope ends, keeps it as a step if undoing would change what the views show.
// A command that changed nothing, or only the frame, leaves no step.
class HistoryStep {
 public:
  explicit HistoryStep(ProgramState& state);
  ~HistoryStep();
  HistoryStep(const HistoryStep&) = delete;
  HistoryStep& operator=(const HistoryStep&) = delete;

 private:
  ProgramState& state_;
  BoardSnapshot before_;
};

// The master's text now, in the frame it is shown in.
BoardSnapshot TakeSnapshot(const ProgramState& state);

// What the views would show once the snapshot is restored: its text as it was while the
// frame is the one it was taken in; after a change of frame its squares, and any lines
// below the board, in the current frame.
std::vector<std::string> RestoredLines(const ProgramState& state, const BoardSnapshot& snapshot);

// Shows the text before the latest step (or, redoing, after the latest undone one) in
// the current frame, with the selection Idle. The caption, the name the Save dialog
// proposes and the settings stay as they are. False when there was nothing to restore.
bool UndoChange(ProgramState& state);
bool RedoChange(ProgramState& state);

// Shows a snapshot as undoing to it would (RestoredLines), with the selection Idle and
// its side to move, castling rights and en passant square.
void ShowSnapshot(ProgramState& state, const BoardSnapshot& snapshot);

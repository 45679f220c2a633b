// Recording the steps of the position and walking back and forth through them.
#include "board/undo_redo.h"

#include <utility>

#include "board/board_text.h"

void ConnectViewsWithHistory(ProgramState& state, BoardView& master, BoardView& mirror) {
  ConnectViews(state.board, master, mirror);
  master.SetChangeListener([&state] {
    BoardTextChanged(state.board);
    state.history.MasterChanged(state.board.master->Lines(), !state.board.syncGuard);
  });
  state.history.MasterChanged(master.Lines(), false);
}

HistoryStep::HistoryStep(ProgramState& state) : state_(state), before_(state.board.master->Lines()) {
  state_.history.EndTyping();
}

HistoryStep::~HistoryStep() {
  if (RestoredLines(state_, before_) != state_.board.master->Lines()) {
    state_.history.Record(std::move(before_));
  }
}

std::vector<std::string> RestoredLines(const ProgramState& state, const BoardSnapshot& snapshot) {
  return FramedLines(state.tables.borders, state.settings, snapshot);
}

namespace {

using Walk = std::optional<BoardSnapshot> (History::*)(BoardSnapshot, const History::Changes&);

bool Restore(ProgramState& state, Walk walk) {
  BoardSnapshot current = state.board.master->Lines();
  const auto changes = [&state, &current](const BoardSnapshot& entry) {
    return RestoredLines(state, entry) != current;
  };
  const std::optional<BoardSnapshot> entry = (state.history.*walk)(current, changes);
  if (!entry) return false;
  state.selection = SelectionState::Idle;
  // The restored list has ten lines at least, so framing cannot fail.
  (void)FrameBoardText(state.board, state.tables.borders, state.settings, RestoredLines(state, *entry));
  return true;
}

}  // namespace

bool UndoChange(ProgramState& state) { return Restore(state, &History::Undo); }

bool RedoChange(ProgramState& state) { return Restore(state, &History::Redo); }

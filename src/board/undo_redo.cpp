// Recording the steps of the position and walking back and forth through them.
#include "board/undo_redo.h"

#include <utility>

#include "board/board_text.h"
#include "board/editor_position.h"

void ConnectViewsWithHistory(ProgramState& state, BoardView& master, BoardView& mirror) {
  ConnectViews(state.board, master, mirror);
  master.SetChangeListener([&state] {
    BoardTextChanged(state.board);
    FollowSquares(state);
    state.history.MasterChanged(TakeSnapshot(state), !state.board.syncGuard);
  });
  state.history.MasterChanged(TakeSnapshot(state), false);
}

BoardSnapshot TakeSnapshot(const ProgramState& state) {
  return {state.board.master->Lines(), state.tables.borders, state.settings.NotationBoxes,
          state.position};
}

namespace {

bool InCurrentFrame(const ProgramState& state, const BoardSnapshot& snapshot) {
  return snapshot.borders == state.tables.borders &&
         snapshot.notationBoxes == state.settings.NotationBoxes;
}

}  // namespace

HistoryStep::HistoryStep(ProgramState& state) : state_(state), before_(TakeSnapshot(state)) {
  state_.history.EndTyping();
}

HistoryStep::~HistoryStep() {
  if (RestoredLines(state_, before_) != state_.board.master->Lines() ||
      !(before_.position == state_.position)) {
    state_.history.Record(std::move(before_));
  }
  state_.history.MasterChanged(TakeSnapshot(state_), false);
}

std::vector<std::string> RestoredLines(const ProgramState& state, const BoardSnapshot& snapshot) {
  // Framing again is not the same as keeping: a short line's right edge would count as
  // a square.
  if (InCurrentFrame(state, snapshot)) return snapshot.lines;
  return FramedLines(state.tables.borders, state.settings, snapshot.lines);
}

namespace {

using Walk = std::optional<BoardSnapshot> (History::*)(BoardSnapshot, const History::Changes&);

bool Restore(ProgramState& state, Walk walk) {
  const BoardSnapshot current = TakeSnapshot(state);
  const auto changes = [&state, &current](const BoardSnapshot& entry) {
    return RestoredLines(state, entry) != current.lines || !(entry.position == current.position);
  };
  const std::optional<BoardSnapshot> entry = (state.history.*walk)(current, changes);
  if (!entry) return false;
  ShowSnapshot(state, *entry);
  return true;
}

}  // namespace

void ShowSnapshot(ProgramState& state, const BoardSnapshot& snapshot) {
  state.selection = SelectionState::Idle;
  if (InCurrentFrame(state, snapshot)) {
    SyncGuardScope guard(state.board);
    state.board.master->SetLines(snapshot.lines);
    state.board.mirror->SetLines(snapshot.lines);
  } else {
    std::vector<std::string> list = snapshot.lines;
    if (list.size() < kBoardLines) list.resize(kBoardLines);  // so that framing cannot fail
    (void)FrameBoardText(state.board, state.tables.borders, state.settings, std::move(list));
  }
  state.position = snapshot.position;  // after the text, whose change worked the rights out anew
  state.history.MasterChanged(TakeSnapshot(state), false);
}

bool UndoChange(ProgramState& state) { return Restore(state, &History::Undo); }

bool RedoChange(ProgramState& state) { return Restore(state, &History::Redo); }

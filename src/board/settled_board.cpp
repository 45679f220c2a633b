// Telling a changed board from a settled one, and bringing back the last session's.
#include "board/settled_board.h"

#include <utility>

#include "board/undo_redo.h"

void SettleBoard(ProgramState& state) { state.settledBoard = TakeSnapshot(state); }

bool ChangedSinceSettled(const ProgramState& state) {
  return RestoredLines(state, state.settledBoard) != state.board.master->Lines() ||
         state.settledBoard.position.sideToMove != state.position.sideToMove;
}

void OfferLastSession(ProgramState& state, std::optional<BoardSnapshot> board) {
  state.lastSession = std::move(board);
  if (state.lastSession) state.history.Record(*state.lastSession);
}

bool RestoreLastSession(ProgramState& state) {
  if (!state.lastSession) return false;
  const HistoryStep step(state);
  ShowSnapshot(state, *state.lastSession);
  return true;
}

// The editor's side to move, castling rights and en passant square beside its squares.
#include "board/editor_position.h"

#include "board/fen.h"

namespace {

// The placement the grid shows; nothing when a square holds no piece glyph.
std::optional<Position> GridPlacement(const ProgramState& state) {
  Position placement;
  if (!PositionFromGrid(state.tables.glyphs, state.board.grid, placement).ok()) return std::nullopt;
  return placement;
}

}  // namespace

Status EditorPosition(const ProgramState& state, ChessPosition& position) {
  Position placement;
  if (Status status = PositionFromGrid(state.tables.glyphs, state.board.grid, placement);
      !status.ok())
    return status;
  ChessPosition shown = state.position;
  if (!(shown.placement == placement)) {
    // The squares changed since the last follow (the state was not told): as FollowSquares.
    shown.placement = placement;
    shown.castling = CastlingOfPlacement(placement);
    shown.enPassant.reset();
  }
  shown.remark.clear();
  shown.annotations = {};
  position = std::move(shown);
  return Status::Ok();
}

void FollowSquares(ProgramState& state) {
  const std::optional<Position> placement = GridPlacement(state);
  // A square that holds no glyph (typed in the plain-text view) changes nothing yet.
  if (!placement || *placement == state.position.placement) return;
  state.position.placement = *placement;
  state.position.castling = CastlingOfPlacement(*placement);
  state.position.enPassant.reset();
}

void ResetPositionFields(ProgramState& state) {
  state.position = ChessPositionOf(GridPlacement(state).value_or(Position{}));
}

void TakePositionFields(ProgramState& state, const ChessPosition& pasted) {
  ChessPosition fields = pasted;
  fields.placement = GridPlacement(state).value_or(pasted.placement);
  fields.remark.clear();
  fields.annotations = {};
  state.position = std::move(fields);
}

void SetSideToMove(ProgramState& state, PieceColour side) {
  if (state.position.sideToMove == side) return;
  state.position.sideToMove = side;
  // The square a pawn passed belongs to the other side's move: it goes with the change.
  state.position.enPassant.reset();
}

void ToggleSideToMove(ProgramState& state) {
  SetSideToMove(state, Opponent(state.position.sideToMove));
}

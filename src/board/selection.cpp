// The from- and to-square selection driven by presses and releases.
#include "board/selection.h"

#include "board/edit_controls.h"
#include "board/move_piece.h"
#include "board/pointer.h"
#include "board/square_labels.h"

namespace {

bool OverBoard(const ProgramState& state) {
  return state.controls.cursor == kBoardCursor;
}

void ShowChosen(ProgramState& state, LabelLook& label, Square square) {
  label.caption = SquareRef(square);
  HighlightLabel(label, state.isWin3x);
  state.controls.pieceGroupCaption = TargetCaption(state.controls.pieceIndex, label);
}

}  // namespace

Status PointerPressed(ProgramState& state, MouseButton button, Point position) {
  PointerMoved(state, position);
  if (!OverBoard(state)) return Status::Ok();
  Square square;
  if (Status status = SquareFromPoint(state.boardOrigin, position, square); !status.ok())
    return status;
  ChooseSquare(state, button, square);
  return Status::Ok();
}

void PointerReleased(ProgramState& state, MouseButton button, Point position) {
  PointerMoved(state, position);
  if (!OverBoard(state)) return;
  EndChoice(state, button);
}

void ChooseSquare(ProgramState& state, MouseButton button, Square square) {
  state.cursorSquare = square;
  if (button == MouseButton::Left) {
    if (state.selection == SelectionState::Idle) state.selection = SelectionState::FromPressed;
    state.fromSquare = square;
    ShowChosen(state, state.controls.fromLabel, square);
  } else {
    if (state.selection == SelectionState::FromChosen) state.selection = SelectionState::ToPressed;
    state.toSquare = square;
    ShowChosen(state, state.controls.toLabel, square);
  }
}

void EndChoice(ProgramState& state, MouseButton button) {
  if (button == MouseButton::Left) {
    if (state.selection == SelectionState::FromPressed)
      state.selection = SelectionState::FromChosen;
    UnhighlightLabel(state.controls.fromLabel, state.isWin3x);
    return;
  }
  if (state.selection == SelectionState::ToPressed) {
    state.selection = SelectionState::Idle;
    MovePiece(state, state.fromSquare, state.toSquare);
  }
  UnhighlightLabel(state.controls.toLabel, state.isWin3x);
}

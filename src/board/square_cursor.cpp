// Moving the square cursor, and the clicks and placements it makes.
#include "board/square_cursor.h"

#include <algorithm>

#include "board/placing.h"

void MoveSquareCursor(ProgramState& state, int files, int ranks) {
  state.cursorSquare.file = std::clamp(state.cursorSquare.file + files, 1, 8);
  state.cursorSquare.rank = std::clamp(state.cursorSquare.rank + ranks, 1, 8);
}

void ClickCursorSquare(ProgramState& state, MouseButton button) {
  ChooseSquare(state, button, state.cursorSquare);
  EndChoice(state, button);
}

PieceColour TypedColour(const ProgramState& state, bool otherColour) {
  const bool white = (state.controls.colourIndex == 0) != otherColour;
  return white ? PieceColour::White : PieceColour::Black;
}

void PlaceOnCursorSquare(ProgramState& state, PieceKind kind, bool otherColour) {
  const PieceColour colour =
      kind == PieceKind::Blank ? PieceColour::NoColour : TypedColour(state, otherColour);
  PutPiece(state, state.cursorSquare, kind, colour);
}

// The square cursor: choosing squares and placing pieces from the keyboard.
#pragma once

#include "board/glyphs.h"
#include "board/program_state.h"
#include "board/selection.h"

// Moves the cursor by whole squares, files to the right and ranks up as the board is
// shown (White at the bottom); it stops at the board's edge.
void MoveSquareCursor(ProgramState& state, int files, int ranks);

// What a click of the button (a press and its release) on the cursor's square does:
// the left button picks the from-square, the right one the to-square and the move.
void ClickCursorSquare(ProgramState& state, MouseButton button);

// A piece typed on the cursor's square, of the colour chosen in the colour group or of
// the other one; Blank empties the square. The selection stays as it was.
void PlaceOnCursorSquare(ProgramState& state, PieceKind kind, bool otherColour);

// The colour a typed piece takes.
PieceColour TypedColour(const ProgramState& state, bool otherColour);

// Dragging a piece from its square to another with the left button held.
#pragma once

#include "board/program_state.h"

// A left press at position, after PointerPressed has chosen its square: a press on a
// square with a piece on it arms the drag; anywhere else nothing is carried.
void ArmDrag(ProgramState& state, Point position);

// The pointer moved with the left button held: once it is startDistance pixels or more
// from where the button went down, the piece follows it. True while it does.
bool DragMoved(ProgramState& state, Point position, int startDistance);

// The left button released at position, after PointerReleased: a piece dragged onto
// another square of the board goes there as a right click on that square would send
// it, castling included. Dropped off the board or on its own square it stays, and a
// release without a drag is the plain click it was. True when the piece moved.
bool DropPiece(ProgramState& state, Point position);

// Forgets the drag.
void CancelDrag(ProgramState& state);

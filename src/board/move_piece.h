// Moving a piece from one square to another.
#pragma once

#include "board/program_state.h"
#include "board/square.h"

// Carries whatever stands on from to to and empties from; no chess rule is checked.
// With the castling setting on, a king's two-square move from E1 or E8 onto an empty
// rook-side square also brings the rook across.
void MovePiece(ProgramState& state, Square from, Square to);

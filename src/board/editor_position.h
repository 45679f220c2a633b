// The whole position the editor holds: the squares of its board text and the rest.
#pragma once

#include "base/status.h"
#include "board/position.h"
#include "board/program_state.h"

// The board text holds the squares only; the program state keeps the side to move, the
// castling rights, the en passant square and the clocks beside it (state.position).
// They follow the squares: after any change of the squares the castling rights are
// worked out again from the placement and the en passant square is dropped; the side
// to move and the clocks stay. Undo and redo restore them with the text (undo_redo.h).

// The position shown now, for copying: the squares read from the grid (failing as
// PositionFromGrid does, on a square that holds no piece glyph) and the rest from the
// state. Its remark is empty.
Status EditorPosition(const ProgramState& state, ChessPosition& position);

// Called on every change of the master: when the squares read otherwise than the
// placement state.position was last set for, the rights are worked out again.
void FollowSquares(ProgramState& state);

// The fields of a position whose squares alone are known (a new game, a board file
// opened): White to move, the rights the placement shows, no en passant, move 1.
void ResetPositionFields(ProgramState& state);

// The fields of a pasted record, kept as pasted; its squares are already on the board.
void TakePositionFields(ProgramState& state, const ChessPosition& pasted);

// Sets the side to move, or hands the move to the other side. The squares stay.
void SetSideToMove(ProgramState& state, PieceColour side);
void ToggleSideToMove(ProgramState& state);

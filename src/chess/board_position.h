// Between the board's position record and the rules' position.
#pragma once

#include "board/position.h"
#include "chess/position.h"

namespace chess {

// The rules' position of a record: placement, side to move, the castling rights whose
// king and rook stand at home, the en passant square, the clocks. Whatever the placement
// (no king, pawns on the last rank), the answer is a position the rules can ask about.
Position FromRecord(const ChessPosition& record);

// The record of a position, without remark or annotations.
ChessPosition ToRecord(const Position& position);

// Whether the side that is not to move stands in check: a position no game reaches.
bool SideNotToMoveInCheck(const ChessPosition& record);

}  // namespace chess

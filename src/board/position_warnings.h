// What no game can reach: the checks of a position that warn and never refuse.
#pragma once

#include <string>
#include <vector>

#include "board/position.h"

// A teacher may set up a position no game reaches on purpose, so these are warnings for
// the user, never a refusal. Each names what is wrong and where:
//   "White has no king", "Black has 2 kings, on e8 and h8",
//   "White pawn on e8: no pawn stands on rank 1 or 8",
//   "Black has 9 pawns, more than 8", "White has 17 pieces, more than 16",
//   "Castling right K dropped: no white rook on h1",
//   "En passant square d6 dropped: no black pawn on d5".
// A castling right or en passant square the placement contradicts is also taken out of
// the position, so that what is written from it is a record other programs read. Whether
// the side not to move is in check needs the rules of chess and is told beside these.
std::vector<std::string> CheckPlacement(ChessPosition& position);

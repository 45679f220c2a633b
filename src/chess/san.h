// Moves in standard algebraic notation, read leniently and written exactly.
#pragma once

#include <string>
#include <string_view>

#include "chess/position.h"
#include "chess/types.h"
#include "base/status.h"

namespace chess {

// The move in standard algebraic notation: "Nbd7", "exd6", "e8=Q+", "O-O-O", "Qh7#".
std::string SanOf(const Position& position, Move move);

// Reads a move of the side to move as games are written by people and programs: SAN,
// with castling as O-O or 0-0, promotion as e8=Q, e8Q or e8(Q), captures with or
// without x or :, a needless origin or a whole one (Ng1f3, Ng1-f3, e2e4), a leading P
// for pawns, "e.p." after en passant, and check, mate and judgement marks (+ # ! ? and
// their pairs) after it, right or wrong. Refused with the reason, the move unchanged:
// "no knight can reach d7", "Nd7 is ambiguous: the knights on b8 and f6 can both go
// there", "Ne5 would leave the king in check", "O-O is not possible here",
// "e8 needs the piece the pawn becomes", "'Xe4' is not a move".
Status ReadSan(const Position& position, std::string_view text, Move& move);

// The move number and the move as a caption names them: "24.Rxd4", "31...Kg7".
std::string NumberedSan(const Position& position, Move move);

}  // namespace chess

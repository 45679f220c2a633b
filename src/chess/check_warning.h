// The warnings about a position set up by hand, with the one that needs the rules: check.
#pragma once

#include <string>
#include <vector>

#include "board/position.h"

// Every warning of CheckPlacement (board/position_warnings.h), which also drops the
// castling rights and en passant square the placement contradicts, and then, when the
// side not to move has one king and it is attacked, "Black is in check with White to
// move (king on e8)": no game reaches a position in which the side to move could take
// the king.
std::vector<std::string> PositionWarnings(ChessPosition& position);

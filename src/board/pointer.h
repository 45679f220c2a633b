// Pointer geometry: which square lies under a point, and the cursor over the board.
#pragma once

#include "board/program_state.h"
#include "board/square.h"
#include "base/status.h"

inline constexpr const char* kRangeCheckError = "Range check error";

// The squares begin 34 pixels inside the chess-font view (its margin and the frame
// glyph) and are 32 pixels wide, the height of the view's font: the board area runs
// from origin + 34 to origin + 289 on both axes, both ends included.
inline constexpr int kBoardNear = 34;
inline constexpr int kBoardFar = 289;
inline constexpr int kSquarePixels = 32;

// Whether a position in window client pixels lies over the board's squares.
bool InBoardArea(Point origin, Point position);

// Shows the board cursor over the squares and the default cursor elsewhere. The press
// and release handlers read the cursor back to learn where the pointer was last seen.
void PointerMoved(ProgramState& state, Point position);

// The square under a position, file A at the left and rank 8 at the top. A square
// outside 1..8 (only possible off the board area) is refused with kRangeCheckError and
// leaves square as it was.
Status SquareFromPoint(Point origin, Point position, Square& square);

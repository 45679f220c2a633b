// Starting a new game.
#pragma once

#include "board/program_state.h"
#include "base/status.h"

// Sets up the starting position in the current frame, forgets the name the Save
// dialog would propose and gives the window its plain caption back (the window moves
// the plain-text view's caret to the start and copies state.caption onto its title).
// Squares, labels and the piece and colour groups stay as they were.
Status StartNewGame(ProgramState& state);

// The board as last opened, saved or started, and the board the last session kept.
#pragma once

#include "board/program_state.h"

// The board now is the one the user last opened, saved or started with: quitting
// keeps nothing while it stays so.
void SettleBoard(ProgramState& state);

// Whether the squares or the side to move differ from the settled board (a new frame
// alone is no change).
bool ChangedSinceSettled(const ProgramState& state);

// The last session's board as the oldest undo step, behind the board the program
// starts with, so that undo brings it back; the same board is offered by
// RestoreLastSession. Nothing happens for no board.
void OfferLastSession(ProgramState& state, std::optional<BoardSnapshot> board);

// Shows the last session's board as a step of its own; false when there is none.
bool RestoreLastSession(ProgramState& state);

// Choosing the from- and to-square with the mouse buttons.
#pragma once

#include <cstdint>

#include "board/program_state.h"
#include "platform/status.h"

// The left button picks the from-square; any other button counts as the right one
// and picks the to-square.
enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

// A press over the board: chooses its square, shows it in its label, highlights the
// label and names it in the piece group's caption, whatever the selection state; the
// state itself only moves on as the selection table allows. Off the board (the cursor
// is not the board cursor) nothing happens. A square outside the board refuses the
// whole press with kRangeCheckError.
Status PointerPressed(ProgramState& state, MouseButton button, Point position);

// A release over the board: advances the selection, runs the move when one is due and
// takes the highlight off the label. The squares were fixed at the press, so the
// release position plays no part. Off the board nothing happens, which leaves the
// label highlighted and the state where it was until the next press.
void PointerReleased(ProgramState& state, MouseButton button);

// The same two steps for a square named directly (the keyboard, a dropped piece),
// wherever the pointer is. Choosing a square also puts the square cursor on it.
void ChooseSquare(ProgramState& state, MouseButton button, Square square);
void EndChoice(ProgramState& state, MouseButton button);

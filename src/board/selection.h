// Choosing the from- and to-square with the mouse buttons.
#pragma once

#include <cstdint>

#include "board/program_state.h"
#include "base/status.h"

// The left button picks the from-square; any other button counts as the right one
// and picks the to-square.
enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

// A press over the board: chooses its square, shows it in its label, highlights the
// label and names it in the piece group's caption, whatever the selection state; the
// state itself only moves on as the selection table allows. The press is judged by
// its own position, which first updates the record of where the pointer was seen (the
// cursor), so a pointer that jumped off the board with no motion seen in between
// cannot press a square it is no longer over. Off the board nothing happens.
Status PointerPressed(ProgramState& state, MouseButton button, Point position);

// A release over the board: advances the selection, runs the move when one is due and
// takes the highlight off the label. Like a press it updates the pointer record from
// its own position; the squares were fixed at the press, so the position only says
// whether the release is over the board. Off the board nothing happens, which leaves
// the label highlighted and the state where it was until the next press.
void PointerReleased(ProgramState& state, MouseButton button, Point position);

// The same two steps for a square named directly (the keyboard, a dropped piece),
// wherever the pointer is. Choosing a square also puts the square cursor on it.
void ChooseSquare(ProgramState& state, MouseButton button, Square square);
void EndChoice(ProgramState& state, MouseButton button);

// Adding or deleting a piece, and what choosing a piece kind changes.
#pragma once

#include "board/glyphs.h"
#include "board/program_state.h"
#include "board/square.h"

inline constexpr const char* kAddPieceCaption = "A&dd piece";
inline constexpr const char* kDeletePieceCaption = "&Delete piece";

// The Add/Delete button: draws the chosen piece (or, with Blank chosen, the empty
// square) on the target in the shade of the glyph standing there. The target is the
// to-square when nothing is pending and the pending from-square after a left click;
// while a button is held down there is none. The selection is Idle afterwards.
void AddOrDeletePiece(ProgramState& state);

// Draws a piece of this kind and colour (Blank: the empty square) on the square, in
// the shade of the glyph standing there; a square holding no glyph gets a space.
void PutPiece(ProgramState& state, Square square, PieceKind kind, PieceColour colour);

// A click in the piece group, after state.controls.pieceIndex holds the new item:
// switches the button and the colour group between adding and deleting and renames
// the target in the group's caption.
void ChoosePieceKind(ProgramState& state);

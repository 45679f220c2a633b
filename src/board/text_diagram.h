// The board as a diagram of Unicode chess symbols, for chats, forums and mail.
#pragma once

#include <string>

#include "board/diagram_view.h"
#include "board/fen.h"

// Eight ranks, rank 8 at the top, each led by its digit, and a last line of file letters,
// in UTF-8 with a "\n" after every line. Pieces are the Unicode chess symbols (white
// U+2654..U+2659, black U+265A..U+265F); an empty light square is a middle dot
// (U+00B7) and an empty dark square a light shade (U+2591), A1 dark. Squares are one
// space apart, so that in a monospaced font they come out about as wide as high and
// every column stays under its letter:
//   8 ♜ ♞ ♝ ♛ ♚ ♝ ♞ ♜
//   ...
//   1 ♖ ♘ ♗ ♕ ♔ ♗ ♘ ♖
//     a b c d e f g h
//
// Flipped, the ranks run from 1 at the top and the files from h on the left, each
// square keeping its own shade's mark. With a side to move, the line of that side's
// first rank ends in a space and a marker: a black circle (U+25CF) for Black, a white
// circle (U+25CB) for White.
std::string TextDiagram(const Position& position, const DiagramView& view = {});

inline constexpr const char* kBlackToMoveMark = "\u25CF";
inline constexpr const char* kWhiteToMoveMark = "\u25CB";

inline constexpr const char* kLightSquareMark = "\u00B7";
inline constexpr const char* kDarkSquareMark = "\u2591";

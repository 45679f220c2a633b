// The board as a diagram of Unicode chess symbols, for chats, forums and mail.
#pragma once

#include <string>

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
std::string TextDiagram(const Position& position);

inline constexpr const char* kLightSquareMark = "\u00B7";
inline constexpr const char* kDarkSquareMark = "\u2591";

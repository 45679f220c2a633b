// The position, a square and a change of the board in words, for screen readers.
#pragma once

#include <optional>
#include <string>

#include "board/board_text.h"
#include "board/glyphs.h"
#include "board/square.h"

// "e4": a square as it is spoken, in lower case.
std::string SpokenSquare(Square square);

// "white pawn"; the empty text for Blank.
std::string PieceInWords(PieceKind kind, PieceColour colour);

// "White: king e1, queen d1, rook a1, …; Black: king e8, …", each side's pieces from
// the king down to the pawns, each kind along the files from a to h and up the ranks.
// A side without a piece reads "no pieces". With a side to move the words end with
// "; White to move" or "; Black to move".
std::string PositionInWords(const GlyphTable& table, const Board& board,
                            std::optional<PieceColour> sideToMove = std::nullopt);

// "e4, white pawn" or "e4, empty"; a square holding no glyph reads as empty.
std::string SquareInWords(const GlyphTable& table, const Board& board, Square square);

// "e2 to e4".
std::string MoveInWords(Square from, Square to);

// What now stands on a square after a placement: "white knight on f3", or "f3 emptied".
std::string PlacementInWords(const GlyphTable& table, const Board& board, Square square);

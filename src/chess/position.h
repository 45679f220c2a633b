// A position of a game of chess: where the pieces stand, whose move it is, the castling
// rights, the en passant square and the two clocks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chess/bitboard.h"
#include "chess/types.h"
#include "base/status.h"

namespace chess {

struct Position {
  std::array<Bitboard, 6> byKind{};    // both colours, by Kind
  std::array<Bitboard, 2> byColour{};  // all kinds, by Colour
  std::array<Piece, 64> board{};       // what stands on each square
  Colour sideToMove = Colour::White;
  std::uint8_t castling = 0;           // CastlingRight bits
  SquareIndex enPassant = kNoSquare;   // the square a pawn passed over in the last move
  int halfmoveClock = 0;
  int fullmoveNumber = 1;

  Piece At(SquareIndex square) const { return board[square]; }
  Bitboard Occupied() const { return byColour[0] | byColour[1]; }
  Bitboard Pieces(Colour colour) const { return byColour[Index(colour)]; }
  Bitboard Pieces(Colour colour, Kind kind) const { return byColour[Index(colour)] & byKind[Index(kind)]; }
  SquareIndex KingSquare(Colour colour) const;

  void Put(SquareIndex square, Piece piece);
  void Clear(SquareIndex square);

  bool operator==(const Position&) const = default;
};

// The starting position of a game.
Position StartingPosition();

// The pieces of an 8 x 8 array (index 0 is a1, 7 is h1, 63 is h8) with the given side
// to move; no castling, no en passant, clocks 0 and 1. For asking about a position set
// up by hand, such as whether the side not to move stands in check.
Position FromPlacement(const std::array<Piece, 64>& squares, Colour sideToMove);

// Reads a FEN record: the placement, and any of the side to move, castling, en passant
// square and the two clocks that follow (those missing take their usual values: white
// to move, no castling, no en passant, 0 and 1). A castling right whose king or rook is
// not on its square is dropped, and so is an en passant square that no pawn passed over.
// Fails with the reason ("Rank 6 has 9 squares", "White has 2 kings"), the position
// unchanged.
Status ParseFenRecord(const std::string& text, Position& position);

// The six fields of the position's FEN record. The en passant square is written only
// when a pawn can take there.
std::string FenOf(const Position& position);
// The placement field alone.
std::string PlacementOf(const Position& position);

// "K" for the white king, "n" for a black knight.
char PieceLetter(Piece piece);

}  // namespace chess

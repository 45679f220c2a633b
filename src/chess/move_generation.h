// Attacks, check and the legal moves of a position.
#pragma once

#include <array>
#include <cstdint>

#include "chess/bitboard.h"
#include "chess/position.h"
#include "chess/types.h"

namespace chess {

// The legal moves of a position; no position has more than 218.
struct MoveList {
  std::array<Move, 256> moves;
  int size = 0;

  void Add(Move move) { moves[static_cast<std::size_t>(size++)] = move; }
  const Move* begin() const { return moves.data(); }
  const Move* end() const { return moves.data() + size; }
};

// The pieces of a colour that attack a square, with the given squares occupied.
Bitboard AttackersOf(const Position& position, SquareIndex square, Colour by, Bitboard occupied);

// Whether a piece of the colour attacks the square.
bool IsSquareAttacked(const Position& position, SquareIndex square, Colour by);

// Whether the side's king is attacked; a side without a king is never in check.
bool InCheck(const Position& position, Colour side);

// Every legal move of the side to move. Castling needs the rights, empty squares
// between king and rook, and a king neither in check nor passing or arriving on an
// attacked square. A side without a king moves its other pieces freely.
void GenerateLegalMoves(const Position& position, MoveList& moves);

// Whether the side to move can take en passant on the position's square.
bool CanTakeEnPassant(const Position& position);

// Plays a legal move of the side to move: the pieces, the rights, the en passant
// square, the clocks and the side to move.
void PlayMove(Position& position, Move move);

// The number of move paths of the given depth from the position (1 for depth 0).
std::uint64_t Perft(const Position& position, int depth);

}  // namespace chess

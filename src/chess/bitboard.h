// Sets of squares as 64-bit masks and the attack tables of every piece.
#pragma once

#include <bit>
#include <cstdint>

#include "chess/types.h"

namespace chess {

using Bitboard = std::uint64_t;

constexpr Bitboard Bit(SquareIndex square) { return Bitboard{1} << square; }
constexpr bool Has(Bitboard set, SquareIndex square) { return (set >> square) & 1; }
constexpr SquareIndex Lowest(Bitboard set) { return std::countr_zero(set); }
constexpr SquareIndex Highest(Bitboard set) { return 63 - std::countl_zero(set); }
constexpr int Count(Bitboard set) { return std::popcount(set); }
// Removes and returns the lowest square of a non-empty set.
constexpr SquareIndex PopLowest(Bitboard& set) {
  const SquareIndex square = Lowest(set);
  set &= set - 1;
  return square;
}

inline constexpr Bitboard kRank1 = 0xFFull;
inline constexpr Bitboard kRank8 = kRank1 << 56;
inline constexpr Bitboard kFileA = 0x0101010101010101ull;
inline constexpr Bitboard kFileH = kFileA << 7;

// The squares a knight, a king or a pawn of a colour on a square attacks.
Bitboard KnightAttacks(SquareIndex square);
Bitboard KingAttacks(SquareIndex square);
Bitboard PawnAttacks(Colour colour, SquareIndex square);

// The squares a bishop or a rook on a square attacks when the given squares are occupied.
Bitboard BishopAttacks(SquareIndex square, Bitboard occupied);
Bitboard RookAttacks(SquareIndex square, Bitboard occupied);

// The squares strictly between two squares on one line (empty when not on a line), and
// the whole line through both, ends included (empty when not on a line).
Bitboard Between(SquareIndex a, SquareIndex b);
Bitboard LineThrough(SquareIndex a, SquareIndex b);

}  // namespace chess

// Colours, piece kinds, squares and moves of the rules of chess as small value types.
#pragma once

#include <cstdint>
#include <string>

namespace chess {

// Squares are numbered 0 (a1) .. 63 (h8), file by file within a rank.
using SquareIndex = int;
inline constexpr SquareIndex kNoSquare = -1;

constexpr SquareIndex SquareAt(int file, int rank) { return rank * 8 + file; }  // both 0-based
constexpr int FileOf(SquareIndex square) { return square & 7; }
constexpr int RankOf(SquareIndex square) { return square >> 3; }

// "e4" for square 28; "-" for kNoSquare.
inline std::string SquareName(SquareIndex square) {
  if (square == kNoSquare) return "-";
  return {static_cast<char>('a' + FileOf(square)), static_cast<char>('1' + RankOf(square))};
}

enum class Colour : std::uint8_t { White = 0, Black = 1 };
constexpr Colour Opponent(Colour colour) { return colour == Colour::White ? Colour::Black : Colour::White; }
constexpr int Index(Colour colour) { return static_cast<int>(colour); }

enum class Kind : std::uint8_t { Pawn = 0, Knight = 1, Bishop = 2, Rook = 3, Queen = 4, King = 5, None = 6 };
constexpr int Index(Kind kind) { return static_cast<int>(kind); }

// What stands on a square: a kind of a colour, or nothing (Kind::None).
struct Piece {
  Kind kind = Kind::None;
  Colour colour = Colour::White;

  constexpr bool empty() const { return kind == Kind::None; }
  constexpr bool operator==(const Piece&) const = default;
};

// Castling rights, one bit each.
enum CastlingRight : std::uint8_t {
  kWhiteKingside = 1,
  kWhiteQueenside = 2,
  kBlackKingside = 4,
  kBlackQueenside = 8,
};

// A move as the board sees it: from, to, the kind promoted to (None otherwise), and
// what is special about it.
enum class MoveType : std::uint8_t { Normal, DoublePush, EnPassant, Castle, Promotion };

struct Move {
  std::uint8_t from = 0;
  std::uint8_t to = 0;
  MoveType type = MoveType::Normal;
  Kind promotion = Kind::None;

  constexpr bool operator==(const Move&) const = default;
};

// "e2e4", "e7e8q": the squares and the promoted kind, as engines write moves.
std::string CoordinateText(Move move);

}  // namespace chess

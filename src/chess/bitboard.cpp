// The attack tables, built once, and the sliding attacks read from them.
#include "chess/bitboard.h"

#include <array>

namespace chess {
namespace {

// The eight directions as file and rank steps; the first four go to higher squares.
constexpr int kFileStep[8] = {0, 1, 1, -1, 0, -1, -1, 1};
constexpr int kRankStep[8] = {1, 0, 1, 1, -1, 0, -1, -1};

struct Tables {
  std::array<Bitboard, 64> knight{};
  std::array<Bitboard, 64> king{};
  std::array<std::array<Bitboard, 64>, 2> pawn{};
  std::array<std::array<Bitboard, 64>, 8> ray{};  // by direction, then square, the square excluded
  std::array<std::array<Bitboard, 64>, 64> between{};
  std::array<std::array<Bitboard, 64>, 64> line{};

  constexpr Tables() {
    auto onBoard = [](int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; };
    for (SquareIndex square = 0; square < 64; ++square) {
      const int file = FileOf(square);
      const int rank = RankOf(square);
      auto add = [&](Bitboard& set, int df, int dr) {
        if (onBoard(file + df, rank + dr)) set |= Bit(SquareAt(file + df, rank + dr));
      };
      constexpr int kJumpFile[8] = {1, 2, 2, 1, -1, -2, -2, -1};
      constexpr int kJumpRank[8] = {2, 1, -1, -2, -2, -1, 1, 2};
      for (int jump = 0; jump < 8; ++jump) add(knight[square], kJumpFile[jump], kJumpRank[jump]);
      for (int df = -1; df <= 1; ++df)
        for (int dr = -1; dr <= 1; ++dr)
          if (df != 0 || dr != 0) add(king[square], df, dr);
      add(pawn[0][square], -1, 1);
      add(pawn[0][square], 1, 1);
      add(pawn[1][square], -1, -1);
      add(pawn[1][square], 1, -1);
      for (int direction = 0; direction < 8; ++direction) {
        Bitboard passed = 0;
        int f = file + kFileStep[direction];
        int r = rank + kRankStep[direction];
        for (; onBoard(f, r); f += kFileStep[direction], r += kRankStep[direction]) {
          const SquareIndex target = SquareAt(f, r);
          between[square][target] = passed;
          passed |= Bit(target);
          ray[direction][square] |= Bit(target);
        }
      }
    }
    for (SquareIndex a = 0; a < 64; ++a)
      for (int direction = 0; direction < 8; ++direction) {
        const Bitboard whole = ray[direction][a] | ray[(direction + 4) % 8][a] | Bit(a);
        for (Bitboard targets = ray[direction][a]; targets;) line[a][PopLowest(targets)] = whole;
      }
  }
};

// Built by the compiler, so that no start-up order can reach them unbuilt.
constexpr Tables kTables{};

// The attacks along one direction, stopping at (and including) the first occupied square.
inline Bitboard RayAttacks(int direction, SquareIndex square, Bitboard occupied) {
  const Bitboard ray = kTables.ray[direction][square];
  const Bitboard blockers = ray & occupied;
  if (!blockers) return ray;
  const SquareIndex first = direction < 4 ? Lowest(blockers) : Highest(blockers);
  return ray ^ kTables.ray[direction][first];
}

}  // namespace

Bitboard KnightAttacks(SquareIndex square) { return kTables.knight[square]; }
Bitboard KingAttacks(SquareIndex square) { return kTables.king[square]; }
Bitboard PawnAttacks(Colour colour, SquareIndex square) { return kTables.pawn[Index(colour)][square]; }

Bitboard BishopAttacks(SquareIndex square, Bitboard occupied) {
  return RayAttacks(2, square, occupied) | RayAttacks(3, square, occupied) | RayAttacks(6, square, occupied) |
         RayAttacks(7, square, occupied);
}

Bitboard RookAttacks(SquareIndex square, Bitboard occupied) {
  return RayAttacks(0, square, occupied) | RayAttacks(1, square, occupied) | RayAttacks(4, square, occupied) |
         RayAttacks(5, square, occupied);
}

Bitboard Between(SquareIndex a, SquareIndex b) { return kTables.between[a][b]; }
Bitboard LineThrough(SquareIndex a, SquareIndex b) { return kTables.line[a][b]; }

}  // namespace chess

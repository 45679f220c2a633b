// Squares, pieces and shades as small value types.
#pragma once

#include <string>

// A square of the board: file 1 (A) .. 8 (H), rank 1..8.
struct Square {
  int file = 1;
  int rank = 1;

  bool operator==(const Square&) const = default;
};

// Board text line that holds a rank (line 1 is rank 8, line 8 is rank 1).
constexpr int LineOfRank(int rank) { return 9 - rank; }

// The square's name as the user sees it: "E2".
inline std::string SquareRef(Square square) {
  return {static_cast<char>(64 + square.file), static_cast<char>('0' + square.rank)};
}

// Kings, pawns and piece counts, castling rights and en passant squares a game cannot have.
#include "board/position_warnings.h"

namespace {

constexpr PieceColour kColours[] = {PieceColour::White, PieceColour::Black};

bool Holds(const Position& placement, Square square, PieceKind kind, PieceColour colour) {
  const PlacedPiece piece = placement.At(square);
  return piece.kind == kind && piece.colour == colour;
}

std::string LowerName(PieceColour colour) {
  return colour == PieceColour::Black ? "black" : "white";
}

// "e1", "e1 and e4", "a1, b1 and c1".
std::string SquareList(const std::vector<Square>& squares) {
  std::string list;
  for (std::size_t i = 0; i < squares.size(); ++i) {
    if (i > 0) list += i + 1 == squares.size() ? " and " : ", ";
    list += SquareName(squares[i]);
  }
  return list;
}

void CheckPieces(const Position& placement, PieceColour colour, std::vector<std::string>& out) {
  const std::string name = ColourName(colour);
  std::vector<Square> kings;
  std::vector<Square> edgePawns;
  int pawns = 0;
  int pieces = 0;
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const PlacedPiece piece = placement.At({file, rank});
      if (piece.colour != colour || piece.kind == PieceKind::Blank) continue;
      ++pieces;
      if (piece.kind == PieceKind::King) kings.push_back({file, rank});
      if (piece.kind == PieceKind::Pawn) {
        ++pawns;
        if (rank == 1 || rank == 8) edgePawns.push_back({file, rank});
      }
    }
  }
  if (kings.empty()) out.push_back(name + " has no king");
  if (kings.size() > 1)
    out.push_back(name + " has " + std::to_string(kings.size()) + " kings, on " +
                  SquareList(kings));
  for (Square pawn : edgePawns)
    out.push_back(name + " pawn on " + SquareName(pawn) + ": no pawn stands on rank 1 or 8");
  if (pawns > 8) out.push_back(name + " has " + std::to_string(pawns) + " pawns, more than 8");
  if (pieces > 16) out.push_back(name + " has " + std::to_string(pieces) + " pieces, more than 16");
}

// Drops a castling right whose king or rook is not on its starting square.
void CheckCastling(ChessPosition& position, std::vector<std::string>& out) {
  struct Right {
    bool CastlingRights::*right;
    char letter;
    PieceColour colour;
    int rookFile;
  };
  constexpr Right kRights[] = {
      {&CastlingRights::whiteKingSide, 'K', PieceColour::White, 8},
      {&CastlingRights::whiteQueenSide, 'Q', PieceColour::White, 1},
      {&CastlingRights::blackKingSide, 'k', PieceColour::Black, 8},
      {&CastlingRights::blackQueenSide, 'q', PieceColour::Black, 1},
  };
  for (const Right& entry : kRights) {
    bool& right = position.castling.*entry.right;
    if (!right) continue;
    const int rank = entry.colour == PieceColour::White ? 1 : 8;
    const Square king{5, rank};
    const Square rook{entry.rookFile, rank};
    std::string missing;
    if (!Holds(position.placement, king, PieceKind::King, entry.colour)) {
      missing = "king on " + SquareName(king);
    } else if (!Holds(position.placement, rook, PieceKind::Rook, entry.colour)) {
      missing = "rook on " + SquareName(rook);
    }
    if (missing.empty()) continue;
    right = false;
    out.push_back(std::string("Castling right ") + entry.letter + " dropped: no " +
                  LowerName(entry.colour) + " " + missing);
  }
}

// Drops an en passant square that no pawn can just have passed: the pawn of the side not
// to move stands in front of it, and the square and the one behind it are empty.
void CheckEnPassant(ChessPosition& position, std::vector<std::string>& out) {
  if (!position.enPassant) return;
  const Square passed = *position.enPassant;
  const std::string prefix = "En passant square " + SquareName(passed) + " dropped: ";
  const PieceColour mover = Opponent(position.sideToMove);  // the side whose pawn passed
  const int direction = mover == PieceColour::White ? 1 : -1;
  const int passedRank = mover == PieceColour::White ? 3 : 6;
  std::string reason;
  if (passed.rank != passedRank) {
    reason = "a pawn of " + std::string(ColourName(Opponent(mover))) +
             ", who is to move, cannot just have passed it";
  } else {
    const Square pawn{passed.file, passed.rank + direction};
    const Square start{passed.file, passed.rank - direction};
    if (!Holds(position.placement, pawn, PieceKind::Pawn, mover)) {
      reason = "no " + LowerName(mover) + " pawn on " + SquareName(pawn);
    } else if (position.placement.At(passed).kind != PieceKind::Blank) {
      reason = SquareName(passed) + " is not empty";
    } else if (position.placement.At(start).kind != PieceKind::Blank) {
      reason = SquareName(start) + " is not empty";
    }
  }
  if (reason.empty()) return;
  position.enPassant.reset();
  out.push_back(prefix + reason);
}

}  // namespace

std::vector<std::string> CheckPlacement(ChessPosition& position) {
  std::vector<std::string> warnings;
  for (PieceColour colour : kColours) CheckPieces(position.placement, colour, warnings);
  CheckCastling(position, warnings);
  CheckEnPassant(position, warnings);
  return warnings;
}

// Castling rights from a placement, and the fields a position gets when nobody stated them.
#include "board/position.h"

namespace {

bool Holds(const Position& placement, Square square, PieceKind kind, PieceColour colour) {
  const PlacedPiece piece = placement.At(square);
  return piece.kind == kind && piece.colour == colour;
}

}  // namespace

CastlingRights CastlingOfPlacement(const Position& placement) {
  auto side = [&placement](PieceColour colour, int rookFile) {
    const int rank = colour == PieceColour::White ? 1 : 8;
    return Holds(placement, {5, rank}, PieceKind::King, colour) &&
           Holds(placement, {rookFile, rank}, PieceKind::Rook, colour);
  };
  return {side(PieceColour::White, 8), side(PieceColour::White, 1), side(PieceColour::Black, 8),
          side(PieceColour::Black, 1)};
}

ChessPosition ChessPositionOf(const Position& placement) {
  ChessPosition position;
  position.placement = placement;
  position.castling = CastlingOfPlacement(placement);
  return position;
}

std::string FormatCastling(const CastlingRights& rights) {
  std::string field;
  if (rights.whiteKingSide) field += 'K';
  if (rights.whiteQueenSide) field += 'Q';
  if (rights.blackKingSide) field += 'k';
  if (rights.blackQueenSide) field += 'q';
  return field.empty() ? "-" : field;
}

std::optional<CastlingRights> ParseCastling(const std::string& text) {
  CastlingRights rights;
  if (text == "-") return rights;
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    bool* right = c == 'K'   ? &rights.whiteKingSide
                  : c == 'Q' ? &rights.whiteQueenSide
                  : c == 'k' ? &rights.blackKingSide
                  : c == 'q' ? &rights.blackQueenSide
                             : nullptr;
    if (right == nullptr || *right) return std::nullopt;
    *right = true;
  }
  return rights;
}

const char* ColourName(PieceColour colour) {
  return colour == PieceColour::Black ? "Black" : "White";
}

std::string ToMoveCaption(PieceColour side) {
  return std::string(ColourName(side)) + " to move";
}

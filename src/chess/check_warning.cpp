// Whether the side not to move stands in check, asked of the rules of chess.
#include "chess/check_warning.h"

#include <array>

#include "board/position_warnings.h"
#include "chess/move_generation.h"
#include "chess/position.h"

namespace {

chess::Colour RulesColour(PieceColour colour) {
  return colour == PieceColour::Black ? chess::Colour::Black : chess::Colour::White;
}

chess::Kind RulesKind(PieceKind kind) {
  switch (kind) {
    case PieceKind::King: return chess::Kind::King;
    case PieceKind::Queen: return chess::Kind::Queen;
    case PieceKind::Rook: return chess::Kind::Rook;
    case PieceKind::Bishop: return chess::Kind::Bishop;
    case PieceKind::Knight: return chess::Kind::Knight;
    case PieceKind::Pawn: return chess::Kind::Pawn;
    case PieceKind::Blank: break;
  }
  return chess::Kind::None;
}

}  // namespace

std::vector<std::string> PositionWarnings(ChessPosition& position) {
  std::vector<std::string> warnings = CheckPlacement(position);
  std::array<chess::Piece, 64> squares{};
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const PlacedPiece piece = position.placement.At({file, rank});
      if (piece.kind == PieceKind::Blank || piece.colour == PieceColour::NoColour) continue;
      squares[static_cast<std::size_t>(chess::SquareAt(file - 1, rank - 1))] = {
          RulesKind(piece.kind), RulesColour(piece.colour)};
    }
  }
  const PieceColour waiting = Opponent(position.sideToMove);
  const chess::Position rules = chess::FromPlacement(squares, RulesColour(position.sideToMove));
  const chess::Bitboard kings = rules.Pieces(RulesColour(waiting), chess::Kind::King);
  // A side with no king or several has been warned about already.
  if (chess::Count(kings) == 1 && chess::InCheck(rules, RulesColour(waiting))) {
    warnings.push_back(std::string(ColourName(waiting)) + " is in check with " +
                       ToMoveCaption(position.sideToMove) + " (king on " +
                       chess::SquareName(chess::Lowest(kings)) + ")");
  }
  return warnings;
}

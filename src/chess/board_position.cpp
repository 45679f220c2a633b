// Converting between the board's position record and the rules' position.
#include "chess/board_position.h"

#include "chess/move_generation.h"

namespace chess {
namespace {

// The board numbers kinds king first; the rules pawn first.
constexpr Kind kKindOfBoard[6] = {Kind::King, Kind::Queen, Kind::Rook, Kind::Bishop, Kind::Knight, Kind::Pawn};
constexpr PieceKind kBoardOfKind[6] = {PieceKind::Pawn, PieceKind::Knight, PieceKind::Bishop,
                                       PieceKind::Rook, PieceKind::Queen, PieceKind::King};

Colour ColourOf(PieceColour colour) { return colour == PieceColour::Black ? Colour::Black : Colour::White; }
PieceColour BoardColour(Colour colour) { return colour == Colour::Black ? PieceColour::Black : PieceColour::White; }

}  // namespace

Position FromRecord(const ChessPosition& record) {
  std::array<Piece, 64> squares{};
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const PlacedPiece placed = record.placement.At(Square{file, rank});
      if (placed.kind == PieceKind::Blank || placed.colour == PieceColour::NoColour) continue;
      squares[SquareAt(file - 1, rank - 1)] = Piece{kKindOfBoard[static_cast<int>(placed.kind)], ColourOf(placed.colour)};
    }
  }
  Position position = FromPlacement(squares, ColourOf(record.sideToMove));
  auto home = [&](SquareIndex square, Kind kind, Colour colour) { return position.At(square) == Piece{kind, colour}; };
  const bool whiteKing = home(4, Kind::King, Colour::White);
  const bool blackKing = home(60, Kind::King, Colour::Black);
  std::uint8_t rights = 0;
  if (record.castling.whiteKingSide && whiteKing && home(7, Kind::Rook, Colour::White)) rights |= kWhiteKingside;
  if (record.castling.whiteQueenSide && whiteKing && home(0, Kind::Rook, Colour::White)) rights |= kWhiteQueenside;
  if (record.castling.blackKingSide && blackKing && home(63, Kind::Rook, Colour::Black)) rights |= kBlackKingside;
  if (record.castling.blackQueenSide && blackKing && home(56, Kind::Rook, Colour::Black)) rights |= kBlackQueenside;
  position.castling = rights;
  if (record.enPassant) {
    const SquareIndex square = SquareAt(record.enPassant->file - 1, record.enPassant->rank - 1);
    const int behind = position.sideToMove == Colour::White ? -8 : 8;
    const int rank = RankOf(square);
    if ((rank == 2 || rank == 5) && position.At(square + behind) == Piece{Kind::Pawn, Opponent(position.sideToMove)})
      position.enPassant = square;
  }
  position.halfmoveClock = record.halfmoveClock;
  position.fullmoveNumber = record.moveNumber;
  return position;
}

ChessPosition ToRecord(const Position& position) {
  ChessPosition record;
  for (SquareIndex square = 0; square < 64; ++square) {
    const Piece piece = position.At(square);
    if (piece.empty()) continue;
    record.placement.Put(Square{FileOf(square) + 1, RankOf(square) + 1},
                         PlacedPiece{kBoardOfKind[Index(piece.kind)], BoardColour(piece.colour)});
  }
  record.sideToMove = BoardColour(position.sideToMove);
  record.castling = CastlingRights{(position.castling & kWhiteKingside) != 0, (position.castling & kWhiteQueenside) != 0,
                                   (position.castling & kBlackKingside) != 0, (position.castling & kBlackQueenside) != 0};
  // Kept only when a pawn can take there, as the record is written.
  if (CanTakeEnPassant(position))
    record.enPassant = Square{FileOf(position.enPassant) + 1, RankOf(position.enPassant) + 1};
  record.halfmoveClock = position.halfmoveClock;
  record.moveNumber = position.fullmoveNumber;
  return record;
}

bool SideNotToMoveInCheck(const ChessPosition& record) {
  const Position position = FromRecord(record);
  return InCheck(position, Opponent(position.sideToMove));
}

}  // namespace chess

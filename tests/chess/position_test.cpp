// Tests of FEN records read and written, check on a hand-set placement, and the special moves.
#include <gtest/gtest.h>

#include <string>

#include "board/position.h"
#include "chess/board_position.h"
#include "chess/move_generation.h"
#include "chess/position.h"

namespace {

using chess::Colour;
using chess::Kind;
using chess::Piece;

chess::Position Parsed(const std::string& fen) {
  chess::Position position;
  const Status status = chess::ParseFenRecord(fen, position);
  EXPECT_TRUE(status.ok()) << fen << ": " << status.message();
  return position;
}

TEST(ChessPositionTest, WritesTheRecordItRead) {
  for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                          "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b Kq - 3 17",
                          "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3"}) {
    EXPECT_EQ(chess::FenOf(Parsed(fen)), fen);
  }
}

TEST(ChessPositionTest, FillsMissingFieldsAndDropsImpossibleRightsAndSquares) {
  struct Row {
    const char* in;
    const char* out;
  } rows[] = {
      {"4k3/8/8/8/8/8/8/4K3", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
      {"4k3/8/8/8/8/8/8/4K3 b", "4k3/8/8/8/8/8/8/4K3 b - - 0 1"},
      // The rook on h1 is missing; the king of black has left e8.
      {"r2k3r/8/8/8/8/8/8/R3K3 w KQkq - 0 1", "r2k3r/8/8/8/8/8/8/R3K3 w Q - 0 1"},
      // No pawn passed over e3; the pawn on d5 passed over d6 but none can take it.
      {"4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/4P3/8/8/4K3 b - - 0 1"},
      {"4k3/8/8/3p4/8/8/8/4K3 w - d6 0 2", "4k3/8/8/3p4/8/8/8/4K3 w - - 0 2"},
  };
  for (const Row& row : rows) EXPECT_EQ(chess::FenOf(Parsed(row.in)), row.out) << row.in;
}

TEST(ChessPositionTest, RefusesWithTheReasonAndChangesNothing) {
  struct Row {
    const char* fen;
    const char* message;
  } rows[] = {
      {"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "Rank 7 has 9 squares"},
      {"rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "Rank 7: 'x' is not a piece letter"},
      {"4k3/8/8/8/8/8/8/8 w", "White has 0 kings"},
      {"4k3/8/8/8/8/8/8/3KK3 w", "White has 2 kings"},
      {"4k3/8/8/8/8/8/8/4K2P w", "A pawn stands on the first or last rank"},
      {"4k3/4R3/8/8/8/8/8/4K3 w", "Black is in check with White to move"},
      {"4k3/8/8/8/8/8/8/4K3 x", "The side to move 'x' is neither w nor b"},
      {"4k3/8/8/8/8/8/8/4K3 w - - bm Qg6", "Halfmove clock 'bm' is not a number"},
      {"4k3/8/8/8/8/8/8/4K3 w - e4", "En passant 'e4' is no square on the third or sixth rank"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1 x", "A FEN record has at most 6 fields"},
  };
  for (const Row& row : rows) {
    chess::Position position = chess::StartingPosition();
    const Status status = chess::ParseFenRecord(row.fen, position);
    EXPECT_EQ(status.message(), row.message) << row.fen;
    EXPECT_EQ(position, chess::StartingPosition());
  }
}

// A placement set up by hand, as the editor has one: kings may be missing.
TEST(ChessPositionTest, TellsCheckOnAHandSetPlacement) {
  std::array<Piece, 64> squares{};
  squares[chess::SquareAt(4, 0)] = Piece{Kind::King, Colour::White};   // e1
  squares[chess::SquareAt(4, 6)] = Piece{Kind::Rook, Colour::Black};   // e7
  squares[chess::SquareAt(0, 7)] = Piece{Kind::Queen, Colour::White};  // a8
  const chess::Position withoutBlackKing = chess::FromPlacement(squares, Colour::Black);
  EXPECT_TRUE(chess::InCheck(withoutBlackKing, Colour::White));
  EXPECT_FALSE(chess::InCheck(withoutBlackKing, Colour::Black));

  squares[chess::SquareAt(4, 3)] = Piece{Kind::Knight, Colour::White};  // e4 blocks the rook
  squares[chess::SquareAt(7, 7)] = Piece{Kind::King, Colour::Black};    // h8, on the queen's rank
  const chess::Position blocked = chess::FromPlacement(squares, Colour::White);
  EXPECT_FALSE(chess::InCheck(blocked, Colour::White));
  EXPECT_TRUE(chess::InCheck(blocked, Colour::Black));
  EXPECT_TRUE(chess::IsSquareAttacked(blocked, chess::SquareAt(3, 1), Colour::White));   // d2, by the knight
  EXPECT_FALSE(chess::IsSquareAttacked(blocked, chess::SquareAt(4, 1), Colour::Black));  // e2, behind the knight
}

// The board's record, as the editor holds it, carries the same position both ways.
TEST(ChessPositionTest, ConvertsTheBoardsRecord) {
  const chess::Position position = Parsed("r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 3 20");
  const ChessPosition record = chess::ToRecord(position);
  EXPECT_EQ(record.sideToMove, PieceColour::White);
  EXPECT_EQ(record.castling, (CastlingRights{true, false, false, true}));
  EXPECT_EQ(record.enPassant, (Square{4, 6}));
  EXPECT_EQ(record.halfmoveClock, 3);
  EXPECT_EQ(record.moveNumber, 20);
  EXPECT_EQ(record.placement.At(Square{5, 5}), (PlacedPiece{PieceKind::Pawn, PieceColour::White}));
  EXPECT_EQ(chess::FromRecord(record), position);

  ChessPosition inCheck = ChessPositionOf(record.placement);
  inCheck.placement.Put(Square{5, 4}, PlacedPiece{PieceKind::Rook, PieceColour::White});  // e4, on the black king's file
  inCheck.placement.Put(Square{5, 5}, PlacedPiece{});
  EXPECT_TRUE(chess::SideNotToMoveInCheck(inCheck));  // Black, with White to move
  inCheck.sideToMove = PieceColour::Black;
  EXPECT_FALSE(chess::SideNotToMoveInCheck(inCheck));
  EXPECT_FALSE(chess::SideNotToMoveInCheck(record));
}

// The moves each rule allows, as coordinates, in the order the generator gives them.
std::string LegalMovesOf(const std::string& fen, Kind only) {
  const chess::Position position = Parsed(fen);
  chess::MoveList moves;
  chess::GenerateLegalMoves(position, moves);
  std::string text;
  for (const chess::Move& move : moves)
    if (position.At(move.from).kind == only) text += (text.empty() ? "" : " ") + chess::CoordinateText(move);
  return text;
}

TEST(ChessPositionTest, SpecialMovesFollowTheRules) {
  struct Row {
    const char* name;
    const char* fen;
    Kind kind;
    const char* moves;
  } rows[] = {
      {"castles both ways", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Kind::King, "e1d1 e1f1 e1d2 e1e2 e1f2 e1g1 e1c1"},
      {"not through an attacked square", "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", Kind::King, "e1d1 e1d2 e1e2 e1c1"},
      {"queenside past an attacked b1", "1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Kind::King,
       "e1d1 e1f1 e1d2 e1e2 e1f2 e1g1 e1c1"},
      {"not out of check", "4k3/4r3/8/8/8/8/8/R3K2R w KQ - 0 1", Kind::King, "e1d1 e1f1 e1d2 e1f2"},
      {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", Kind::Pawn, "e5e6 e5d6"},
      {"en passant that opens the rank", "8/8/8/K2pP2r/8/8/8/7k w - d6 0 2", Kind::Pawn, "e5e6"},
      {"promotion with capture", "3r3k/4P3/8/8/8/8/8/K7 w - - 0 1", Kind::Pawn, "e7d8q e7d8r e7d8b e7d8n e7e8q e7e8r e7e8b e7e8n"},
      {"pinned knight stays", "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", Kind::Knight, ""},
      {"pinned bishop along its line", "4k3/8/8/8/b7/8/2B5/3K4 w - - 0 1", Kind::Bishop, "c2b3 c2a4"},
  };
  for (const Row& row : rows) EXPECT_EQ(LegalMovesOf(row.fen, row.kind), row.moves) << row.name;
}

}  // namespace

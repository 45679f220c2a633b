// Tests of moves read in the forms games are written in, refused with their reasons,
// and written in standard notation.
#include "chess/san.h"

#include <gtest/gtest.h>

#include <string>

#include "chess/move_generation.h"
#include "chess/position.h"

namespace {

chess::Position Parsed(const std::string& fen) {
  chess::Position position;
  const Status status = chess::ParseFenRecord(fen, position);
  EXPECT_TRUE(status.ok()) << fen << ": " << status.message();
  return position;
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kCastles = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
constexpr const char* kKnights = "4k3/8/8/1N3N2/8/1N3N2/8/4K3 w - - 0 1";  // b3 b5 f3 f5: all reach d4
constexpr const char* kRooks = "4k3/R7/8/8/8/8/8/R3K3 w - - 0 1";          // a1 and a7 share the a-file
constexpr const char* kPromotion = "3r3k/4P3/8/8/8/8/8/K7 w - - 0 1";
constexpr const char* kEnPassant = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2";

struct ReadCase {
  const char* fen;
  const char* written;
  const char* coordinates;  // the move read
  const char* san;          // and as it is written back
};

const ReadCase kReadCases[] = {
    {kStart, "e4", "e2e4", "e4"},
    {kStart, "Nf3", "g1f3", "Nf3"},
    {kStart, "Ng1f3", "g1f3", "Nf3"},
    {kStart, "Ng1-f3", "g1f3", "Nf3"},
    {kStart, "e2e4", "e2e4", "e4"},
    {kStart, "Pe4", "e2e4", "e4"},
    {kStart, "e4!?", "e2e4", "e4"},
    {kStart, "Nf3??", "g1f3", "Nf3"},
    {kCastles, "O-O", "e1g1", "O-O"},
    {kCastles, "0-0-0", "e1c1", "O-O-O"},
    {kCastles, "O-O-O+", "e1c1", "O-O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "o-o", "e8g8", "O-O"},
    {kPromotion, "exd8=Q+", "e7d8q", "exd8=Q+"},
    {kPromotion, "exd8Q", "e7d8q", "exd8=Q+"},
    {kPromotion, "ed8(N)", "e7d8n", "exd8=N"},
    {kPromotion, "e8=R", "e7e8r", "e8=R+"},
    {kEnPassant, "exd6", "e5d6", "exd6"},
    {kEnPassant, "exd6e.p.", "e5d6", "exd6"},
    {kEnPassant, "e5:d6", "e5d6", "exd6"},
    {kKnights, "Nb3d4", "b3d4", "Nb3d4"},
    {kRooks, "R1a4", "a1a4", "R1a4"},
    {kRooks, "Rab1", "a1b1", "Rb1"},
    {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "Rhf1", "h1f1", "Rhf1"},
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "Ra8", "a1a8", "Ra8#"},
};

TEST(SanTest, ReadsTheFormsGamesAreWrittenIn) {
  for (const ReadCase& row : kReadCases) {
    const chess::Position position = Parsed(row.fen);
    chess::Move move;
    const Status status = chess::ReadSan(position, row.written, move);
    ASSERT_TRUE(status.ok()) << row.written << ": " << status.message();
    EXPECT_EQ(chess::CoordinateText(move), row.coordinates) << row.written;
    EXPECT_EQ(chess::SanOf(position, move), row.san) << row.written;
  }
}

TEST(SanTest, WritesTheLeastDisambiguationThatTellsPiecesApart) {
  // Four knights reach d4, two on each file and two on each rank: each needs its square.
  const chess::Position knights = Parsed(kKnights);
  chess::MoveList moves;
  chess::GenerateLegalMoves(knights, moves);
  std::string onD4;
  for (const chess::Move& move : moves)
    if (chess::SquareName(move.to) == "d4") onD4 += chess::SanOf(knights, move) + " ";
  EXPECT_EQ(onD4, "Nb3d4 Nf3d4 Nb5d4 Nf5d4 ");

  const chess::Position two = Parsed("4k3/8/8/8/8/1N3N2/8/4K3 w - - 0 1");
  chess::Move move;
  ASSERT_TRUE(chess::ReadSan(two, "Nbd4", move).ok());
  EXPECT_EQ(chess::SanOf(two, move), "Nbd4");
}

TEST(SanTest, RefusesWithTheReason) {
  struct Row {
    const char* fen;
    const char* written;
    const char* message;
  } rows[] = {
      {kStart, "Nd7", "no knight can reach d7"},
      {kStart, "Nbd2", "no knight on the b-file can reach d2"},
      {kStart, "e5", "no pawn can reach e5"},
      {kStart, "N2d2", "no knight on rank 2 can reach d2"},
      {kStart, "Nb1d2", "no knight on b1 can reach d2"},
      {kStart, "O-O", "O-O is not possible here"},
      {kStart, "Xe4", "'Xe4' is not a move"},
      {kStart, "e9", "'e9' is not a move"},
      {kStart, "", "'' is not a move"},
      {kKnights, "Nd4", "Nd4 is ambiguous: the knights on b3, f3, b5 and f5 can all go there"},
      {kKnights, "Nbd4", "Nbd4 is ambiguous: the knights on b3 and b5 can both go there"},
      {kPromotion, "exd8", "d8 needs the piece the pawn becomes"},
      {kPromotion, "e8=K", "'e8=K' is not a move"},
      {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", "Kd3", "no king can reach d3"},
      {"4k3/8/8/8/8/3r4/8/4K3 w - - 0 1", "Kd2", "Kd2 would leave the king in check"},
      {"4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "Nc3", "Nc3 would leave the king in check"},
      {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", "O-O", "O-O is not possible here"},
  };
  for (const Row& row : rows) {
    chess::Move move{1, 2, chess::MoveType::Normal, chess::Kind::None};
    const Status status = chess::ReadSan(Parsed(row.fen), row.written, move);
    EXPECT_EQ(status.message(), row.message) << row.written;
    EXPECT_EQ(move, (chess::Move{1, 2, chess::MoveType::Normal, chess::Kind::None})) << row.written;
  }
}

TEST(SanTest, NumbersTheMoveForCaptions) {
  chess::Position position = Parsed("4k3/8/8/8/8/8/8/3RK3 w - - 0 24");
  chess::Move move;
  ASSERT_TRUE(chess::ReadSan(position, "Rd4", move).ok());
  EXPECT_EQ(chess::NumberedSan(position, move), "24.Rd4");
  chess::PlayMove(position, move);
  ASSERT_TRUE(chess::ReadSan(position, "Kf7", move).ok());
  EXPECT_EQ(chess::NumberedSan(position, move), "24...Kf7");
}

}  // namespace

// Tests of the whole position: FEN records read and written field by field, castling
// rights from the placement, and the warnings about positions no game reaches.
#include "board/position.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/position_warnings.h"

namespace {

ChessPosition Read(const std::string& fen) {
  ChessPosition position;
  const Status status = ReadFen(fen, position);
  EXPECT_TRUE(status.ok()) << fen << ": " << status.message();
  return position;
}

// Real positions from games and problem collections, one a line: every castling subset,
// en passant squares for both sides, clocks, Black to move.
std::vector<std::string> RealFens() {
  std::ifstream file(std::string(VELMORAN_FIXTURES) + "/positions/real_positions.fen");
  std::vector<std::string> fens;
  for (std::string line; std::getline(file, line);) fens.push_back(line);
  return fens;
}

TEST(PositionFenTest, WritesBackEveryFieldOfARealRecord) {
  const std::vector<std::string> fens = RealFens();
  ASSERT_GT(fens.size(), 20u);
  for (const std::string& fen : fens) {
    ChessPosition position = Read(fen);
    EXPECT_EQ(FormatFen(position), fen);
    EXPECT_EQ(CheckPlacement(position), std::vector<std::string>{}) << fen;
  }
}

TEST(PositionFenTest, ReadsEachField) {
  const ChessPosition position =
      Read("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w Kq f6 7 3");
  EXPECT_EQ(position.sideToMove, PieceColour::White);
  EXPECT_EQ(position.castling, (CastlingRights{true, false, false, true}));
  EXPECT_EQ(position.enPassant, (Square{6, 6}));
  EXPECT_EQ(position.halfmoveClock, 7);
  EXPECT_EQ(position.moveNumber, 3);
  EXPECT_EQ(position.placement.At({5, 5}), (PlacedPiece{PieceKind::Pawn, PieceColour::White}));
}

struct NormalisedRow {
  const char* name;
  const char* read;
  const char* written;
};

TEST(PositionFenTest, NormalisesWhatItReads) {
  const NormalisedRow rows[] = {
      {"castling letters in KQkq order", "r3k2r/8/8/8/8/8/8/R3K2R w qkQK - 0 1",
       "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"},
      {"rook files for the standard corners", "r3k2r/8/8/8/8/8/8/R3K2R b HAh - 2 9",
       "r3k2r/8/8/8/8/8/8/R3K2R b KQk - 2 9"},
      {"move number 0", "4k3/8/8/8/8/8/8/4K3 w - - 0 0", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
      {"blanks and tabs", "  4k3/8/8/8/8/8/8/4K3\tb  -\t-  3 17 ",
       "4k3/8/8/8/8/8/8/4K3 b - - 3 17"},
      {"empty counts in a row", "44/8/8/8/8/8/8/2k11K2 w - - 0 1", "8/8/8/8/8/8/8/2k2K2 w - - 0 1"},
      {"a tag", "[FEN \"4k3/8/8/8/8/8/8/4K3 b - - 0 5\"]", "4k3/8/8/8/8/8/8/4K3 b - - 0 5"},
  };
  for (const NormalisedRow& row : rows)
    EXPECT_EQ(FormatFen(Read(row.read)), row.written) << row.name;
}

TEST(PositionFenTest, FillsWhatTheLineLeavesOut) {
  const NormalisedRow rows[] = {
      {"placement alone", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {"side alone", "r3k2r/8/8/8/8/8/8/4K2R b", "r3k2r/8/8/8/8/8/8/4K2R b Kkq - 0 1"},
      {"no counters", "4k3/8/8/8/8/8/8/4K2R w K -", "4k3/8/8/8/8/8/8/4K2R w K - 0 1"},
      {"castling stated as none", "r3k2r/8/8/8/8/8/8/R3K2R w -",
       "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1"},
  };
  for (const NormalisedRow& row : rows)
    EXPECT_EQ(FormatFen(Read(row.read)), row.written) << row.name;
}

TEST(PositionFenTest, KeepsTheRemarkWithItsArrowsAndMarks) {
  const ChessPosition position =
      Read("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1 ; White mates [%cal Ga1a8,Rg8h8] in one [%csl Ya8]");
  EXPECT_EQ(position.remark, "White mates in one");
  ASSERT_EQ(position.annotations.arrows.size(), 2u);
  EXPECT_EQ(position.annotations.arrows[1].from, (Square{7, 8}));
  EXPECT_EQ(FormatFen(position),
            "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1 ; White mates in one [%cal Ga1a8,Rg8h8] [%csl Ya8]");
  EXPECT_EQ(FormatFen(Read(FormatFen(position))), FormatFen(position));
  EXPECT_EQ(FormatFen(Read("6k1/5ppp/8/8/8/8/8/R5K1 b ; [%csl Gd4]")),
            "6k1/5ppp/8/8/8/8/8/R5K1 b - - 0 1 ; [%csl Gd4]");
  // A bracket left open beside a command that was cut out opens no command of its own
  // when the record is read again.
  const std::string cut = FormatFen(Read("6k1/5ppp/8/8/8/8/8/R5K1 w ; x [[%csl Ya8]%cal Ga0a8]"));
  EXPECT_EQ(cut, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1 ; x [ %cal Ga0a8] [%csl Ya8]");
  EXPECT_EQ(FormatFen(Read(cut)), cut);
}

TEST(PositionFenTest, RefusesWithTheReasonAndChangesNothing) {
  const NormalisedRow rows[] = {
      {"a field that is no number", "8/8/8/8/8/8/8/8 w - - x 1",
       "Halfmove clock 'x' is not a number"},
      {"a clock beyond any game", "8/8/8/8/8/8/8/8 w - - 99999999999 1",
       "Halfmove clock '99999999999' is too large"},
      {"a move number beyond any game", "8/8/8/8/8/8/8/8 w - - 0 99999999999",
       "Move number '99999999999' is too large"},
      {"a bad arrow", "8/8/8/8/8/8/8/8 w ; [%cal Xe2e4]",
       "[%cal Xe2e4]: 'X' is not a colour (G, R, Y or B)"},
      {"a bad placement", "8/8/8/8/8/8/8/9 w - - 0 1",
       "Rank 1: '9' is no count of empty squares (1 to 8)"},
  };
  for (const NormalisedRow& row : rows) {
    ChessPosition position = Read("4k3/8/8/8/8/8/8/4K3 b - - 3 7");
    const ChessPosition before = position;
    const Status status = ReadFen(row.read, position);
    EXPECT_EQ(status.message(), row.written) << row.name;
    EXPECT_EQ(position, before) << row.name;
  }
}

struct CastlingRow {
  const char* name;
  const char* placement;
  const char* rights;
};

TEST(PositionCastlingTest, WorksTheRightsOutFromThePlacement) {
  const CastlingRow rows[] = {
      {"starting position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "KQkq"},
      {"white king moved", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR", "kq"},
      {"white king castled", "r3k2r/8/8/8/8/8/8/R4RK1", "kq"},
      {"h1 rook moved", "r3k2r/8/8/8/8/8/7R/R3K3", "Qkq"},
      {"a8 rook taken", "4k2r/8/8/8/8/8/8/R3K2R", "KQk"},
      {"rook of the other colour in the corner", "R3k2r/8/8/8/8/8/8/r3K2R", "Kk"},
      {"a knight in the corner", "n3k2n/8/8/8/8/8/8/R3K2R", "KQ"},
      {"Chess960-like set-up", "rkrbbnnq/pppppppp/8/8/8/8/PPPPPPPP/RKRBBNNQ", "-"},
      {"king on f1 between rooks", "1r3kr1/8/8/8/8/8/8/1R3KR1", "-"},
      {"bare kings", "4k3/8/8/8/8/8/8/4K3", "-"},
  };
  for (const CastlingRow& row : rows) {
    ChessPosition position;
    ASSERT_TRUE(ReadFen(row.placement, position).ok()) << row.name;
    EXPECT_EQ(FormatCastling(CastlingOfPlacement(position.placement)), row.rights) << row.name;
    EXPECT_EQ(FormatCastling(position.castling), row.rights) << row.name;
  }
}

TEST(PositionCastlingTest, ReadsTheCastlingOption) {
  EXPECT_EQ(ParseCastling("KQkq"), kAllCastling);
  EXPECT_EQ(ParseCastling("qK"), (CastlingRights{true, false, false, true}));
  EXPECT_EQ(ParseCastling("-"), CastlingRights{});
  for (const char* bad : {"", "KK", "KQkqK", "x", "Ha", "- "})
    EXPECT_FALSE(ParseCastling(bad)) << bad;
}

struct WarningRow {
  const char* name;
  const char* fen;
  std::vector<std::string> warnings;
  const char* after;  // the record written once the contradicted fields are dropped
};

TEST(PositionWarningsTest, NamesWhatNoGameReachesAndWhere) {
  const WarningRow rows[] = {
      {"a real position",
       "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4",
       {},
       "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4"},
      {"no kings",
       "8/8/8/8/8/8/8/8 w - - 0 1",
       {"White has no king", "Black has no king"},
       "8/8/8/8/8/8/8/8 w - - 0 1"},
      {"two white kings",
       "4k3/8/8/8/8/8/8/K3K3 w - - 0 1",
       {"White has 2 kings, on a1 and e1"},
       "4k3/8/8/8/8/8/8/K3K3 w - - 0 1"},
      {"three black kings",
       "k3k2k/8/8/8/8/8/8/4K3 b - - 0 1",
       {"Black has 3 kings, on a8, e8 and h8"},
       "k3k2k/8/8/8/8/8/8/4K3 b - - 0 1"},
      {"pawns on the edge ranks",
       "3Pk3/8/8/8/8/8/8/p3K3 w - - 0 1",
       {"White pawn on d8: no pawn stands on rank 1 or 8",
        "Black pawn on a1: no pawn stands on rank 1 or 8"},
       "3Pk3/8/8/8/8/8/8/p3K3 w - - 0 1"},
      {"nine pawns",
       "4k3/8/8/8/8/7P/PPPPPPPP/4K3 w - - 0 1",
       {"White has 9 pawns, more than 8"},
       "4k3/8/8/8/8/7P/PPPPPPPP/4K3 w - - 0 1"},
      {"seventeen pieces",
       "rnbqkbnr/pppppppp/n7/8/8/8/8/4K3 b - - 0 1",
       {"Black has 17 pieces, more than 16"},
       "rnbqkbnr/pppppppp/n7/8/8/8/8/4K3 b - - 0 1"},
      {"castling without the rook",
       "4k3/8/8/8/8/8/8/R3K3 w KQ - 0 1",
       {"Castling right K dropped: no white rook on h1"},
       "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1"},
      {"castling after the king moved",
       "r3k2r/8/8/8/8/8/8/R4K1R b KQkq - 0 1",
       {"Castling right K dropped: no white king on e1",
        "Castling right Q dropped: no white king on e1"},
       "r3k2r/8/8/8/8/8/8/R4K1R b kq - 0 1"},
      {"black castling with a white rook",
       "R3k3/8/8/8/8/8/8/4K3 w q - 0 1",
       {"Castling right q dropped: no black rook on a8"},
       "R3k3/8/8/8/8/8/8/4K3 w - - 0 1"},
      {"en passant without the pawn",
       "4k3/8/8/8/8/8/8/4K3 b - e3 0 1",
       {"En passant square e3 dropped: no white pawn on e4"},
       "4k3/8/8/8/8/8/8/4K3 b - - 0 1"},
      {"en passant for the side to move",
       "4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1",
       {"En passant square e3 dropped: a pawn of White, who is to move, cannot just have passed "
        "it"},
       "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1"},
      {"en passant over a piece",
       "4k3/3p4/3n4/3P4/8/8/8/4K3 w - d6 0 1",
       {"En passant square d6 dropped: no black pawn on d5"},
       "4k3/3p4/3n4/3P4/8/8/8/4K3 w - - 0 1"},
      {"en passant square taken",
       "4k3/8/3n4/3p4/8/8/8/4K3 w - d6 0 1",
       {"En passant square d6 dropped: d6 is not empty"},
       "4k3/8/3n4/3p4/8/8/8/4K3 w - - 0 1"},
      {"en passant from a square not empty",
       "4k3/3b4/8/3p4/8/8/8/4K3 w - d6 0 1",
       {"En passant square d6 dropped: d7 is not empty"},
       "4k3/3b4/8/3p4/8/8/8/4K3 w - - 0 1"},
  };
  for (const WarningRow& row : rows) {
    ChessPosition position = Read(row.fen);
    EXPECT_EQ(CheckPlacement(position), row.warnings) << row.name;
    EXPECT_EQ(FormatFen(position), row.after) << row.name;
  }
}

}  // namespace

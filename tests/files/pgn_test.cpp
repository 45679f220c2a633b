// Tests of PGN games read as they stream in, replayed, and made into diagrams.
#include "files/pgn_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/fen.h"
#include "files/game_diagrams.h"

namespace {

std::vector<PgnGame> ReadGames(const std::string& text, std::size_t piece = 7) {
  std::vector<PgnGame> games;
  PgnReader reader([&games](PgnGame& game) { games.push_back(game); });
  for (std::size_t at = 0; at < text.size(); at += piece) reader.Feed(std::string_view(text).substr(at, piece));
  reader.Finish();
  return games;
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VELMORAN_FIXTURES) + "/pgn/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Sans(const PgnGame& game) {
  std::string text;
  for (const PgnMove& move : game.moves) text += (text.empty() ? "" : " ") + move.san;
  return text;
}

TEST(PgnReaderTest, ReadsTagsMainLineCommentsAndGlyphsPastVariations) {
  const std::vector<PgnGame> games = ReadGames(Fixture("annotated.pgn"));
  ASSERT_EQ(games.size(), 3u);
  const PgnGame& first = games[0];
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.Tag("White"), "Adams, A.");
  EXPECT_EQ(first.Tag("Result"), "1-0");
  EXPECT_EQ(first.result, "1-0");
  EXPECT_EQ(first.opening, "A sharp opening.");
  EXPECT_EQ(Sans(first), "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3");
  EXPECT_EQ(first.moves[2].comment, "[%clk 0:05:00]");
  EXPECT_EQ(first.moves[5].nags, std::vector<int>{6});
  EXPECT_EQ(first.moves[13].comment, "a line comment");
  EXPECT_EQ(first.moves[15].nags, std::vector<int>{201});
  EXPECT_EQ(games[1].Tag("FEN"), "4k3/8/8/3pP3/8/8/8/4K2R w K d6 0 40");
  EXPECT_EQ(Sans(games[1]), "exd6 Kd7 O-O+ Kxd6");
  EXPECT_EQ(games[1].result, "*");
  EXPECT_EQ(games[2].number, 3);
}

TEST(PgnReaderTest, ReadsTheFormsProgramsWrite) {
  const struct {
    const char* text;
    const char* moves;
    const char* result;
  } rows[] = {
      {"1.e4 e5 2.Nf3 1/2-1/2", "e4 e5 Nf3", "1/2-1/2"},
      {"1. e4 1... e5 2. Nf3 ! Nc6 ?? *", "e4 e5 Nf3 Nc6", "*"},
      {"\xEF\xBB\xBF" "1. d4 {nested ( in comment } (1. e4 (1. c4 {x}) e5) d5 0-1", "d4 d5", "0-1"},
      {"[White \"a \\\"quoted\\\" name\"]\n1. e4", "e4", ""},
      {"1. e4 ; comment with { brace\n e5 *", "e4 e5", "*"},
  };
  for (const auto& row : rows) {
    const std::vector<PgnGame> games = ReadGames(row.text, 1);
    ASSERT_EQ(games.size(), 1u) << row.text;
    EXPECT_EQ(Sans(games[0]), row.moves) << row.text;
    EXPECT_EQ(games[0].result, row.result) << row.text;
  }
  EXPECT_EQ(ReadGames("[White \"a \\\"quoted\\\" name\"]\n1. e4")[0].Tag("White"), "a \"quoted\" name");
  // Tags after moves begin the next game even without a result.
  EXPECT_EQ(ReadGames("[Event \"a\"]\n1. e4\n[Event \"b\"]\n1. d4\n").size(), 2u);
}

TEST(GameDiagramsTest, MarkedPositionsCarryTheWholePositionCaptionAndArrows) {
  const std::vector<PgnGame> games = ReadGames(Fixture("annotated.pgn"));
  std::vector<GameDiagram> diagrams;
  ASSERT_TRUE(GameDiagrams(games[0], DiagramChoice{}, diagrams).ok());
  ASSERT_EQ(diagrams.size(), 2u);
  EXPECT_EQ(FormatFen(diagrams[0].position),
            "r1bqkb1r/1ppp1ppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 3 5 ; "
            "Adams, A. - Brown, B., Club Championship 1999, after 5.O-O. White has castled. "
            "[%cal Ge1g1,Rf8f1]");
  EXPECT_EQ(diagrams[1].move, "8...O-O");
  EXPECT_EQ(diagrams[1].position.sideToMove, PieceColour::White);

  // No marker: the final position; the [FEN] start with its en passant square.
  ASSERT_TRUE(GameDiagrams(games[1], DiagramChoice{}, diagrams).ok());
  ASSERT_EQ(diagrams.size(), 1u);
  EXPECT_EQ(FormatFen(diagrams[0].position), "8/8/3k4/8/8/8/8/5RK1 w - - 0 42 ; Puzzle, after 41...Kxd6");
}

TEST(GameDiagramsTest, ChoosesPositionsByMove) {
  const std::vector<PgnGame> games = ReadGames(Fixture("annotated.pgn"));
  std::vector<GameDiagram> diagrams;
  const struct {
    const char* at;
    std::vector<std::string> moves;
  } rows[] = {
      {"end", {"9.h3"}},
      {"3w", {"3.Bb5"}},
      {"8b", {"8...O-O"}},
      {"every", {"1.e4", "1...e5", "2.Nf3"}},  // the first three of them
  };
  for (const auto& row : rows) {
    const std::optional<DiagramChoice> choice = ParseDiagramChoice(row.at);
    ASSERT_TRUE(choice) << row.at;
    ASSERT_TRUE(GameDiagrams(games[0], *choice, diagrams).ok()) << row.at;
    ASSERT_GE(diagrams.size(), row.moves.size()) << row.at;
    for (std::size_t i = 0; i < row.moves.size(); ++i) EXPECT_EQ(diagrams[i].move, row.moves[i]) << row.at;
  }
  EXPECT_EQ(diagrams.size(), 17u);
  for (const char* bad : {"", "w", "0w", "23x", "ends", "-3b"}) EXPECT_FALSE(ParseDiagramChoice(bad)) << bad;

  const Status missing = GameDiagrams(games[0], *ParseDiagramChoice("30w"), diagrams);
  EXPECT_EQ(missing.message(), "game 1 has no move 30 for White");
}

TEST(GameDiagramsTest, RefusesAGameAtItsFirstImpossibleMove) {
  const std::vector<PgnGame> games = ReadGames(Fixture("annotated.pgn"));
  std::vector<GameDiagram> diagrams;
  EXPECT_EQ(GameDiagrams(games[2], DiagramChoice{}, diagrams).message(), "game 3, 2...Nbd7: no knight on the b-file can reach d7");
  PgnGame setUp;
  setUp.number = 4;
  setUp.tags = {{"FEN", "8/8/8/8/8/8/8/8 w - - 0 1"}};
  EXPECT_EQ(GameDiagrams(setUp, DiagramChoice{}, diagrams).message(),
            "game 4, [FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]: White has 0 kings");
}

TEST(PgnReaderTest, TellsPgnFromFen) {
  EXPECT_TRUE(LooksLikePgn("[Event \"x\"]\n1. e4"));
  EXPECT_TRUE(LooksLikePgn("1. e4 e5 2. Nf3"));
  EXPECT_TRUE(LooksLikePgn("1.d4"));
  EXPECT_FALSE(LooksLikePgn("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  EXPECT_FALSE(LooksLikePgn("[FEN \"8/8/8/8/8/8/8/K6k w - - 0 1\"]"));
  EXPECT_FALSE(LooksLikePgn("8/8/8/8/8/8/8/K6k w - - 0 1 ; after 1. e4"));
}

}  // namespace

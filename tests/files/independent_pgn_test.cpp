// The positions of a real collection of games, replayed here, checked FEN for FEN
// against Debian's pgn-extract, a PGN reader written by others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "board/fen.h"
#include "chess/position.h"
#include "files/game_file.h"

namespace {

constexpr const char* kPgnExtract = "/usr/games/pgn-extract";

// What a command printed on standard output.
std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
    ::pclose(pipe);
  }
  return output;
}

// The records of the FEN comments pgn-extract wrote, in order, each written as our
// reader writes it: the en passant square only where a pawn can take, as pgn-extract
// writes it after every double step.
std::vector<std::string> FenComments(const std::string& text) {
  std::vector<std::string> records;
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    std::string comment = text.substr(open + 1, close - open - 1);
    for (char& c : comment)
      if (c == '\n') c = ' ';
    if (comment.find('"') != std::string::npos) comment.erase(std::remove(comment.begin(), comment.end(), '"'), comment.end());
    chess::Position position;
    if (std::count(comment.begin(), comment.end(), '/') == 7 && chess::ParseFenRecord(comment, position).ok())
      records.push_back(chess::FenOf(position));
  }
  return records;
}

// Our diagrams of the file, as bare FEN records.
std::vector<std::string> OurRecords(const std::string& path, DiagramChoice::Kind kind) {
  std::vector<std::string> records;
  DiagramChoice choice;
  choice.kind = kind;
  const Status read = ReadPgnFile(path, choice, [&records](FileDiagram& diagram) {
    EXPECT_TRUE(diagram.problem.ok()) << diagram.problem.message();
    diagram.position.remark.clear();
    diagram.position.annotations = {};
    records.push_back(FormatFen(diagram.position));
  });
  EXPECT_TRUE(read.ok()) << read.message();
  return records;
}

class IndependentPgnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (CommandOutput(std::string("test -x ") + kPgnExtract + " && echo yes") != "yes\n")
      GTEST_SKIP() << "pgn-extract is not installed (Debian's pgn-extract): no independent PGN reader";
  }
  const std::string games = std::string(VELMORAN_FIXTURES) + "/pgn/studies.pgn";
};

// 39 studies, 38 of them from a [FEN] set-up, with comments, glyphs and 256 variations.
TEST_F(IndependentPgnTest, FinalPositionsEqualThoseOfPgnExtract) {
  const std::vector<std::string> theirs = FenComments(CommandOutput(std::string(kPgnExtract) + " -s -C -N -V -F " + games + " 2>/dev/null"));
  const std::vector<std::string> ours = OurRecords(games, DiagramChoice::Kind::End);
  ASSERT_EQ(theirs.size(), 39u);
  EXPECT_EQ(ours, theirs);
}

TEST_F(IndependentPgnTest, EveryPositionOfTheMainLinesEqualsThatOfPgnExtract) {
  const std::vector<std::string> theirs =
      FenComments(CommandOutput(std::string(kPgnExtract) + " -s -C -N -V --fencomments " + games + " 2>/dev/null"));
  const std::vector<std::string> ours = OurRecords(games, DiagramChoice::Kind::Every);
  ASSERT_GT(theirs.size(), 300u);
  EXPECT_EQ(ours, theirs);
}

}  // namespace

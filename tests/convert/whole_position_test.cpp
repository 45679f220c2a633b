// Tests of whole positions through the converter: every FEN field written back as read,
// the fields a board file or a placement alone gets, the options that set them for a
// run, and the warnings about positions no game reaches.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "../js/independent_fen_reader.h"
#include "convert_test_support.h"

namespace {

std::string Fixture(const std::string& name) {
  return std::string(VELMORAN_FIXTURES) + "/" + name;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

class WholePositionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  ConvertRun Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--font-dir", Path("no-fonts")});
    return RunConverter(arguments);
  }
  // The FEN record the converter writes for one --fen position with the options.
  std::string FenOf(const std::string& fen, std::vector<std::string> options = {}) {
    options.insert(options.end(), {"--fen", fen, "-o", Path("one.fen")});
    const ConvertRun run = Run(options);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string written = ReadBytes(Path("one.fen"));
    return written.empty() ? written : written.substr(0, written.size() - 1);
  }

  QTemporaryDir folder;
};

// Real positions, with every castling subset, en passant squares of both sides, clocks
// and Black to move: converted to FEN, each comes back as read, and chess.js reads the
// same fields from what was written.
TEST_F(WholePositionTest, AFileOfRealPositionsComesBackFieldByField) {
  const std::string input = Fixture("positions/real_positions.fen");
  const ConvertRun run = Run({"--to", "fen", "-d", Path("out"), input});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> fens = Lines(ReadBytes(input));
  ASSERT_GT(fens.size(), 20u);
  std::vector<std::string> written;
  for (std::size_t i = 0; i < fens.size(); ++i) {
    written.push_back(ReadBytes(Path("out/real_positions-" + std::to_string(i + 1) + ".fen")));
    EXPECT_EQ(written.back(), fens[i] + "\n");
    written.back().pop_back();
  }
  const IndependentFenCheck check = CheckFensWithChessJs(written);
  REQUIRE_CHESS_JS(check);
  EXPECT_TRUE(check.failures.empty()) << check.output;
}

struct FieldsRow {
  const char* name;
  std::vector<std::string> options;
  const char* input;
  const char* written;
};

TEST_F(WholePositionTest, SideAndCastlingAreWorkedOutOrSetForTheRun) {
  const FieldsRow rows[] = {
      {"placement alone", {}, "r3k2r/8/8/8/8/8/8/R3K1R1", "r3k2r/8/8/8/8/8/8/R3K1R1 w Qkq - 0 1"},
      {"--side b",
       {"--side", "b"},
       "r3k2r/8/8/8/8/8/8/R3K1R1",
       "r3k2r/8/8/8/8/8/8/R3K1R1 b Qkq - 0 1"},
      {"--side overrides the record",
       {"--side=w"},
       "4k3/8/8/8/8/8/8/4K3 b - - 3 9",
       "4k3/8/8/8/8/8/8/4K3 w - - 3 9"},
      {"--castling none",
       {"--castling", "none"},
       "r3k2r/8/8/8/8/8/8/R3K2R",
       "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1"},
      {"--castling letters",
       {"--castling", "qK"},
       "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 7",
       "r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 7"},
      {"--castling auto works them out again",
       {"--castling", "auto"},
       "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1",
       "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"},
  };
  for (const FieldsRow& row : rows)
    EXPECT_EQ(FenOf(row.input, row.options), row.written) << row.name;
}

TEST_F(WholePositionTest, ABoardFileGetsTheRightsItsPlacementShows) {
  const std::string board = Fixture("files/double_coords.brd");
  ConvertRun run = Run({"--side", "b", "--to", "fen", "-o", Path("b.fen"), board});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(Path("b.fen")),
            "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\n");
  run = Run({"--castling", "Qk", "--to", "fen", "-o", Path("q.fen"), board});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(Path("q.fen")),
            "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w Qk - 0 1\n");
}

TEST_F(WholePositionTest, TheOptionsRefuseWhatTheyCannotMean) {
  const std::pair<std::vector<std::string>, const char*> rows[] = {
      {{"--side", "white"}, "--side takes w or b, not 'white'"},
      {{"--castling", "KQkqK"}, "--castling takes auto, none or letters of KQkq, not 'KQkqK'"},
      {{"--castling", "-"}, "--castling takes auto, none or letters of KQkq, not '-'"},
      {{"--castling=Ha"}, "--castling takes auto, none or letters of KQkq, not 'Ha'"},
  };
  for (const auto& [options, message] : rows) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"--fen", kStartFen, "-o", Path("x.fen")});
    const ConvertRun run = Run(arguments);
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_FALSE(Exists(Path("x.fen")));
  }
}

// A file of positions no game reaches: each warning names the file, the line and the
// square; everything is written all the same, and the status stays 0.
TEST_F(WholePositionTest, WarnsPerPositionAndWritesAllTheSame) {
  WriteBytes(Path("lesson.fen"),
             "4k3/8/8/8/8/8/8/4K2R w KQ e3 0 1\n"
             "8/8/8/8/8/8/8/4K3 w - - 0 1 ; where is the king?\n"
             "4k3/8/8/8/8/8/8/4K2r b - - 0 1\n" +
                 std::string(kStartFen) + "\n");
  const ConvertRun run = Run({"--to", "fen", "-d", Path("out"), Path("lesson.fen")});
  EXPECT_EQ(run.status, 0);
  const std::string file = "velmoran-convert: " + Path("lesson.fen");
  EXPECT_EQ(run.err,
            file + ":1: warning: Castling right Q dropped: no white rook on a1\n" + file +
                ":1: warning: En passant square e3 dropped: a pawn of White, who is to move, "
                "cannot just have passed it\n" +
                file + ":2: warning: Black has no king\n" + file +
                ":3: warning: White is in check with Black to move (king on e1)\n");
  EXPECT_EQ(ReadBytes(Path("out/lesson-1.fen")), "4k3/8/8/8/8/8/8/4K2R w K - 0 1\n");
  EXPECT_EQ(ReadBytes(Path("out/lesson-2.fen")),
            "8/8/8/8/8/8/8/4K3 w - - 0 1 ; where is the king?\n");
  EXPECT_EQ(ReadBytes(Path("out/lesson-3.fen")), "4k3/8/8/8/8/8/8/4K2r b - - 0 1\n");
  EXPECT_TRUE(Exists(Path("out/lesson-4.fen")));

  // --strict refuses those positions, each with what is wrong, and converts the rest.
  const ConvertRun strict =
      Run({"--strict", "--to", "fen", "-d", Path("strict"), Path("lesson.fen")});
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(
      strict.err,
      file +
          ":1: Castling right Q dropped: no white rook on a1; En passant square e3 dropped: "
          "a pawn of White, who is to move, cannot just have passed it (refused with --strict)\n" +
          file + ":2: Black has no king (refused with --strict)\n" + file +
          ":3: White is in check with Black to move (king on e1) (refused with --strict)\n");
  for (int line = 1; line <= 3; ++line)
    EXPECT_FALSE(Exists(Path("strict/lesson-" + std::to_string(line) + ".fen"))) << line;
  EXPECT_EQ(ReadBytes(Path("strict/lesson-4.fen")), std::string(kStartFen) + " w KQkq - 0 1\n");
}

// Pictures and diagrams of such a position are drawn all the same.
TEST_F(WholePositionTest, APositionNoGameReachesIsDrawnAllTheSame) {
  const std::string twoKings = "4k3/8/8/8/8/8/8/K3K3 w - - 0 1";
  ConvertRun run = Run({"--fen", twoKings, "-o", Path("kings.txt")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "velmoran-convert: --fen \"" + twoKings +
                         "\": warning: White has 2 kings, on a1 and e1\n");
  EXPECT_NE(ReadBytes(Path("kings.txt")).find("1 \u2654 \u00B7 \u2591 \u00B7 \u2654"),
            std::string::npos)
      << ReadBytes(Path("kings.txt"));
  run = Run({"--strict", "--fen", twoKings, "-o", Path("strict.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(Exists(Path("strict.txt")));
}

// A board file says nothing but the squares: its warnings name the file alone.
TEST_F(WholePositionTest, ABoardFilesWarningsNameTheFile) {
  const ConvertRun run =
      Run({"--side", "b", "--to", "fen", "-o", Path("b.fen"), Fixture("files/double_coords.brd")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  WriteBytes(Path("kings.fen"), "4k3/8/8/8/8/8/8/4K3 w - - 0 1\n");
  ASSERT_EQ(
      Run({"--font", "Chess Merida", "--to", "brd", "-o", Path("kings.brd"), Path("kings.fen")})
          .status,
      0);
  std::string board = ReadBytes(Path("kings.brd"));
  // The black king on the light e8 (rank 8 is the file's third line) becomes a white one.
  std::size_t e8 = 0;
  for (int line = 0; line < 2; ++line) e8 = board.find("\r\n", e8) + 2;
  e8 += 5;
  ASSERT_EQ(board[e8], 'l');
  board[e8] = 'k';
  WriteBytes(Path("kings.brd"), board);
  const ConvertRun bad = Run({"--to", "fen", "-o", Path("kings-out.fen"), Path("kings.brd")});
  EXPECT_EQ(bad.status, 0);
  EXPECT_EQ(bad.err, "velmoran-convert: " + Path("kings.brd") +
                         ": warning: White has 2 kings, on e1 and e8\n" + "velmoran-convert: " +
                         Path("kings.brd") + ": warning: Black has no king\n");
  EXPECT_EQ(ReadBytes(Path("kings-out.fen")), "4K3/8/8/8/8/8/8/4K3 w - - 0 1\n");
}

}  // namespace

// Tests of the file that keeps the board at quit: any byte survives, and a file that is
// not one whole kept board is ignored.
#include "files/kept_board.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "board/fen.h"
#include "files_test_support.h"

namespace {

using files_test::Put;

BoardSnapshot AwkwardBoard() {
  BoardSnapshot board;
  for (int i = 0; i < 24; ++i) board.borders[static_cast<std::size_t>(i)] = static_cast<char>(0xC0 + i);
  board.notationBoxes = true;
  // Line ends, a Ctrl-Z, a zero byte, an empty line and a line longer than a board's.
  board.lines = {"$RnBqKbNr%", std::string("a\r\nb\x1A\0c", 7), "", "line 3 with spaces",
                 std::string(300, '*')};
  // Black to move after 1.e4, with a remark.
  EXPECT_TRUE(ReadFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b Kq e3 0 1 ; after e4",
                      board.position)
                  .ok());
  return board;
}

TEST(KeptBoardTest, EveryByteOfTheBoardComesBack) {
  const BoardSnapshot board = AwkwardBoard();
  EXPECT_EQ(ParseKeptBoard(FormatKeptBoard(board)), board);
}

TEST(KeptBoardTest, RecordsOfAnotherNameAreSkipped) {
  const BoardSnapshot board = AwkwardBoard();
  const std::string bytes = FormatKeptBoard(board) + "side 1\nw\n";
  EXPECT_EQ(ParseKeptBoard(bytes), board);
}

struct BadFile {
  const char* name;
  std::string bytes;
};

class KeptBoardRefusalTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(KeptBoardRefusalTest, IsIgnored) {
  EXPECT_EQ(ParseKeptBoard(GetParam().bytes), std::nullopt);
}

const std::string kWhole = FormatKeptBoard(AwkwardBoard());
const std::string kBorders = "borders 24\n" + std::string(24, '#') + "\n";

INSTANTIATE_TEST_SUITE_P(
    NotAWholeKeptBoard, KeptBoardRefusalTest,
    ::testing::Values(BadFile{"Empty", ""}, BadFile{"AnotherFile", "Chess Merida\r\n$RnBqKbNr%\r\n"},
                      BadFile{"CutShort", kWhole.substr(0, kWhole.size() - 5)},
                      BadFile{"LastLineEndMissing", kWhole.substr(0, kWhole.size() - 1)},
                      BadFile{"LengthTooLong", "Velmoran kept board\n" + kBorders + "notation 1\n0\nline 99\nabc\n"},
                      BadFile{"LengthNotANumber", "Velmoran kept board\n" + kBorders + "notation 1\n0\nline x\n\n"},
                      BadFile{"NoFrame", "Velmoran kept board\nnotation 1\n0\nline 1\na\n"},
                      BadFile{"FrameOfTheWrongSize", "Velmoran kept board\nborders 3\nabc\nnotation 1\n0\nline 1\na\n"},
                      BadFile{"NoLine", "Velmoran kept board\n" + kBorders + "notation 1\n0\n"},
                      BadFile{"PositionNoFenRecord", kWhole + "position 5\nhello\n"},
                      BadFile{"NotationNeitherZeroNorOne", "Velmoran kept board\n" + kBorders + "notation 1\n2\nline 1\na\n"},
                      BadFile{"TooLarge", kWhole + "pad " + std::to_string(kMaxKeptBoardBytes) + "\n" +
                                              std::string(kMaxKeptBoardBytes, ' ') + "\n"}),
    [](const auto& row) { return std::string(row.param.name); });

class KeptBoardFileTest : public files_test::StateTest {};

// The folder is made for it, only its user may enter it, and a second keep replaces the
// first board.
TEST_F(KeptBoardFileTest, IsWrittenInAPrivateFolderAndTheNewestBoardWins) {
  const std::string path = Temp("state/velmoran/last-session.board");
  BoardSnapshot first = AwkwardBoard();
  ASSERT_TRUE(KeepBoard(path, first).ok());
  struct stat info {};
  ASSERT_EQ(::stat(Temp("state/velmoran").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u);
  BoardSnapshot second = first;
  second.lines = {"newer"};
  ASSERT_TRUE(KeepBoard(path, second).ok());
  EXPECT_EQ(ReadKeptBoard(path), second);
}

TEST_F(KeptBoardFileTest, AFileThatCannotBeReadIsNoBoard) {
  EXPECT_EQ(ReadKeptBoard(Temp("missing.board")), std::nullopt);
  std::filesystem::create_directory(Temp("folder.board"));
  EXPECT_EQ(ReadKeptBoard(Temp("folder.board")), std::nullopt);
  Put(Temp("cut.board"), FormatKeptBoard(AwkwardBoard()).substr(0, 40));
  EXPECT_EQ(ReadKeptBoard(Temp("cut.board")), std::nullopt);
}

TEST_F(KeptBoardFileTest, AFolderThatCannotBeMadeFailsTheKeep) {
  Put(Temp("file"), "x");
  EXPECT_FALSE(KeepBoard(Temp("file/velmoran/last-session.board"), AwkwardBoard()).ok());
}

TEST(KeptBoardPathTest, LiesInTheUsersStateFolder) {
  const char* const withState[] = {"HOME=/home/u", "XDG_STATE_HOME=/st", nullptr};
  const char* const homeOnly[] = {"HOME=/home/u", nullptr};
  EXPECT_EQ(KeptBoardPath(withState), "/st/velmoran/last-session.board");
  EXPECT_EQ(KeptBoardPath(homeOnly), "/home/u/.local/state/velmoran/last-session.board");
}

}  // namespace

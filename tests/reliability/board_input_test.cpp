// Board files that are not board files: whatever the reader is handed, it reads a
// bounded part of it into bounded memory, and what it refuses it refuses with a
// message, the board and caption left as they were.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../files/files_test_support.h"
#include "board/board_text.h"
#include "files/board_file.h"
#include "platform/file_io.h"
#include "reliability_support.h"

namespace {

using files_test::Put;
using files_test::StartingList;
using files_test::StateTest;
using files_test::TextLines;
using reliability::BytesReadSoFar;
using reliability::PeakMemoryBytes;

constexpr std::size_t kMiB = std::size_t{1} << 20;
// The count of bytes read includes the reading of the count itself.
constexpr std::size_t kCountingSlack = 4096;

// The ten lines of a board file of the starting position.
std::string BoardLines() {
  std::string bytes;
  for (const std::string& line : StartingList()) bytes += line + "\r\n";
  return bytes;
}

class BadBoardFileTest : public StateTest {
 protected:
  // The load, and how much memory and reading it took.
  Status Load(const std::string& path) {
    const std::optional<std::uint64_t> readBefore = BytesReadSoFar();
    const std::size_t peakBefore = PeakMemoryBytes();
    const Status status = LoadBoardFile(state, path);
    memoryTaken = PeakMemoryBytes() - peakBefore;
    const std::optional<std::uint64_t> readAfter = BytesReadSoFar();
    if (readBefore && readAfter) bytesRead = *readAfter - *readBefore;
    return status;
  }

  // What a refused load must leave: the board, the position and the caption.
  void ExpectBoardUnchanged(const TextLines& before) {
    EXPECT_EQ(master.Lines(), before);
    EXPECT_EQ(mirror.Lines(), before);
    EXPECT_EQ(SquareAt(state.board, {5, 2}), 'p');
    EXPECT_EQ(state.caption, "Edit Chess Board Position");
  }

  std::size_t memoryTaken = 0;
  std::optional<std::uint64_t> bytesRead;
};

TEST_F(BadBoardFileTest, AQuarterGibibyteOfCrsLoadsAsAnEmptyBoardInBoundedMemory) {
  const std::string path = Temp("CRS.BRD");
  reliability::WriteRepeated(path, '\r', 256 * kMiB);

  ASSERT_TRUE(Load(path).ok());

  // An empty face name and empty lines: the last font, a frame around no squares, and
  // the lines after the tenth up to the limit, the rest of the file never read.
  EXPECT_EQ(state.boardFontFace, "Chess Motif");
  EXPECT_EQ(master.LineCount(), static_cast<int>(kMaxBoardLinesKept));
  EXPECT_EQ(mirror.Lines(), master.Lines());
  EXPECT_EQ(master.Line(4).size(), 2u);
  EXPECT_EQ(master.Line(10), "");
  EXPECT_EQ(SquareAt(state.board, {5, 2}), ' ');
  EXPECT_EQ(state.caption, "Edit Chess Board Position: [CRS]");
  EXPECT_LT(memoryTaken, 16 * kMiB);
  if (bytesRead) {
    EXPECT_LE(*bytesRead, kFilePieceBytes + kCountingSlack);
  }
}

TEST_F(BadBoardFileTest, AQuarterGibibyteWithoutALineEndIsReadOnlyToTheLimitAndRefused) {
  // A sparse file: 256 MiB of NUL bytes that take no disk.
  const std::string path = Temp("NULS.BRD");
  Put(path, "");
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(256 * kMiB)), 0);
  const TextLines before = master.Lines();

  const Status status = Load(path);

  // One line only: a face name of seventeen NULs and no board lines.
  EXPECT_EQ(status.message(), kListIndexError);
  ExpectBoardUnchanged(before);
  EXPECT_EQ(state.boardFontFace, "Chess Motif");
  EXPECT_LT(memoryTaken, 16 * kMiB);
  if (bytesRead) {
    EXPECT_LE(*bytesRead, kMaxBoardFileBytes + kFilePieceBytes + kCountingSlack);
  }
}

TEST_F(BadBoardFileTest, NulBytesStandOnTheirSquaresAndAreSavedAsTheyCame) {
  std::string bytes = std::string("Chess\0Merida", 12) + "\r\n" + BoardLines();
  bytes[bytes.find(" RnBqKbNr ") + 5] = '\0';  // the white king's square
  Put(Temp("nul.brd"), bytes);

  ASSERT_TRUE(LoadBoardFile(state, Temp("nul.brd")).ok());

  EXPECT_EQ(state.boardFontFace, "Chess Motif");  // the face name matches no font
  EXPECT_EQ(SquareAt(state.board, {5, 1}), '\0');
  EXPECT_EQ(SquareAt(state.board, {4, 1}), 'q');
  ASSERT_TRUE(WriteBoardFile(state, Temp("again.brd")).ok());
  EXPECT_EQ(ParseBoardFile(reliability::ReadAll(Temp("again.brd"))).lines[8][5], '\0');
}

// Bytes of a fixed pseudo-random sequence, with a CR after every cr bytes, that read
// the same on every run.
std::string Garbage(std::size_t size, std::size_t cr, bool withCtrlZ) {
  std::string bytes;
  std::uint32_t x = 12345;
  for (std::size_t i = 1; i <= size; ++i) {
    x = x * 1103515245u + 12345u;
    char c = static_cast<char>(x >> 24);
    if (c == '\x1A' && !withCtrlZ) c = 'Z';
    if (c == '\r') c = 'R';
    bytes += i % cr == 0 ? '\r' : c;
  }
  return bytes;
}

TEST_F(BadBoardFileTest, BinaryGarbageLoadsAsGlyphsOrIsRefusedAsTooShort) {
  struct Case {
    const char* label;
    std::string bytes;
    bool loads;
  };
  const Case cases[] = {
      {"many lines of garbage", Garbage(64 * 1024, 37, false), true},
      {"garbage without line ends", Garbage(64 * 1024, 1 << 30, false), false},
      {"garbage cut short by a Ctrl-Z", Garbage(300, 23, true).replace(100, 1, "\x1A"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(Frame(StartingList()).ok());
    state.caption = kMainCaption;
    const TextLines before = master.Lines();
    Put(Temp("garbage.brd"), c.bytes);

    const Status status = LoadBoardFile(state, Temp("garbage.brd"));

    if (c.loads) {
      ASSERT_TRUE(status.ok());
      const BoardFileRecord record = ParseBoardFile(c.bytes);
      EXPECT_EQ(master.Line(3).substr(1, 8), record.lines[3].substr(1, 8));
      EXPECT_EQ(master.LineCount(), static_cast<int>(record.lines.size()));
    } else {
      EXPECT_EQ(status.message(), kListIndexError);
      ExpectBoardUnchanged(before);
    }
  }
}

TEST_F(BadBoardFileTest, WhatIsNoFileIsRefusedWithTheSystemsText) {
  ASSERT_EQ(mkdir(Temp("GAME.BRD").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(Temp("PIPE.BRD").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", Temp("ZERO.BRD").c_str()), 0);
  Put(Temp("plain"), "x");
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {Temp("GAME.BRD"), "Is a directory"},
      {Temp("absent/GAME.BRD"), "No such file or directory"},
      {Temp("plain/GAME.BRD"), "Not a directory"},
      // Neither waits for a writer nor reads for ever.
      {Temp("PIPE.BRD"), kNotARegularFile},
      {Temp("ZERO.BRD"), kNotARegularFile},
  };
  const Settings settings = state.settings;
  const TextLines before = master.Lines();
  for (const Case& c : cases) {
    const Status status = LoadBoardFile(state, c.path);
    EXPECT_EQ(status.message(), c.message) << c.path;
    EXPECT_EQ(state.webPageName, c.path.substr(0, c.path.size() - 3) + "HTM");
    EXPECT_EQ(state.settings, settings);
    EXPECT_EQ(state.boardFontFace, "Chess Merida");
    ExpectBoardUnchanged(before);
  }
}

TEST_F(BadBoardFileTest, FewerThanTenBoardLinesAreRefusedAfterTheFontIsTaken) {
  struct Case {
    const char* label;
    std::string bytes;
  };
  std::string nine = "Chess Leipzig\r\n" + BoardLines();
  nine.resize(nine.rfind("          "));
  const Case cases[] = {
      {"an empty file", ""},
      {"a face name only", "Chess Leipzig\r\n"},
      {"nine board lines", nine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state.settings.FontIndex = 2;
    state.boardFontFace = "Chess Merida";
    const TextLines before = master.Lines();
    Put(Temp("short.brd"), c.bytes);

    EXPECT_EQ(LoadBoardFile(state, Temp("short.brd")).message(), "List index out of bounds");

    ExpectBoardUnchanged(before);
    EXPECT_EQ(state.webPageName, Temp("short.HTM"));
    // The font is chosen before the framing refuses the lines.
    EXPECT_EQ(state.boardFontFace, c.bytes.empty() ? "Chess Motif" : "Chess Leipzig");
  }
}

TEST_F(BadBoardFileTest, LinesAfterTheLimitAndBytesAfterTheFirstMebibyteAreIgnored) {
  std::string many = "Chess Merida\r\n" + BoardLines();
  for (int i = 10; i < 5000; ++i) many += "line " + std::to_string(i) + "\r\n";
  Put(Temp("many.brd"), many);
  ASSERT_TRUE(LoadBoardFile(state, Temp("many.brd")).ok());
  ASSERT_EQ(master.LineCount(), static_cast<int>(kMaxBoardLinesKept));
  EXPECT_EQ(master.Line(999), "line 999");

  // A board after a mebibyte of face name is never reached.
  Put(Temp("late.brd"), std::string(kMaxBoardFileBytes, 'F') + "\r\n" + BoardLines());
  EXPECT_EQ(LoadBoardFile(state, Temp("late.brd")).message(), kListIndexError);
}

TEST_F(BadBoardFileTest, ALineEndSplitBetweenTwoReadsIsOneLineEnd) {
  // The CR is the last byte of the first piece read, its LF the first of the next.
  std::string bytes = "Chess Merida\r\n";
  bytes += std::string(kFilePieceBytes - 1 - bytes.size(), 'x') + "\r\n" + BoardLines().substr(12);
  ASSERT_EQ(bytes[kFilePieceBytes - 1], '\r');
  Put(Temp("seam.brd"), bytes);

  ASSERT_TRUE(LoadBoardFile(state, Temp("seam.brd")).ok());

  EXPECT_EQ(master.LineCount(), 10);
  EXPECT_EQ(master.Line(8).substr(1, 8), "RnBqKbNr");
  EXPECT_EQ(ParseBoardFile(bytes).lines.size(), 10u);
}

}  // namespace

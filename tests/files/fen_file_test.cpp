// Tests of the bounded FEN line reader and the paste check.
#include "files/fen_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ReadLine {
  int number;
  std::string text;
  bool tooLong;

  bool operator==(const ReadLine&) const = default;
};

void PrintTo(const ReadLine& line, std::ostream* out) {
  *out << line.number << (line.tooLong ? " too long" : " '" + line.text.substr(0, 20) + "'");
}

// The lines a reader gives for the bytes, fed in pieces of the given size.
std::vector<ReadLine> LinesOf(const std::string& bytes, std::size_t piece) {
  std::vector<ReadLine> lines;
  FenLineReader reader([&lines](int number, const std::string& text, bool tooLong) {
    lines.push_back({number, text, tooLong});
  });
  for (std::size_t at = 0; at < bytes.size(); at += piece) reader.Feed(std::string_view(bytes).substr(at, piece));
  reader.Finish();
  return lines;
}

TEST(FenLineReaderTest, KeepsLinesUpToTheBoundAndRefusesLongerOnesInAnyPieces) {
  const std::string atBound(kMaxFenLineBytes, 'x');
  const std::string over(kMaxFenLineBytes + 1, 'y');
  const std::string bytes = "a\r\n\nb\r" + std::string("c") + "\n" + atBound + "\r\n" + over + "\n" +
                            over + "\r\n" + "last";
  const std::vector<ReadLine> expected = {
      {1, "a", false},      {2, "", false},  {3, "b\rc", false}, {4, atBound, false},
      {5, "", true},        {6, "", true},   {7, "last", false},
  };
  for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4097}, bytes.size()}) {
    EXPECT_EQ(LinesOf(bytes, piece), expected) << "pieces of " << piece;
  }
}

TEST(FenLineReaderTest, SkipsAByteOrderMarkAtTheStartOnly) {
  for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{64}}) {
    EXPECT_EQ(LinesOf("\xEF\xBB\xBF" "8/8\n\xEF\xBB\xBFk", piece),
              (std::vector<ReadLine>{{1, "8/8", false}, {2, "\xEF\xBB\xBFk", false}}));
    // The beginning of a mark that goes on otherwise is part of the line.
    EXPECT_EQ(LinesOf("\xEF\xBBx\n", piece), (std::vector<ReadLine>{{1, "\xEF\xBBx", false}}));
    EXPECT_EQ(LinesOf("\xEF", piece), (std::vector<ReadLine>{{1, "\xEF", false}}));
  }
  EXPECT_EQ(LinesOf("\xEF\xBB\xBF", 1), std::vector<ReadLine>{});
}

TEST(CheckFenLineLengthsTest, NamesTheFirstLineOverTheBound) {
  EXPECT_TRUE(CheckFenLineLengths("8/8/8/8/8/8/8/8 w - - 0 1").ok());
  EXPECT_TRUE(CheckFenLineLengths(std::string(kMaxFenLineBytes, ' ') + "\r\n").ok());
  const Status refused =
      CheckFenLineLengths("first\n" + std::string(kMaxFenLineBytes + 1, 'k') + "\nthird");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.message(), "line 2 is longer than 4096 bytes");
}

}  // namespace

// Tests of framing, reading and writing the board text.
#include "board/board_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "starting_position.h"

namespace {

using TextLines = std::vector<std::string>;

// The starting position as a new game hands it over: a blank frame around the ranks.
TextLines StartingList() {
  return {"          ", " tMvWlVmT ", " OoOoOoOo ", " *+*+*+*+ ", " +*+*+*+* ",
          " *+*+*+*+ ", " +*+*+*+* ", " pPpPpPpP ", " RnBqKbNr ", "          "};
}

// Counts whole-text replacements, so a test can see what the program copied.
class CountingView : public MemoryView {
 public:
  void SetLines(const TextLines& lines) override {
    ++wholeTextWrites;
    MemoryView::SetLines(lines);
  }
  int wholeTextWrites = 0;
};

class BoardTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildGlyphTables(tables, settings.DoubleLines);
    ConnectViews(board, master, mirror);
  }
  void Rebuild() { BuildGlyphTables(tables, settings.DoubleLines); }
  Status Frame(TextLines list) { return FrameBoardText(board, tables.borders, settings, std::move(list)); }

  // Types into the master as a user would: the change event follows each edit.
  void Type(int line, const std::string& text) {
    TextLines lines = master.Lines();
    lines[static_cast<std::size_t>(line)] = text;
    master.SetLines(lines);
  }

  Settings settings;
  GlyphTables tables;
  Board board;
  MemoryView master;
  CountingView mirror;
};

TEST_F(BoardTextTest, FramesTheStartingPositionWithSingleLinesAndFontNotation) {
  settings.DoubleLines = false;
  settings.NotationBoxes = false;
  Rebuild();
  ASSERT_TRUE(Frame(StartingList()).ok());
  const TextLines expected = FramedStartSingleLinesFontNotation();
  EXPECT_EQ(master.Lines(), expected);
  EXPECT_EQ(mirror.Lines(), expected);
  EXPECT_EQ(board.boxes, (IndicatorBoxes{false, kBlack, kWhite}));
}

TEST_F(BoardTextTest, FramesWithIndicatorBoxesAndPlainEdges) {
  settings.DoubleLines = false;
  settings.NotationBoxes = true;
  settings.ForeClr = 0x00123456;
  settings.BackClr = 0x00654321;
  Rebuild();
  ASSERT_TRUE(Frame(StartingList()).ok());
  EXPECT_EQ(master.Line(1), "4tMvWlVmT5");
  EXPECT_EQ(master.Line(8), "4RnBqKbNr5");
  EXPECT_EQ(master.Line(9), "7888888889");
  EXPECT_EQ(board.boxes, (IndicatorBoxes{true, 0x00123456, 0x00654321}));
}

TEST_F(BoardTextTest, FramesWithDoubleLines) {
  settings.DoubleLines = true;
  settings.NotationBoxes = false;
  Rebuild();
  ASSERT_TRUE(Frame(StartingList()).ok());
  EXPECT_EQ(master.Line(0), "!\"\"\"\"\"\"\"\"#");
  EXPECT_EQ(master.Line(1), Codes({231}) + "tMvWlVmT%");
  EXPECT_EQ(master.Line(8), Codes({224}) + "RnBqKbNr%");
  EXPECT_EQ(master.Line(9), "/" + Codes({232, 233, 234, 235, 236, 237, 238, 239}) + ")");

  settings.NotationBoxes = true;
  ASSERT_TRUE(Frame(master.Lines()).ok());
  EXPECT_EQ(master.Line(4), "$+*+*+*+*%");
  EXPECT_EQ(master.Line(9), "/(((((((()");
}

TEST_F(BoardTextTest, CutsLongLinesAndKeepsShortOnesShort) {
  TextLines list = StartingList();
  list[3] = "X123456789YZ";  // twelve characters: 2..9 kept
  list[4] = "X1234";         // five characters: four inner ones
  list[5] = "X";             // no inner characters at all
  ASSERT_TRUE(Frame(list).ok());
  EXPECT_EQ(master.Line(3), "$12345678%");
  EXPECT_EQ(master.Line(4), "$1234%");
  EXPECT_EQ(master.Line(5), "$%");
}

TEST_F(BoardTextTest, ShowsLinesAfterTheTenthUnchanged) {
  TextLines list = StartingList();
  list.push_back("eleventh line, long");
  ASSERT_TRUE(Frame(list).ok());
  ASSERT_EQ(master.LineCount(), 11);
  EXPECT_EQ(master.Line(10), "eleventh line, long");
  EXPECT_EQ(mirror.Line(10), "eleventh line, long");
}

TEST_F(BoardTextTest, RefusesAListOfNineLinesAndKeepsTheViews) {
  ASSERT_TRUE(Frame(StartingList()).ok());
  const TextLines before = master.Lines();
  settings.NotationBoxes = false;
  settings.ForeClr = 0x0000FF00;
  TextLines nine = StartingList();
  nine.pop_back();
  const Status status = Frame(nine);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "List index out of bounds");
  EXPECT_EQ(master.Lines(), before);
  EXPECT_EQ(mirror.Lines(), before);
  EXPECT_EQ(board.boxes, (IndicatorBoxes{false, 0x0000FF00, kWhite}));  // already updated
}

TEST(RepeatChars, RepeatsAtMostTwoCharactersUpTo255) {
  EXPECT_EQ(RepeatChars("ab", 3), "ababab");
  EXPECT_EQ(RepeatChars("abc", 2), "abab");
  EXPECT_EQ(RepeatChars("abc", 0), "");
  EXPECT_EQ(RepeatChars("x", 255), std::string(255, 'x'));
  EXPECT_EQ(RepeatChars("xy", 255).size(), 255u);
}

TEST_F(BoardTextTest, GridFollowsTheMaster) {
  ASSERT_TRUE(Frame(StartingList()).ok());
  EXPECT_EQ(SquareAt(board, {5, 2}), 'p');   // E2
  EXPECT_EQ(SquareAt(board, {1, 8}), 't');   // A8
  EXPECT_EQ(SquareAt(board, {8, 1}), 'r');   // H1
  EXPECT_EQ(SquareAt(board, {1, 1}), 'R');   // A1
}

TEST_F(BoardTextTest, PutSquareGlyphWritesBothViewsOnlyWhereTheLineReaches) {
  ASSERT_TRUE(Frame(StartingList()).ok());
  {
    SyncGuardScope guard(board);
    PutSquareGlyph(board, {5, 2}, '*');
    PutSquareGlyph(board, {5, 4}, 'p');
  }
  EXPECT_FALSE(board.syncGuard);
  EXPECT_EQ(master.Line(7), "$pPpP*PpP%");
  EXPECT_EQ(mirror.Line(7), "$pPpP*PpP%");
  EXPECT_EQ(mirror.Line(5), "$*+*+p+*+%");
  EXPECT_EQ(SquareAt(board, {5, 4}), 'p');

  Type(3, "$1234");  // rank 6 shortened by the user
  {
    SyncGuardScope guard(board);
    PutSquareGlyph(board, {6, 6}, 'Q');  // file 6 needs seven characters
    PutSquareGlyph(board, {3, 6}, 'Q');
  }
  EXPECT_EQ(master.Line(3), "$12Q4");
  EXPECT_EQ(SquareAt(board, {6, 6}), ' ');  // missing squares hold a space
}

TEST_F(BoardTextTest, PutSquareGlyphCutsALongLineToTen) {
  ASSERT_TRUE(Frame(StartingList()).ok());
  Type(8, "$RnBqKbNr%tail");
  SyncGuardScope guard(board);
  PutSquareGlyph(board, {1, 1}, 'B');
  EXPECT_EQ(master.Line(8), "$BnBqKbNr%");
}

TEST_F(BoardTextTest, ProgramWritesUnderTheGuardDoNotCopyTheMasterOverTheMirror) {
  ASSERT_TRUE(Frame(StartingList()).ok());
  const int before = mirror.wholeTextWrites;
  {
    SyncGuardScope guard(board);
    PutSquareGlyph(board, {1, 1}, 'q');
    EXPECT_EQ(mirror.Line(8), "$qnBqKbNr%");
  }
  EXPECT_EQ(mirror.wholeTextWrites, before);
}

TEST_F(BoardTextTest, TypingReplacesOrInsertsAndTheMirrorAndGridFollow) {
  ASSERT_TRUE(Frame(StartingList()).ok());
  Type(7, "$pPpPqPpP%");  // E2 replaced by a queen
  EXPECT_EQ(mirror.Lines(), master.Lines());
  EXPECT_EQ(SquareAt(board, {5, 2}), 'q');

  Type(7, "$pPpPXqPpP%");  // a character inserted before E2 shifts the rest right
  EXPECT_EQ(mirror.Line(7), "$pPpPXqPpP%");
  EXPECT_EQ(SquareAt(board, {5, 2}), 'X');
  EXPECT_EQ(SquareAt(board, {6, 2}), 'q');
  EXPECT_EQ(SquareAt(board, {8, 2}), 'p');

  Type(7, "");
  EXPECT_EQ(SquareAt(board, {1, 2}), ' ');
}

}  // namespace

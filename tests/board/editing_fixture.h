// Test fixture: a framed board with views that count their writes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_text.h"
#include "board/board_view.h"
#include "board/glyphs.h"
#include "board/program_state.h"
#include "board/square.h"

// Counts the writes a view receives, so a test can tell one rewrite of a line from two
// and see whether the master was copied over the mirror.
class CountingView : public MemoryView {
 public:
  void SetLine(int index, const std::string& text) override {
    ++lineWrites;
    MemoryView::SetLine(index, text);
  }
  void SetLines(const std::vector<std::string>& lines) override {
    ++wholeTextWrites;
    MemoryView::SetLines(lines);
  }
  int lineWrites = 0;
  int wholeTextWrites = 0;
};

// "E2" -> (5, 2).
inline Square Sq(const char* ref) {
  return {ref[0] - 'A' + 1, ref[1] - '0'};
}

// A program state as the window holds it, with the starting position framed in the
// default style (double lines, indicator boxes): each rank line is "$", files A..H, "%".
class EditingTest : public ::testing::Test {
 protected:
  void SetUp() override { StartingPosition(); }

  // Also starts a row of a table afresh.
  void StartingPosition() {
    BuildGlyphTables(state.tables, state.settings.DoubleLines);
    ConnectViews(state.board, master, mirror);
    const std::vector<std::string> start = {"          ", " tMvWlVmT ", " OoOoOoOo ", " *+*+*+*+ ",
                                            " +*+*+*+* ", " *+*+*+*+ ", " +*+*+*+* ", " pPpPpPpP ",
                                            " RnBqKbNr ", "          "};
    ASSERT_TRUE(FrameBoardText(state.board, state.tables.borders, state.settings, start).ok());
    ResetCounts();
  }

  void ResetCounts() {
    master.lineWrites = master.wholeTextWrites = 0;
    mirror.lineWrites = mirror.wholeTextWrites = 0;
  }

  char At(const char* ref) const { return SquareAt(state.board, Sq(ref)); }
  std::string RankLine(int rank) const { return master.Line(LineOfRank(rank)); }

  // Edits the plain-text view as the user would; the mirror follows by itself.
  void Type(int rank, const std::string& line) {
    std::vector<std::string> lines = master.Lines();
    lines[static_cast<std::size_t>(LineOfRank(rank))] = line;
    master.SetLines(lines);
    ResetCounts();
  }
  void TypeSquare(const char* ref, char glyph) {
    const Square square = Sq(ref);
    std::string line = RankLine(square.rank);
    line[static_cast<std::size_t>(square.file)] = glyph;
    Type(square.rank, line);
  }

  // The centre of a square in window client pixels.
  Point PixelOf(const char* ref) const {
    const Square square = Sq(ref);
    return {state.boardOrigin.x + 34 + (square.file - 1) * 32 + 16,
            state.boardOrigin.y + 289 - (square.rank - 1) * 32 - 16};
  }

  ProgramState state;
  CountingView master;
  CountingView mirror;
};

// The board text with its frame, its two views and the 8 x 8 grid read from it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/board_view.h"
#include "board/glyphs.h"
#include "board/square.h"
#include "base/status.h"
#include "settings/settings.h"

// The board text: ten lines of ten glyphs, the eight ranks inside a one-character
// frame. Line 0 is the top border, lines 1..8 are ranks 8..1 (left edge, files A..H,
// right edge), line 9 is the bottom border. Square (f, r) is character f + 1 of line
// 9 - r, counting characters from 1.
inline constexpr int kBoardLines = 10;
inline constexpr int kBoardLineLength = 10;

inline constexpr const char* kListIndexError = "List index out of bounds";

// The 8 x 8 glyphs read from the master text, indexed by file 1..8 and row 1..8
// (row = line index = 9 - rank). A square whose line is missing or too short
// holds a space, which the glyph table reads as a non-glyph.
class SquareGrid {
 public:
  SquareGrid() { cells_.fill(' '); }
  char At(int file, int row) const { return cells_[Index(file, row)]; }
  void Set(int file, int row, char glyph) { cells_[Index(file, row)] = glyph; }

 private:
  static std::size_t Index(int file, int row) { return static_cast<std::size_t>((row - 1) * 8 + (file - 1)); }
  std::array<char, 64> cells_{};
};

// The sixteen coordinate boxes beside the board share one look.
struct IndicatorBoxes {
  bool visible = false;
  Colour background = kBlack;
  Colour captionColour = kWhite;

  bool operator==(const IndicatorBoxes&) const = default;
};

// The position as the program holds it: the two views, the grid derived from the
// master, the guard that is on while the program itself writes the views, and the
// indicator boxes.
struct Board {
  BoardView* master = nullptr;  // the plain-text view; the user may type into it
  BoardView* mirror = nullptr;  // the chess-font view
  SquareGrid grid;
  bool syncGuard = false;
  IndicatorBoxes boxes;
};

// Turns the guard on for the lifetime of the scope, and off after it.
class SyncGuardScope {
 public:
  explicit SyncGuardScope(Board& board) : board_(board) { board_.syncGuard = true; }
  ~SyncGuardScope() { board_.syncGuard = false; }
  SyncGuardScope(const SyncGuardScope&) = delete;
  SyncGuardScope& operator=(const SyncGuardScope&) = delete;

 private:
  Board& board_;
};

// Plugs the two views into the board: every change of the master runs BoardTextChanged.
void ConnectViews(Board& board, BoardView& master, BoardView& mirror);

// The first two characters of text, count times over, cut to 255 characters.
std::string RepeatChars(const std::string& text, int count);

// The list with lines 0..9 in the frame of these borders and notation, as FrameBoardText
// shows it; a list of fewer than ten lines is first made up to ten with empty lines.
std::vector<std::string> FramedLines(const BorderSet& borders, const Settings& settings,
                                     std::vector<std::string> list);

// Gives lines 0..9 of the list the current frame and shows the whole list in both
// views. A list of fewer than ten lines is refused with kListIndexError, the views
// keeping their text (the boxes are already updated by then).
Status FrameBoardText(Board& board, const BorderSet& borders, const Settings& settings,
                      std::vector<std::string> list);

// A line of the master; a line the master lacks reads as empty.
std::string ReadBoardLine(const Board& board, int line);

// Writes a glyph on a square of both views. The caller holds the guard.
void PutSquareGlyph(Board& board, Square square, char glyph);

char SquareAt(const Board& board, Square square);

// The reaction to every change of the master: rebuild the grid, and copy the master
// over the mirror unless the program is writing the views itself.
void BoardTextChanged(Board& board);

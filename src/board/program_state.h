// The one record of program-wide state, owned by the main window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/board_text.h"
#include "board/edit_controls.h"
#include "board/glyphs.h"
#include "board/history.h"
#include "board/position.h"
#include "board/square.h"
#include "settings/installed_fonts.h"
#include "settings/settings.h"

// The pointer position that maps to the board, in window client pixels.
struct Point {
  int x = 0;
  int y = 0;
};

// A piece carried from its square with the left button held: armed at the press on a
// piece, dragging once the pointer has moved far enough from where it went down.
struct PieceDrag {
  bool armed = false;
  bool dragging = false;
  Square from{};
  Point pressedAt{};
  char glyph = ' ';  // the piece as drawn on a light square, to follow the pointer
};

inline constexpr const char* kMainCaption = "Edit Chess Board Position";

// Everything the program keeps for its whole run. The main window owns one; tests
// build a fresh one each.
struct ProgramState {
  Settings settings;
  GlyphTables tables;
  Board board;
  InstalledFonts fonts;
  std::vector<SkippedFont> skippedFonts;  // catalogue files found that cannot be read
  EditControls controls;
  History history;  // the steps of the position that undo and redo walk
  // The side to move, castling rights, en passant square and clocks of the position
  // (board/editor_position.h); its placement is the squares they were last set for.
  ChessPosition position = ChessPositionOf({});
  BoardSnapshot settledBoard;  // as last opened, saved or started; quitting keeps any other
  std::optional<BoardSnapshot> lastSession;  // the board the last session kept, if readable

  Square fromSquare{5, 2};  // E2
  Square toSquare{5, 4};    // E4
  SelectionState selection = SelectionState::Idle;
  Square cursorSquare{5, 4};  // where the board's keys act; follows every chosen square
  PieceDrag drag;
  Point boardOrigin{104, 8};  // left and top of the chess-font view

  bool isWin3x = false;
  std::string windowsDir;
  std::string exeDir;
  bool brdAssociated = false;
  bool firstActivation = true;
  bool startupDone = false;
  std::string webPageName;  // the name the Save dialog proposes
  std::string lastFilePath;  // the file last opened or saved: the file dialogs start there
  bool helpOpen = false;

  std::string boardFontFace;  // the face the chess-font view shows
  std::string caption = kMainCaption;  // the window caption, also the application title
};

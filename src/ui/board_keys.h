// The keys of the chess-font view and what each one asks of the board.
#pragma once

#include "board/glyphs.h"

class QKeyEvent;

// What a key pressed on the chess-font view asks for.
struct BoardKey {
  enum class Action { None, MoveCursor, LeftClick, RightClick, Place };
  Action action = Action::None;
  int files = 0;                      // MoveCursor: to the right
  int ranks = 0;                      // MoveCursor: up
  PieceKind kind = PieceKind::Blank;  // Place: Blank empties the square
  bool otherColour = false;           // Place: Shift held, the colour not chosen
};

// Arrows move the cursor; Enter and Space are a left click, Shift+Enter and the menu
// key a right click; K, Q, R, B, N and P place a piece, Delete and Backspace empty the
// square. Letters are read from the character the key types, not from the key's place,
// so every keyboard layout has them where its K and Q are. Keys with Ctrl, Alt or Meta
// are left to the window.
BoardKey BoardKeyOf(const QKeyEvent& event);

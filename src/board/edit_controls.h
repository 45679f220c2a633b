// What the main window's editing controls show, as the core decides it.
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings.h"

// Where the selection of from- and to-square stands.
enum class SelectionState : std::uint8_t { Idle = 0, FromPressed = 1, FromChosen = 2, ToPressed = 3 };

// Cursor numbers of the window: 0 the default pointer, 1 the hand over buttons,
// 2 the cross over the board.
inline constexpr int kDefaultCursor = 0;
inline constexpr int kHandCursor = 1;
inline constexpr int kBoardCursor = 2;

// The look of a square label that highlighting changes; the window copies it onto
// its label after each handler.
struct LabelLook {
  std::string caption;
  Colour fontColour = kBlack;
  int fontSize = 9;  // points
  int top = 175;
  int height = 15;

  bool operator==(const LabelLook&) const = default;
};

// What the editing controls of the main window show, as the core decides it.
struct EditControls {
  LabelLook fromLabel{"E2"};
  LabelLook toLabel{"E4"};
  std::string pieceGroupCaption = " to: E4 ";
  int pieceIndex = 5;   // PieceKind of the selected item; -1 when none is selected
  int colourIndex = 0;  // 0 white, 1 black
  bool colourGroupEnabled = true;
  std::string addButtonCaption = "A&dd piece";
  int cursor = kDefaultCursor;
};

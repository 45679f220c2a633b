// The main window's designed layout in client pixels.
#pragma once

#include <array>

// The main window as designed: client area, and each control's place in client pixels.
namespace main_layout {

struct Place {
  int left;
  int top;
  int width;
  int height;
};

inline constexpr int kClientWidth = 535;
inline constexpr int kClientHeight = 341;

inline constexpr Place kChessFontView{104, 8, 325, 325};
inline constexpr Place kPlainTextView{8, 8, 86, 158};
inline constexpr Place kMoveLabel{8, 174, 30, 15};
inline constexpr Place kFromSquareLabel{41, 175, 18, 15};
inline constexpr Place kToLabel{62, 174, 14, 15};
inline constexpr Place kToSquareLabel{76, 175, 18, 15};
inline constexpr Place kNewGameButton{8, 201, 86, 24};
inline constexpr Place kOpenButton{8, 237, 86, 24};
inline constexpr Place kSaveButton{8, 273, 86, 24};
inline constexpr Place kHelpButton{8, 309, 86, 24};
inline constexpr Place kAddButton{440, 8, 86, 24};
inline constexpr Place kPieceGroup{440, 32, 85, 175};
inline constexpr Place kColourGroup{440, 198, 85, 63};
inline constexpr Place kSettingsButton{440, 273, 86, 24};
inline constexpr Place kQuitButton{440, 309, 86, 24};

inline constexpr int kBoxSize = 24;
// The indicator boxes: one beside each rank 1..8, one under each file A..H.
inline constexpr int kRankBoxLeft = 106;
inline constexpr std::array<int, 8> kRankBoxTops = {270, 238, 206, 174, 142, 110, 78, 46};
inline constexpr int kFileBoxTop = 306;
inline constexpr std::array<int, 8> kFileBoxLefts = {142, 174, 206, 238, 270, 302, 334, 366};

// What start-up adds under Windows 3.x.
inline constexpr int kWin3xWindowGrowth = 5;
inline constexpr int kWin3xPlainTextViewGrowth = 2;
inline constexpr int kWin3xChessFontViewGrowth = 5;
inline constexpr int kWin3xShift = 5;       // buttons and groups, down or right
inline constexpr int kWin3xBoxShift = 2;    // every indicator box, right and down

}  // namespace main_layout

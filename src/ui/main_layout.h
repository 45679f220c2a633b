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

inline constexpr Place kBoardDisplay{104, 8, 325, 325};
inline constexpr Place kCharDisplay{8, 8, 86, 158};
inline constexpr Place kFmSpinLabel{8, 174, 30, 15};
inline constexpr Place kFmLabel{41, 175, 18, 15};
inline constexpr Place kToSpinLabel{62, 174, 14, 15};
inline constexpr Place kToLabel{76, 175, 18, 15};
inline constexpr Place kNewGameBtn{8, 201, 86, 24};
inline constexpr Place kOpenBtn{8, 237, 86, 24};
inline constexpr Place kSaveBtn{8, 273, 86, 24};
inline constexpr Place kHelpBtn{8, 309, 86, 24};
inline constexpr Place kAddBtn{440, 8, 86, 24};
inline constexpr Place kPieceRG{440, 32, 85, 175};
inline constexpr Place kColourRG{440, 198, 85, 63};
inline constexpr Place kOptsBtn{440, 273, 86, 24};
inline constexpr Place kQuitBtn{440, 309, 86, 24};

inline constexpr int kPanelSize = 24;
// Panel1..Panel8 beside ranks 1..8, PanelA..PanelH under files A..H.
inline constexpr int kRankPanelLeft = 106;
inline constexpr std::array<int, 8> kRankPanelTops = {270, 238, 206, 174, 142, 110, 78, 46};
inline constexpr int kFilePanelTop = 306;
inline constexpr std::array<int, 8> kFilePanelLefts = {142, 174, 206, 238, 270, 302, 334, 366};

// What start-up adds under Windows 3.x.
inline constexpr int kWin3xWindowGrowth = 5;
inline constexpr int kWin3xCharDisplayGrowth = 2;
inline constexpr int kWin3xBoardDisplayGrowth = 5;
inline constexpr int kWin3xShift = 5;       // buttons and groups, down or right
inline constexpr int kWin3xPanelShift = 2;  // every panel, right and down

}  // namespace main_layout

// The settings record and the ranges of its values.
#pragma once

#include <cstdint>

#include "base/colour.h"

// Ranges a stored value must lie in to be accepted.
inline constexpr int kMaxFontIndex = 17;
inline constexpr Colour kMinColour = -21;
inline constexpr Colour kMaxColour = 0x02FFFFFF;
inline constexpr int kMinSize = 1;
inline constexpr int kMaxSize = 7;

// The user's settings, in the order the settings file keeps them.
struct Settings {
  std::uint8_t FontIndex = 0;  // position in the installed-font lists
  Colour ForeClr = kBlack;
  Colour BackClr = kWhite;
  std::uint8_t Size = 7;  // web page font size, 1..7
  bool DoubleLines = true;
  bool Intro = true;
  bool Castling = true;
  bool NotationBoxes = true;

  bool operator==(const Settings&) const = default;
};

// The defaults; the font index defaults to the last installed font.
inline Settings DefaultSettings(int installedFontCount) {
  Settings settings;
  settings.FontIndex = static_cast<std::uint8_t>(installedFontCount > 0 ? installedFontCount - 1 : 0);
  return settings;
}

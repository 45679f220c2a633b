// The settings record and its colour encoding.
#pragma once

#include <cstdint>

// Colours are 0x00BBGGRR: red in the lowest byte. Negative values -1..-21 are
// system-colour codes; 0x01 or 0x02 in the top byte are palette forms.
using Colour = std::int32_t;

inline constexpr Colour kBlack = 0;
inline constexpr Colour kWhite = 0x00FFFFFF;
inline constexpr Colour kRed = 0x000000FF;

constexpr Colour RgbColour(int red, int green, int blue) {
  return static_cast<Colour>(red | (green << 8) | (blue << 16));
}
constexpr int RedOf(Colour c) { return c & 0xFF; }
constexpr int GreenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Colour c) { return (c >> 16) & 0xFF; }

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

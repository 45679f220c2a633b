// The program's colour values and their red, green and blue parts.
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

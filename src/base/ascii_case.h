// ASCII-only case-insensitive comparisons.
#pragma once

#include <string_view>

// Name comparisons that ignore the case of the ASCII letters only, as the profile
// files, the key store and the font file names want; other bytes compare as they are.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// White space as the C locale knows it, for the text formats read byte by byte.
#pragma once

#include <string_view>

// Space, tab, the line ends, form feed and vertical tab: the blanks FEN, EPD, PGN and
// remarks allow between their fields, whatever the user's locale says.
constexpr bool IsAsciiBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

constexpr std::string_view TrimAsciiBlanks(std::string_view text) {
  while (!text.empty() && IsAsciiBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiBlank(text.back())) text.remove_suffix(1);
  return text;
}

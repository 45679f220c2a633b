// Test data: the framed starting position.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "board/glyphs.h"

// Bytes by their codes, for the frame glyphs above 127.
inline std::string Codes(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) text += Byte(code);
  return text;
}

// The starting position framed with single lines and the coordinates from the font.
inline std::vector<std::string> FramedStartSingleLinesFontNotation() {
  return {
      "1222222223",
      Codes({199}) + "tMvWlVmT5",
      Codes({198}) + "OoOoOoOo5",
      Codes({197}) + "*+*+*+*+5",
      Codes({196}) + "+*+*+*+*5",
      Codes({195}) + "*+*+*+*+5",
      Codes({194}) + "+*+*+*+*5",
      Codes({193}) + "pPpPpPpP5",
      Codes({192}) + "RnBqKbNr5",
      "7" + Codes({200, 201, 202, 203, 204, 205, 206, 207}) + "9",
  };
}

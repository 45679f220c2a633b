// The web page that carries its chess font.
#pragma once

#include <string>
#include <vector>

#include "render/board_glyphs.h"
#include "settings/settings.h"

// A web page that carries its chess font: the font's file in an @font-face rule as
// base64 data, the board in a block of fixed line height that keeps every space, so
// that the diagram shows on a machine without the font and prints as shown.

// The character a board byte is drawn by in a font of that layout.
char32_t BoardCharacter(unsigned char byte, FontLayout layout);

std::string Base64(const std::string& bytes);

// The page, in UTF-8. The board lines are written as characters, each byte mapped
// through the font's layout, with "&", "<" and ">" as entities, each character in a
// cell of its own; square is the height and width of one cell in CSS pixels.
std::string FormatSelfContainedPage(const std::string& faceName, const std::string& fontData,
                                    FontLayout layout, const Settings& settings, int square,
                                    const std::vector<std::string>& lines);

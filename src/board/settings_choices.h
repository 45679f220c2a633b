// The settings dialog's rules, kept apart from the window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/glyphs.h"
#include "board/program_state.h"
#include "base/status.h"
#include "settings/settings.h"

// What the settings dialog offers and what it hands back on OK, kept apart from the
// window so the rules can be run without one.

// The web-page font sizes as the size list shows them: item i is Size i + 1.
inline constexpr std::array<const char*, kMaxSize> kPointSizes = {"08", "10", "12", "14",
                                                                  "18", "24", "36"};

// The preview: four rows of six GlyphTable entries, light and dark squares taking
// turns, every piece of either colour on either shade once.
inline constexpr int kPreviewRowCount = 4;
inline constexpr int kPreviewRowLength = 6;
inline constexpr std::array<std::array<int, kPreviewRowLength>, kPreviewRowCount> kPreviewEntries{{
    {4, 3, 8, 7, 12, 11},
    {17, 14, 21, 18, 25, 22},
    {2, 5, 6, 9, 10, 13},
    {15, 16, 19, 20, 23, 24},
}};

// The sixteen custom colours of the colour chooser, in order: eight light tints, then
// eight dark shades.
inline constexpr std::array<Colour, 16> kCustomColours = {
    RgbColour(255, 255, 200), RgbColour(200, 255, 255), RgbColour(255, 200, 255),
    RgbColour(200, 255, 200), RgbColour(255, 200, 200), RgbColour(200, 200, 255),
    RgbColour(200, 220, 220), RgbColour(220, 220, 220), RgbColour(100, 100, 0),
    RgbColour(0, 100, 100),   RgbColour(100, 0, 100),   RgbColour(0, 100, 0),
    RgbColour(100, 0, 0),     RgbColour(0, 0, 100),     RgbColour(50, 100, 100),
    RgbColour(70, 70, 70)};

// The preview's lines, each the glyphs of one row of kPreviewEntries.
std::vector<std::string> PreviewLines(const GlyphTable& table);

// The font the dialog opens on: the stored index when it is a position in the list,
// else the last font.
int InitialFontPosition(int fontIndex, int fontCount);

// The dialog's controls as OK finds them.
struct SettingsChoices {
  int fontPosition = 0;  // selected position of the font list
  Colour foreClr = kBlack;
  Colour backClr = kWhite;
  int sizePosition = kMaxSize - 1;  // selected position of the size list
  bool doubleLines = true;
  bool notationBoxes = true;
  bool intro = true;
  bool castling = true;
};

// The choices the dialog opens with for these settings and fonts.
SettingsChoices ChoicesFromSettings(const Settings& settings, int fontCount);

// Applies what OK confirmed: the board text is copied from the master (lines it lacks
// as empty), the settings take the choices, the glyph tables are rebuilt for the line
// style, the copy is framed again into both views, then the font index, the face of
// the chess-font view and the size are set. The chess-font view's colours are the
// settings' ForeClr and BackClr; the window copies them and boardFontFace onto it.
Status ApplySettingsChoices(ProgramState& state, const SettingsChoices& choices);

// The web page (.HTM) writer.
#pragma once

#include <string>
#include <vector>

#include "board/program_state.h"
#include "base/status.h"
#include "settings/settings.h"

// The web page (.HTM): eighteen lines, each ended by CR LF, that show the board's ten
// lines in a font tag naming the chess font, in the user's colours and font size.

// "#RRGGBB" for a colour value. The value is written as unsigned hexadecimal of at least
// six digits and its first six are taken in byte pairs reversed, so values outside
// 0..0x00FFFFFF that only a hand-edited settings file holds still give seven characters:
// -16 gives #FFFFFF, 0x02123456 gives #452321.
std::string ColourToHtml(Colour colour);

// A board line as page text: "&", "<" and ">" become entities, so a typed or foreign
// line cannot turn into markup. The framing glyphs never contain them.
std::string EscapeBoardLine(const std::string& line);

// Text for a quoted attribute value: EscapeBoardLine, and '"' as "&quot;". The face name
// may come from a board file or a font file, so it goes into the page this way; the
// catalogue's names hold none of these characters and are written as they are.
std::string EscapeAttributeValue(const std::string& text);

// The whole page for a face name, the settings' colours and size, and lines 0..9 of a
// board; a missing line is written as "<BR>" alone.
std::string FormatWebPage(const std::string& faceName, const Settings& settings,
                          const std::vector<std::string>& lines);

// Saves the page for the face of the chess-font view and lines 0..9 of the master as
// shown. The file is replaced in one step, so a failure leaves any earlier file as it was.
Status WriteWebPage(const ProgramState& state, const std::string& path);

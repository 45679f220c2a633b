// Whether a font file is whole: its table directory and every table within the file.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

// The start of the message for a font that cannot be used.
inline constexpr const char* kUnreadableFont = "not a font file that can be read";

// Checks that the bytes hold a TrueType or OpenType font whose tables can be read
// whole: a font signature, a table directory that fits, and every table it lists
// lying inside the file. A file cut short, an empty file or another kind of file fails
// with kUnreadableFont and the reason after a colon. A font collection is taken as it
// is (its fonts' tables are not walked).
Status CheckFontBytes(std::string_view bytes);

// Reads the file and checks it; a file that cannot be read fails with the system's text.
Status CheckFontFile(const std::string& path);

// Finding the system version, the font folder and the installed chess fonts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "settings/installed_fonts.h"

// True when the version value (GetVersion) is that of Windows 3.x: MS-DOS below 7, or
// a Windows minor version below 95.
bool DetectWindowsVersion(std::uint32_t version);

// The Windows folder: the value of the first entry named exactly "windir", with "/"
// appended. Without such an entry, or with an empty value, it is empty, and the fonts
// are looked for in the user's font folder instead.
std::string FindWindowsDir(EnvironmentBlock environment);

// The user's font folder: DataHome + "/fonts/".
std::string UserFontDir(EnvironmentBlock environment);

// Where the chess fonts are looked for, ending with "/": WindowsDir + "SYSTEM/" under
// Windows 3.x and WindowsDir + "FONTS/" later, the folder's name matched without
// regard to case (an existing "Fonts/" serves); the user's font folder when WindowsDir
// is empty.
std::string FindFontDir(bool isWin3x, const std::string& windowsDir, EnvironmentBlock environment);

// Fills the lists with the catalogue fonts whose files are in fontDir, in catalogue
// order, and answers whether there is at least one. File names match without regard
// to case; the lists keep the catalogue's spelling, and paths holds the full path of
// each file as found. A folder that is missing or is not a folder holds no fonts. The
// selection is cleared.
bool FindInstalledFonts(const std::string& fontDir, InstalledFonts& fonts);

// The same, checking each file found with CheckFontFile: a file that cannot be read
// whole is left out of the lists and goes into skipped with its reason.
bool FindInstalledFonts(const std::string& fontDir, InstalledFonts& fonts,
                        std::vector<SkippedFont>& skipped);

// The same for the one catalogue font of that face, for a caller that has chosen it and
// need not read the others' files.
bool FindInstalledFont(const std::string& fontDir, std::string_view face, InstalledFonts& fonts,
                       std::vector<SkippedFont>& skipped);

// Selects entry fontIndex, or the last entry when fontIndex is not a position in the
// lists. The stored FontIndex is not touched.
void SelectCurrentFont(InstalledFonts& fonts, int fontIndex);

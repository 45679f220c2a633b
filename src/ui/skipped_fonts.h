// How the editor tells of chess-font files it found in the font folder but cannot use.
#pragma once

#include <QString>
#include <vector>

#include "settings/installed_fonts.h"

// One line for each file, CR between them, worded as the converter's font list says it:
// the file's path, "skipped:" and the reason.
QString SkippedFontLines(const std::vector<SkippedFont>& skipped);

// The same with each file's own name in place of its path, for a window that names the
// folder already.
QString SkippedFontNameLines(const std::vector<SkippedFont>& skipped);

// A short line for the settings dialog: the file's name when one was skipped, else how
// many were; empty when none was.
QString SkippedFontsSummary(const std::vector<SkippedFont>& skipped);

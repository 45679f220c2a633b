// Removing the temporary files a killed save of this program left in a folder.
#pragma once

#include <string>

// A save killed between naming its finished temporary file and renaming it over the
// target leaves that file, ".velmoran-" and twelve hex digits (or six letters and
// digits where the file system makes no nameless files). Removes such files from the
// folder when they are regular files of this user with one link, untouched for at
// least kStaleTemporarySeconds, so that a save running now, whose file is only
// moments old, is never disturbed. Answers how many were removed; a folder that
// cannot be read removes nothing.
inline constexpr int kStaleTemporarySeconds = 60;
int RemoveStaleTemporaries(const std::string& folder);

// Whether a file name is one of those temporary names.
bool IsTemporaryName(const std::string& name);

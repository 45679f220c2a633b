#pragma once

#include <string>

#include "platform/status.h"

// Whole-file reads and writes with the operating system's error text on failure.

// Reads the file into bytes. On failure bytes is left as it was.
Status ReadWholeFile(const std::string& path, std::string& bytes);

// Replaces the file with bytes as one step: the bytes go to a temporary file in the
// same folder, which is synced and renamed over the target. An existing file keeps its
// permission bits; on any failure the previous file is left exactly as it was.
Status WriteFileAtomically(const std::string& path, const std::string& bytes);

// The operating system's text for an errno value, such as "No such file or directory".
std::string SystemErrorText(int error);

bool FileExists(const std::string& path);  // a regular file (or a link to one)

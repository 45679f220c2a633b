// Where the settings file is kept: beside the program, or in the user's own folder.
#pragma once

#include <functional>
#include <string>

#include "platform/environment.h"

// The settings file of this user: path is read and written; seed, when not empty, is
// the file beside the program whose values a user without a file of their own starts
// with.
struct SettingsLocation {
  std::string path;
  std::string seed;
};

using FolderCheck = std::function<bool(const std::string& folder)>;

// Beside the program (exeDir, ending with "/") when writable says that folder can be
// written, as in a per-user install. Otherwise (a system-wide install, a read-only
// mount) in the user's configuration folder, $XDG_CONFIG_HOME/velmoran/ when that holds
// an absolute path and ~/.config/velmoran/ else, seeded from the file beside the program.
SettingsLocation LocateSettingsFile(const std::string& exeDir, const std::string& fileName,
                                    EnvironmentBlock environment, const FolderCheck& writable);

// The file the settings are read from: path when it exists (or cannot be told apart
// from an existing file), else the seed when there is one.
std::string SettingsReadPath(const SettingsLocation& location);

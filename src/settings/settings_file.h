// The settings file: its keys, loading and saving.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/settings_location.h"
#include "base/status.h"
#include "settings/settings.h"

inline constexpr const char* kSettingsFileName = "VELMORAN.INI";

// The settings file beside the executable: exeDir ends with "/".
inline std::string SettingsFilePath(const std::string& exeDir) {
  return exeDir + kSettingsFileName;
}

// This user's settings file: beside the executable when its folder can be written,
// else in the user's configuration folder (see LocateSettingsFile).
inline SettingsLocation SettingsFileLocation(const std::string& exeDir,
                                             EnvironmentBlock environment,
                                             const FolderCheck& writable) {
  return LocateSettingsFile(exeDir, kSettingsFileName, environment, writable);
}

// The keys of the settings file, in the order they are read and written. A stored
// number outside [min, max] is not taken: the key's default is used instead, as for
// a value that is not a number.
struct SettingsKey {
  const char* section;
  const char* key;
  bool boolean;  // written as "0" or "1"
  std::int32_t min;
  std::int32_t max;
};

inline constexpr int kSettingsKeyCount = 10;
inline constexpr std::array<SettingsKey, kSettingsKeyCount> kSettingsKeys{{
    {"Font", "FontIndex", false, 0, kMaxFontIndex},
    {"Font", "ForeClr", false, kMinColour, kMaxColour},
    {"Font", "BackClr", false, kMinColour, kMaxColour},
    {"Font", "Size", false, kMinSize, kMaxSize},
    {"Font", "DoubleLines", true, 0, 1},
    {"Options", "Intro", true, 0, 1},
    {"Options", "Castling", true, 0, 1},
    {"Options", "NotationBoxes", true, 0, 1},
    {"Screen", "Left", false, -32768, 32767},
    {"Screen", "Top", false, -32768, 32767},
}};

// The settings with the main window's position; Left 0 and Top 0 mean no position.
struct StoredSettings {
  Settings settings;
  std::int16_t left = 0;
  std::int16_t top = 0;

  bool operator==(const StoredSettings&) const = default;
};

// Reads the file once. A missing file, section or key, and a value that is not a
// number in range, give the key's default; FontIndex defaults to the last installed
// font.
StoredSettings LoadSettings(const std::string& path, int installedFontCount);

// Writes all ten keys in one atomic write; other sections, keys and lines of an
// existing file stay as they were. A refused write fails with "Unable to write to "
// + path and leaves the previous file as it was.
Status SaveSettings(const std::string& path, const Settings& settings, int left, int top);

// The same for a location: read from the user's file, or from the seed while there is
// none; saved to the user's file, which a first save makes (with its folder) from the
// seed's lines so that other sections of the seed carry over. Failures name the user's
// file.
StoredSettings LoadSettings(const SettingsLocation& location, int installedFontCount);
Status SaveSettings(const SettingsLocation& location, const Settings& settings, int left, int top);

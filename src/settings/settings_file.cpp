// Loading and saving the settings file.
#include "settings/settings_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/file_io.h"
#include "platform/profile_file.h"

namespace {

// The record and the position as the ten values of the key table, in its order.
using KeyValues = std::array<std::int32_t, kSettingsKeyCount>;

KeyValues ToValues(const Settings& s, int left, int top) {
  return {s.FontIndex,
          s.ForeClr,
          s.BackClr,
          s.Size,
          s.DoubleLines,
          s.Intro,
          s.Castling,
          s.NotationBoxes,
          static_cast<std::int32_t>(left),
          static_cast<std::int32_t>(top)};
}

StoredSettings FromValues(const KeyValues& v) {
  StoredSettings stored;
  Settings& s = stored.settings;
  s.FontIndex = static_cast<std::uint8_t>(v[0]);
  s.ForeClr = v[1];
  s.BackClr = v[2];
  s.Size = static_cast<std::uint8_t>(v[3]);
  s.DoubleLines = v[4] != 0;
  s.Intro = v[5] != 0;
  s.Castling = v[6] != 0;
  s.NotationBoxes = v[7] != 0;
  stored.left = static_cast<std::int16_t>(v[8]);
  stored.top = static_cast<std::int16_t>(v[9]);
  return stored;
}

}  // namespace

StoredSettings LoadSettings(const std::string& path, int installedFontCount) {
  const ProfileFile file(path);
  const KeyValues defaults = ToValues(DefaultSettings(installedFontCount), 0, 0);
  KeyValues values = defaults;
  for (std::size_t i = 0; i < kSettingsKeys.size(); ++i) {
    const SettingsKey& key = kSettingsKeys[i];
    const std::int32_t value = key.boolean
                                   ? (file.ReadBool(key.section, key.key, defaults[i] != 0) ? 1 : 0)
                                   : file.ReadInteger(key.section, key.key, defaults[i]);
    if (value >= key.min && value <= key.max) values[i] = value;
  }
  return FromValues(values);
}

Status SaveSettings(const std::string& path, const Settings& settings, int left, int top) {
  ProfileFile file(path);
  const KeyValues values = ToValues(settings, left, top);
  for (std::size_t i = 0; i < kSettingsKeys.size(); ++i) {
    const SettingsKey& key = kSettingsKeys[i];
    if (key.boolean) {
      file.WriteBool(key.section, key.key, values[i] != 0);
    } else {
      file.WriteInteger(key.section, key.key, values[i]);
    }
  }
  return file.Save();
}

StoredSettings LoadSettings(const SettingsLocation& location, int installedFontCount) {
  return LoadSettings(SettingsReadPath(location), installedFontCount);
}

Status SaveSettings(const SettingsLocation& location, const Settings& settings, int left,
                    int top) {
  const std::string from = SettingsReadPath(location);
  if (from != location.path) {
    const Status refused = Status::Fail("Unable to write to " + location.path);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(location.path).parent_path(), error);
    if (error) return refused;
    // A seed that cannot be read as a settings file (too large, no regular file) gives
    // no starting lines; its values were the defaults at start-up too.
    struct stat info {};
    std::string seed;
    if (::stat(from.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::size_t>(info.st_size) <= ProfileFile::kMaxFileBytes &&
        ReadWholeFile(from, seed).ok() && !WriteWholeFile(location.path, seed).ok()) {
      return refused;
    }
  }
  return SaveSettings(location.path, settings, left, top);
}

// Finding the Windows and font folders and the installed chess fonts.
#include "settings/font_discovery.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <vector>

#include "platform/file_io.h"
#include "base/ascii_case.h"
#include "settings/font_catalogue.h"
#include "settings/font_file_check.h"

namespace {

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(dir);
  return names;
}

// The file of a catalogue row: the catalogue's own spelling when it is there, else the
// first of the other spellings in byte order, so that the choice does not depend on
// the order in which the folder lists its entries.
std::optional<std::string> FindFontFile(const std::string& folder,
                                        const std::vector<std::string>& names,
                                        std::string_view file) {
  std::optional<std::string> found;
  for (const std::string& name : names) {
    if (!EqualsIgnoringCase(name, file) || !FileExists(folder + name)) continue;
    if (name == file) return folder + name;
    if (!found || folder + name < *found) found = folder + name;
  }
  return found;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool DetectWindowsVersion(std::uint32_t version) {
  const unsigned dosMajor = (version >> 24) & 0xFF;
  const unsigned windowsMinor = (version >> 8) & 0xFF;
  return dosMajor < 7 || windowsMinor < 0x5F;
}

std::string FindWindowsDir(EnvironmentBlock environment) {
  if (environment == nullptr) return std::string();
  for (EnvironmentBlock entry = environment; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "windir=", 7) == 0) {
      const std::string value = *entry + 7;
      return value.empty() ? std::string() : value + "/";
    }
  }
  return std::string();
}

std::string UserFontDir(EnvironmentBlock environment) {
  return DataHome(environment) + "/fonts/";
}

std::string FindFontDir(bool isWin3x, const std::string& windowsDir, EnvironmentBlock environment) {
  if (windowsDir.empty()) return UserFontDir(environment);
  // Windows matched the folder's name without regard to case: Fonts and fonts serve,
  // the catalogue's spelling first, else the first other spelling in byte order.
  const std::string wanted = isWin3x ? "SYSTEM" : "FONTS";
  std::optional<std::string> found;
  for (const std::string& name : FolderEntries(windowsDir)) {
    if (!EqualsIgnoringCase(name, wanted) || !IsFolder(windowsDir + name)) continue;
    if (name == wanted) return windowsDir + name + "/";
    if (!found || name < *found) found = name;
  }
  return windowsDir + found.value_or(wanted) + "/";
}

namespace {

bool FindFonts(const std::string& fontDir, InstalledFonts& fonts,
               std::vector<SkippedFont>* skipped, std::string_view onlyFace = {}) {
  fonts = InstalledFonts();
  if (skipped != nullptr) skipped->clear();
  std::string folder = fontDir;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::vector<std::string> names = FolderEntries(folder.empty() ? std::string(".") : folder);
  for (const CatalogueFont& font : FontCatalogue) {
    if (!onlyFace.empty() && font.face != onlyFace) continue;
    if (std::optional<std::string> path = FindFontFile(folder, names, font.file)) {
      if (skipped != nullptr) {
        if (Status usable = CheckFontFile(*path); !usable.ok()) {
          skipped->push_back({std::string(font.file), *path, usable.message()});
          continue;
        }
      }
      fonts.faces.emplace_back(font.face);
      fonts.files.emplace_back(font.file);
      fonts.paths.push_back(std::move(*path));
    }
  }
  return fonts.Count() > 0;
}

}  // namespace

bool FindInstalledFonts(const std::string& fontDir, InstalledFonts& fonts) {
  return FindFonts(fontDir, fonts, nullptr);
}

bool FindInstalledFonts(const std::string& fontDir, InstalledFonts& fonts,
                        std::vector<SkippedFont>& skipped) {
  return FindFonts(fontDir, fonts, &skipped);
}

bool FindInstalledFont(const std::string& fontDir, std::string_view face, InstalledFonts& fonts,
                       std::vector<SkippedFont>& skipped) {
  return FindFonts(fontDir, fonts, &skipped, face);
}

void SelectCurrentFont(InstalledFonts& fonts, int fontIndex) {
  fonts.selected = fontIndex >= 0 && fontIndex < fonts.Count() ? fontIndex : fonts.Count() - 1;
}

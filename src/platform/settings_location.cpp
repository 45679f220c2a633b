// The settings file's folder: the program's own, or the user's configuration folder.
#include "platform/settings_location.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/environment.h"

namespace {

constexpr const char* kProgramFolder = "velmoran";

}  // namespace

SettingsLocation LocateSettingsFile(const std::string& exeDir, const std::string& fileName,
                                    EnvironmentBlock environment, const FolderCheck& writable) {
  if (writable(exeDir)) return {exeDir + fileName, {}};
  return {ConfigHome(environment) + "/" + kProgramFolder + "/" + fileName, exeDir + fileName};
}

std::string SettingsReadPath(const SettingsLocation& location) {
  struct stat info {};
  const bool missing = ::lstat(location.path.c_str(), &info) != 0 && errno == ENOENT;
  return missing && !location.seed.empty() ? location.seed : location.path;
}

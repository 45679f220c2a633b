// Reading the process environment and the folders it names.
#include "platform/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <vector>

extern "C" char** environ;

namespace {

std::string PasswordHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr) {
    return std::string();
  }
  return found->pw_dir;
}

}  // namespace

EnvironmentBlock ProcessEnvironment() {
  return environ;
}

std::optional<std::string> FindVariable(EnvironmentBlock environment, const std::string& name) {
  if (environment == nullptr) return std::nullopt;
  for (EnvironmentBlock entry = environment; *entry != nullptr; ++entry) {
    const char* text = *entry;
    if (std::strncmp(text, name.c_str(), name.size()) == 0 && text[name.size()] == '=') {
      return std::string(text + name.size() + 1);
    }
  }
  return std::nullopt;
}

std::string HomeDir(EnvironmentBlock environment) {
  if (std::optional<std::string> home = AbsoluteFolder(environment, "HOME")) return *home;
  std::string home = PasswordHome();
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

std::optional<std::string> AbsoluteFolder(EnvironmentBlock environment, const char* name) {
  std::optional<std::string> value = FindVariable(environment, name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  while (value->size() > 1 && value->back() == '/') value->pop_back();
  return value;
}

namespace {

// An XDG base folder: the variable when it holds an absolute path, else the folder
// below the home folder.
std::string BaseFolder(EnvironmentBlock environment, const char* name, const char* belowHome) {
  if (std::optional<std::string> folder = AbsoluteFolder(environment, name)) return *folder;
  std::string home = HomeDir(environment);
  if (home == "/") home.clear();
  return home + belowHome;
}

}  // namespace

std::string DataHome(EnvironmentBlock environment) {
  return BaseFolder(environment, "XDG_DATA_HOME", "/.local/share");
}

std::string ConfigHome(EnvironmentBlock environment) {
  return BaseFolder(environment, "XDG_CONFIG_HOME", "/.config");
}

std::string StateHome(EnvironmentBlock environment) {
  return BaseFolder(environment, "XDG_STATE_HOME", "/.local/state");
}

std::string TempDir(EnvironmentBlock environment) {
  if (std::optional<std::string> temp = AbsoluteFolder(environment, "TMPDIR")) return *temp;
  return "/tmp";
}

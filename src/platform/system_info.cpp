// The system's version value and the executable's folder.
#include "platform/system_info.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

std::uint32_t GetVersion() {
  return kReportedVersion;
}

std::string ExecutablePath() {
  // realpath resolves the /proc link and every link on the way. readlink is the
  // fallback for an executable whose folder has gone since the start.
  if (char* resolved = ::realpath("/proc/self/exe", nullptr)) {
    std::string path = resolved;
    std::free(resolved);
    return path;
  }
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < buffer.size()) {
      std::string path(buffer.data(), static_cast<std::size_t>(n));
      const std::string deleted = " (deleted)";
      if (path.size() > deleted.size() && path.ends_with(deleted))
        path.resize(path.size() - deleted.size());
      return path;
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExeDir() {
  return DirectoryOf(ExecutablePath());
}

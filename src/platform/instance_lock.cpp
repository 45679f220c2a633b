// The single-instance lock on flock.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/private_folder.h"

namespace {

// What came of one try at a lock file.
enum class Outcome { Held, Busy, Unusable };

Outcome TryLock(const std::string& path, int& fd) {
  // The file only carries the lock, so it is opened for reading. No link is followed,
  // and a file that is no regular file of this user is not trusted.
  fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return Outcome::Unusable;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
    ::close(fd);
    fd = -1;
    return Outcome::Unusable;
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return Outcome::Held;
  const bool busy = errno == EWOULDBLOCK;
  ::close(fd);
  fd = -1;
  return busy ? Outcome::Busy : Outcome::Unusable;
}

}  // namespace

std::string DefaultLockPath(EnvironmentBlock environment) {
  if (const std::optional<std::string> runtime = AbsoluteFolder(environment, "XDG_RUNTIME_DIR")) {
    return (*runtime == "/" ? std::string() : *runtime) + "/velmoran.lock";
  }
  return TempDir(environment) + "/velmoran-" + std::to_string(::getuid()) + ".lock";
}

std::string DefaultFallbackLockPath(EnvironmentBlock environment) {
  return StateHome(environment) + "/velmoran/velmoran.lock";
}

InstanceLock::InstanceLock(const std::string& path, const std::string& fallbackPath) {
  Outcome outcome = TryLock(path, fd_);
  if (outcome == Outcome::Unusable && !fallbackPath.empty()) {
    const std::size_t slash = fallbackPath.rfind('/');
    if (slash != std::string::npos && slash > 0 && MakePrivateFolder(fallbackPath.substr(0, slash))) {
      outcome = TryLock(fallbackPath, fd_);
    }
  }
  anotherRunning_ = outcome == Outcome::Busy;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), anotherRunning_(other.anotherRunning_) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    anotherRunning_ = other.anotherRunning_;
  }
  return *this;
}

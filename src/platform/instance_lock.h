// The lock that keeps a second editor from starting.
#pragma once

#include <string>

#include "platform/environment.h"

// Where the lock lives: velmoran.lock in XDG_RUNTIME_DIR (absolute), else
// velmoran-<user id>.lock in the temporary folder.
std::string DefaultLockPath(EnvironmentBlock environment);

// The single-instance lock: an advisory lock (flock) on the lock file, held while the
// object lives and released by the system when the process ends in any way.
class InstanceLock {
 public:
  // Tries once, without waiting.
  explicit InstanceLock(const std::string& path);
  ~InstanceLock();
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True only when another process holds the lock. A lock file that cannot be used
  // (a missing folder, a file of another user) does not stop the program: it then
  // runs without the guard.
  bool AnotherInstanceRunning() const { return anotherRunning_; }
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  bool anotherRunning_ = false;
};

// The lock that keeps a second editor from starting.
#pragma once

#include <string>

#include "platform/environment.h"

// Where the lock lives: velmoran.lock in XDG_RUNTIME_DIR (absolute), else
// velmoran-<user id>.lock in the temporary folder.
std::string DefaultLockPath(EnvironmentBlock environment);

// The lock taken when that one cannot be trusted: velmoran/velmoran.lock in
// XDG_STATE_HOME (absolute), else in HomeDir + "/.local/state", a folder of this user's
// own that nobody else can plant anything in.
std::string DefaultFallbackLockPath(EnvironmentBlock environment);

// The single-instance lock: an advisory lock (flock) on the lock file, held while the
// object lives and released by the system when the process ends in any way.
//
// The lock file is opened without following a link, and only a regular file of this
// user is locked. Whatever else stands at the path (a link, a folder, a pipe, another
// user's file), or a path that cannot be made at all, is left alone and the lock is
// taken on the fallback path instead, in a private folder made for it when missing.
// Every editor meets the same path the same way, so they all lock the same file and
// never run two at once.
class InstanceLock {
 public:
  // Tries once, without waiting; the fallback only when the path is unusable.
  explicit InstanceLock(const std::string& path, const std::string& fallbackPath = std::string());
  ~InstanceLock();
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True only when another process holds the lock. When neither file can be used the
  // program is not stopped: it then runs without the guard.
  bool AnotherInstanceRunning() const { return anotherRunning_; }
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  bool anotherRunning_ = false;
};

// Tests of the single-instance lock across processes.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../settings/scratch_folder.h"

namespace {

// Another process that takes the lock, says whether it holds it, and keeps it until
// told to end or killed.
class OtherInstance {
 public:
  explicit OtherInstance(const std::string& lockPath, const std::string& fallbackPath = std::string()) {
    int toParent[2];
    int toChild[2];
    if (::pipe(toParent) != 0 || ::pipe(toChild) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toParent[0]);
      ::close(toChild[1]);
      InstanceLock lock(lockPath, fallbackPath);
      const char held = lock.Held() ? 'y' : 'n';
      if (::write(toParent[1], &held, 1) != 1) ::_exit(2);
      char ignored;
      while (::read(toChild[0], &ignored, 1) < 0) {
      }
      ::_exit(0);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    toChild_ = toChild[1];
    char held = 'n';
    if (pid_ > 0 && ::read(toParent[0], &held, 1) == 1) held_ = held == 'y';
    ::close(toParent[0]);
  }
  ~OtherInstance() {
    if (pid_ > 0) Kill();
  }

  bool Held() const { return held_; }

  // Ends the process normally; true when it exited with 0.
  bool End() {
    ::close(toChild_);
    return Reap() == 0;
  }

  void Kill() {
    ::kill(pid_, SIGKILL);
    ::close(toChild_);
    Reap();
  }

 private:
  int Reap() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid_ = -1;
  int toChild_ = -1;
  bool held_ = false;
};

class InstanceLockTest : public ::testing::Test {
 protected:
  std::string LockPath() const { return folder_.Path() + "velmoran.lock"; }
  ScratchFolder folder_;
};

TEST_F(InstanceLockTest, ASecondInstanceSeesTheFirstUntilItEnds) {
  OtherInstance first(LockPath());
  ASSERT_TRUE(first.Held());
  {
    const InstanceLock second(LockPath());
    EXPECT_TRUE(second.AnotherInstanceRunning());
    EXPECT_FALSE(second.Held());
  }
  ASSERT_TRUE(first.End());
  const InstanceLock third(LockPath());
  EXPECT_FALSE(third.AnotherInstanceRunning());
  EXPECT_TRUE(third.Held());
}

TEST_F(InstanceLockTest, AKilledInstanceReleasesTheLock) {
  OtherInstance first(LockPath());
  ASSERT_TRUE(first.Held());
  EXPECT_TRUE(InstanceLock(LockPath()).AnotherInstanceRunning());
  first.Kill();
  const InstanceLock next(LockPath());
  EXPECT_FALSE(next.AnotherInstanceRunning());
  EXPECT_TRUE(next.Held());
}

TEST_F(InstanceLockTest, ThisProcessHoldsTheLockWhileTheObjectLives) {
  {
    InstanceLock lock(LockPath());
    ASSERT_TRUE(lock.Held());
    const InstanceLock moved = std::move(lock);
    EXPECT_FALSE(lock.Held());
    OtherInstance other(LockPath());
    EXPECT_FALSE(other.Held());
    EXPECT_TRUE(other.End());
  }
  OtherInstance after(LockPath());
  EXPECT_TRUE(after.Held());
}

TEST_F(InstanceLockTest, AnUnusableLockFileDoesNotStopTheProgram) {
  const InstanceLock missingFolder(folder_.Path() + "missing/velmoran.lock");
  EXPECT_FALSE(missingFolder.AnotherInstanceRunning());
  EXPECT_FALSE(missingFolder.Held());

  const std::string target = folder_.Write("target", "keep");
  ASSERT_EQ(::symlink(target.c_str(), LockPath().c_str()), 0);
  const InstanceLock link(LockPath());
  EXPECT_FALSE(link.AnotherInstanceRunning());
  EXPECT_FALSE(link.Held());
  EXPECT_EQ(ReadBytes(target), "keep");
}

// Whatever stands at the lock path in place of a regular file of this user, the
// editors meet on the fallback lock: a second one still sees the first, and what was
// planted is left as it was.
TEST_F(InstanceLockTest, AnUntrustedLockPathFallsBackToAPrivateLock) {
  const std::string fallback = folder_.Path() + "state/velmoran/velmoran.lock";
  const std::string target = folder_.Write("target", "keep");
  const std::vector<std::pair<const char*, std::function<int()>>> plants = {
      {"link", [&] { return ::symlink(target.c_str(), LockPath().c_str()); }},
      {"dangling link", [&] { return ::symlink((folder_.Path() + "none").c_str(), LockPath().c_str()); }},
      {"folder", [&] { return ::mkdir(LockPath().c_str(), 0700); }},
      {"pipe", [&] { return ::mkfifo(LockPath().c_str(), 0600); }},
  };
  for (const auto& [name, plant] : plants) {
    SCOPED_TRACE(name);
    ASSERT_EQ(plant(), 0);
    {
      OtherInstance first(LockPath(), fallback);
      ASSERT_TRUE(first.Held());
      const InstanceLock second(LockPath(), fallback);
      EXPECT_TRUE(second.AnotherInstanceRunning());
      EXPECT_FALSE(second.Held());
      ASSERT_TRUE(first.End());
    }
    const InstanceLock alone(LockPath(), fallback);
    EXPECT_TRUE(alone.Held());
    EXPECT_FALSE(alone.AnotherInstanceRunning());
    struct stat info {};
    ASSERT_EQ(::lstat(LockPath().c_str(), &info), 0);
    EXPECT_FALSE(S_ISREG(info.st_mode));
    EXPECT_EQ(ReadBytes(target), "keep");
    ASSERT_EQ(std::filesystem::remove(LockPath()), true);
  }
  struct stat info {};
  ASSERT_EQ(::stat((folder_.Path() + "state/velmoran").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A fallback folder that others may write to is trusted no more than the first path.
TEST_F(InstanceLockTest, AFallbackFolderOthersCanWriteIsNotTrusted) {
  ASSERT_EQ(::mkdir(LockPath().c_str(), 0700), 0);
  const std::string shared = folder_.Path() + "shared";
  ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  const InstanceLock lock(LockPath(), shared + "/velmoran.lock");
  EXPECT_FALSE(lock.Held());
  EXPECT_FALSE(lock.AnotherInstanceRunning());
}

TEST(DefaultFallbackLockPath, UsesTheStateFolder) {
  const char* state[] = {"XDG_STATE_HOME=/st/", "HOME=/home/ann", nullptr};
  const char* relative[] = {"XDG_STATE_HOME=st", "HOME=/home/ann", nullptr};
  const char* home[] = {"HOME=/home/ann", nullptr};
  EXPECT_EQ(DefaultFallbackLockPath(state), "/st/velmoran/velmoran.lock");
  EXPECT_EQ(DefaultFallbackLockPath(relative), "/home/ann/.local/state/velmoran/velmoran.lock");
  EXPECT_EQ(DefaultFallbackLockPath(home), "/home/ann/.local/state/velmoran/velmoran.lock");
}

TEST(DefaultLockPath, UsesTheRuntimeFolderElseTheTemporaryFolder) {
  const std::string uid = std::to_string(::getuid());
  const char* runtime[] = {"XDG_RUNTIME_DIR=/run/user/1000", "TMPDIR=/var/tmp", nullptr};
  const char* temp[] = {"TMPDIR=/var/tmp/", nullptr};
  const char* relative[] = {"XDG_RUNTIME_DIR=run", nullptr};
  const char* none[] = {nullptr};
  EXPECT_EQ(DefaultLockPath(runtime), "/run/user/1000/velmoran.lock");
  EXPECT_EQ(DefaultLockPath(temp), "/var/tmp/velmoran-" + uid + ".lock");
  EXPECT_EQ(DefaultLockPath(relative), "/tmp/velmoran-" + uid + ".lock");
  EXPECT_EQ(DefaultLockPath(none), "/tmp/velmoran-" + uid + ".lock");
}

}  // namespace

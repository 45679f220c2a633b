// Tests of the platform services: environment, beeps, exit, files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/message_beep.h"
#include "platform/program_exit.h"
#include "platform/system_info.h"

namespace {

TEST(MessageBeep, RecordsTheTypeAndPassesItToTheSink) {
  std::vector<std::uint32_t> sounded;
  const BeepSink previous = SetBeepSink([&](std::uint32_t type) { sounded.push_back(type); });
  ClearRecentBeeps();
  MessageBeep(kBeepAsterisk);
  MessageBeep(kBeepQuestion);
  EXPECT_EQ(sounded, (std::vector<std::uint32_t>{0x40, 0x20}));
  EXPECT_EQ(RecentBeeps(), (std::vector<std::uint32_t>{0x40, 0x20}));

  for (std::size_t i = 0; i < kRecentBeepCount; ++i) MessageBeep(kBeepHand);
  EXPECT_EQ(RecentBeeps(), std::vector<std::uint32_t>(kRecentBeepCount, 0x10));

  SetBeepSink(BeepSink());
  MessageBeep(kBeepAsterisk);  // silent, still recorded
  EXPECT_EQ(RecentBeeps().back(), 0x40u);
  EXPECT_EQ(sounded.size(), 2 + kRecentBeepCount);
  SetBeepSink(previous);
}

TEST(EndProgram, GoesToTheInstalledHandler) {
  std::vector<int> codes;
  const ExitHandler previous = SetExitHandler([&](int code) { codes.push_back(code); });
  EndProgram(0);
  EndProgram(3);
  EXPECT_EQ(codes, (std::vector<int>{0, 3}));
  SetExitHandler(previous);
}

TEST(EndProgram, EndsTheProcessAtOnceWithTheCode) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetExitHandler(ExitHandler());
    EndProgram(7);
    ::_exit(1);  // not reached when the program ends
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(ExeDir, IsTheFolderOfTheRunningExecutable) {
  const std::string path = ExecutablePath();
  ASSERT_FALSE(path.empty());
  struct stat viaProc {};
  struct stat viaPath {};
  ASSERT_EQ(::stat("/proc/self/exe", &viaProc), 0);
  ASSERT_EQ(::stat(path.c_str(), &viaPath), 0);
  EXPECT_EQ(viaProc.st_ino, viaPath.st_ino);
  EXPECT_EQ(viaProc.st_dev, viaPath.st_dev);

  const std::string dir = ExeDir();
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(dir + path.substr(path.rfind('/') + 1), path);
  char* resolved = ::realpath(dir.c_str(), nullptr);
  ASSERT_NE(resolved, nullptr);
  EXPECT_EQ(std::string(resolved) + "/", dir);  // no links left in it
  std::free(resolved);
}

TEST(DirectoryOf, KeepsTheLastSlash) {
  EXPECT_EQ(DirectoryOf("/usr/local/bin/velmoran"), "/usr/local/bin/");
  EXPECT_EQ(DirectoryOf("/velmoran"), "/");
  EXPECT_EQ(DirectoryOf("velmoran"), "");
}

TEST(Environment, FindsVariablesByTheirExactName) {
  const char* block[] = {"Home=/wrong",  "HOMEX=/wrong", "HOME=/home/ann",
                         "HOME=/second", "EMPTY=",       nullptr};
  EXPECT_EQ(FindVariable(block, "HOME"), "/home/ann");
  EXPECT_EQ(FindVariable(block, "EMPTY"), "");
  EXPECT_EQ(FindVariable(block, "HOM"), std::nullopt);
  EXPECT_EQ(FindVariable(nullptr, "HOME"), std::nullopt);

  ::setenv("VELMORAN_TEST_VARIABLE", "seen", 1);
  EXPECT_EQ(FindVariable(ProcessEnvironment(), "VELMORAN_TEST_VARIABLE"), "seen");
  ::unsetenv("VELMORAN_TEST_VARIABLE");
}

TEST(Environment, DataAndTemporaryFolders) {
  const char* data[] = {"XDG_DATA_HOME=/data/", "HOME=/home/ann", "TMPDIR=/scratch", nullptr};
  const char* relative[] = {"XDG_DATA_HOME=data", "HOME=/home/ann", "TMPDIR=scratch", nullptr};
  EXPECT_EQ(DataHome(data), "/data");
  EXPECT_EQ(DataHome(relative), "/home/ann/.local/share");
  EXPECT_EQ(TempDir(data), "/scratch");
  EXPECT_EQ(TempDir(relative), "/tmp");
  const char* noHome[] = {nullptr};
  EXPECT_FALSE(HomeDir(noHome).empty());  // from the password database
}

TEST(GetVersion, ReportsASystemLaterThanWindows3) {
  // MS-DOS 7 or above in the top byte, Windows minor 95 or above in the second.
  EXPECT_GE(GetVersion() >> 24, 7u);
  EXPECT_GE((GetVersion() >> 8) & 0xFF, 95u);
}

}  // namespace

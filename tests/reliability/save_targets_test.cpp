// What a save does to each kind of target: write-protected files are refused, links
// and files of others are written in place so that every name and owner stays, and
// what is no regular file is never opened for writing.

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "../files/files_test_support.h"
#include "files/board_file.h"
#include "platform/file_io.h"
#include "reliability_support.h"
#include "settings/settings_file.h"

namespace {

namespace fs = std::filesystem;
using files_test::Put;
using files_test::StateTest;
using reliability::NamesIn;
using reliability::ReadAll;

constexpr uid_t kOtherUser = 65534;  // "nobody" on Debian
constexpr gid_t kOtherGroup = 65534;
const std::string kOld = "old bytes\r\n";

struct Info {
  struct stat st {};
  bool exists = false;
};

Info Lstat(const std::string& path) {
  Info info;
  info.exists = ::lstat(path.c_str(), &info.st) == 0;
  return info;
}

std::string LinkTarget(const std::string& path) {
  std::error_code error;
  return fs::read_symlink(path, error).string();
}

class SaveTargetTableTest;

// One target: how it is made, what the save answers, and what must hold afterwards.
struct Target {
  const char* label;
  bool settings;  // saved as the settings file, else as a board file
  std::function<std::string(SaveTargetTableTest&)> prepare;  // gives the path saved to
  std::string message;                                      // empty: the save succeeds
  std::set<std::string> namesAfter;                         // the folder afterwards
  std::function<void(SaveTargetTableTest&, const std::string& path)> check;
  bool needsRoot = false;  // giving a file another owner or group takes root
};

class SaveTargetTableTest : public StateTest, public ::testing::WithParamInterface<Target> {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    fresh = FormatBoardFile(state.boardFontFace, master.Lines());
  }

 public:
  using StateTest::dir;
  using StateTest::Temp;
  std::string Old(const std::string& name, mode_t mode) {
    Put(Temp(name), kOld);
    EXPECT_EQ(::chmod(Temp(name).c_str(), mode), 0);
    before = Lstat(Temp(name));
    return Temp(name);
  }
  std::string fresh;
  Info before;  // the target as prepared
};

void ExpectKept(const Info& now, const Info& before, bool sameFile) {
  ASSERT_TRUE(now.exists);
  EXPECT_EQ(now.st.st_mode, before.st.st_mode);
  EXPECT_EQ(now.st.st_uid, before.st.st_uid);
  EXPECT_EQ(now.st.st_gid, before.st.st_gid);
  if (sameFile) {
    EXPECT_EQ(now.st.st_ino, before.st.st_ino);
  }
}

const Target kTargets[] = {
    {"WriteProtectedFile", false, [](SaveTargetTableTest& t) { return t.Old("GAME.BRD", 0444); },
     "File access denied", {"GAME.BRD"},
     [](SaveTargetTableTest& t, const std::string& path) {
       EXPECT_EQ(ReadAll(path), kOld);
       ExpectKept(Lstat(path), t.before, true);
     }},
    {"WriteProtectedSettingsFile", true,
     [](SaveTargetTableTest& t) { return t.Old(kSettingsFileName, 0444); }, "Unable to write to",
     {kSettingsFileName},
     [](SaveTargetTableTest& t, const std::string& path) {
       EXPECT_EQ(ReadAll(path), kOld);
       ExpectKept(Lstat(path), t.before, true);
     }},
    {"PlainFileIsReplacedWithItsModeOwnerAndGroup", false,
     [](SaveTargetTableTest& t) {
       Put(t.Temp("GAME.BRD"), kOld);
       EXPECT_EQ(::chown(t.Temp("GAME.BRD").c_str(), ::geteuid(), kOtherGroup), 0);
       EXPECT_EQ(::chmod(t.Temp("GAME.BRD").c_str(), 0640), 0);
       t.before = Lstat(t.Temp("GAME.BRD"));
       return t.Temp("GAME.BRD");
     },
     "", {"GAME.BRD"},
     [](SaveTargetTableTest& t, const std::string& path) {
       EXPECT_EQ(ReadAll(path), t.fresh);
       ExpectKept(Lstat(path), t.before, false);
     },
     true},
    {"SymbolicLink", false,
     [](SaveTargetTableTest& t) {
       t.Old("real.brd", 0640);
       fs::create_symlink("real.brd", t.Temp("GAME.BRD"));
       return t.Temp("GAME.BRD");
     },
     "", {"GAME.BRD", "real.brd"},
     [](SaveTargetTableTest& t, const std::string& path) {
       EXPECT_EQ(LinkTarget(path), "real.brd");
       EXPECT_EQ(ReadAll(t.Temp("real.brd")), t.fresh);
       ExpectKept(Lstat(t.Temp("real.brd")), t.before, false);
     }},
    {"DanglingSymbolicLinkCreatesTheFileItNames", false,
     [](SaveTargetTableTest& t) {
       fs::create_directory(t.Temp("boards"));
       fs::create_symlink("boards/new.brd", t.Temp("GAME.BRD"));
       return t.Temp("GAME.BRD");
     },
     "", {"GAME.BRD", "boards"},
     [](SaveTargetTableTest& t, const std::string& path) {
       EXPECT_EQ(LinkTarget(path), "boards/new.brd");
       EXPECT_TRUE(S_ISREG(Lstat(t.Temp("boards/new.brd")).st.st_mode));
       EXPECT_EQ(ReadAll(t.Temp("boards/new.brd")), t.fresh);
       EXPECT_EQ(NamesIn(t.Temp("boards")), std::set<std::string>{"new.brd"});
     }},
    {"SecondHardLink", false,
     [](SaveTargetTableTest& t) {
       t.Old("GAME.BRD", 0644);
       fs::create_hard_link(t.Temp("GAME.BRD"), t.Temp("COPY.BRD"));
       t.before = Lstat(t.Temp("GAME.BRD"));
       return t.Temp("GAME.BRD");
     },
     "", {"GAME.BRD", "COPY.BRD"},
     [](SaveTargetTableTest& t, const std::string& path) {
       EXPECT_EQ(ReadAll(path), t.fresh);
       EXPECT_EQ(ReadAll(t.Temp("COPY.BRD")), t.fresh);
       ExpectKept(Lstat(path), t.before, true);
       EXPECT_EQ(Lstat(path).st.st_nlink, 2u);
     }},
    {"FileOfAnotherOwner", false,
     [](SaveTargetTableTest& t) {
       Put(t.Temp("GAME.BRD"), std::string(4000, 'o'));  // longer than the new file
       EXPECT_EQ(::chown(t.Temp("GAME.BRD").c_str(), kOtherUser, kOtherGroup), 0);
       EXPECT_EQ(::chmod(t.Temp("GAME.BRD").c_str(), 0664), 0);
       t.before = Lstat(t.Temp("GAME.BRD"));
       return t.Temp("GAME.BRD");
     },
     "", {"GAME.BRD"},
     [](SaveTargetTableTest& t, const std::string& path) {
       EXPECT_EQ(ReadAll(path), t.fresh);  // nothing of the longer old file is left
       ExpectKept(Lstat(path), t.before, true);
     },
     true},
    {"Fifo", false,
     [](SaveTargetTableTest& t) {
       EXPECT_EQ(::mkfifo(t.Temp("game.htm").c_str(), 0644), 0);
       return t.Temp("game.htm");
     },
     kNotARegularFile, {"game.htm"},
     [](SaveTargetTableTest&, const std::string& path) {
       EXPECT_TRUE(S_ISFIFO(Lstat(path).st.st_mode));
     }},
    {"Socket", false,
     [](SaveTargetTableTest& t) {
       const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       t.Temp("GAME.BRD").copy(address.sun_path, sizeof address.sun_path - 1);
       EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
       ::close(fd);
       return t.Temp("GAME.BRD");
     },
     kNotARegularFile, {"GAME.BRD"},
     [](SaveTargetTableTest&, const std::string& path) {
       EXPECT_TRUE(S_ISSOCK(Lstat(path).st.st_mode));
     }},
    {"LinkToADevice", false,
     [](SaveTargetTableTest& t) {
       fs::create_symlink("/dev/null", t.Temp("GAME.BRD"));
       return t.Temp("GAME.BRD");
     },
     kNotARegularFile, {"GAME.BRD"},
     [](SaveTargetTableTest&, const std::string& path) {
       EXPECT_EQ(LinkTarget(path), "/dev/null");
     }},
    {"Folder", false,
     [](SaveTargetTableTest& t) {
       fs::create_directory(t.Temp("GAME.BRD"));
       return t.Temp("GAME.BRD");
     },
     "Is a directory", {"GAME.BRD"},
     [](SaveTargetTableTest&, const std::string& path) {
       EXPECT_TRUE(fs::is_empty(path));
     }},
};

void PrintTo(const Target& row, std::ostream* out) { *out << row.label; }

TEST_P(SaveTargetTableTest, TheSaveAnswersAndTheTargetIsAsExpected) {
  const Target& target = GetParam();
  if (target.needsRoot && ::geteuid() != 0) {
    GTEST_SKIP() << "needs root: the target is given another owner or group with chown";
  }
  const std::string path = target.prepare(*this);
  const Status status = target.settings ? SaveSettings(path, DefaultSettings(3), 120, 80)
                                        : WriteBoardFile(state, path);
  if (target.message.empty()) {
    EXPECT_TRUE(status.ok()) << status.message();
  } else if (target.settings) {
    EXPECT_EQ(status.message(), target.message + " " + path);
  } else {
    EXPECT_EQ(status.message(), target.message);
    EXPECT_EQ(CheckWriteTarget(path).message(), target.message);  // the Save command's check
  }
  target.check(*this, path);
  EXPECT_EQ(NamesIn(dir), target.namesAfter);
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTargetTableTest, ::testing::ValuesIn(kTargets),
                         [](const auto& row) { return std::string(row.param.label); });

// ---- the same rules for a user who is not root

// Runs act in a child process that has become the user "nobody" and answers its exit
// status; the test's checks run in the child and its failures become a status of 1.
int AsOtherUser(const std::function<void()>& act) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0) {
      ::_exit(2);
    }
    act();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

using OtherUserSaveTest = StateTest;

TEST_F(OtherUserSaveTest, AFolderTheUserMayNotWriteIntoGetsItsFileWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: the file is given to another user, who then saves";
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);  // root's folder: nobody may not make files in it
  Put(Temp("GAME.BRD"), kOld);
  ASSERT_EQ(::chown(Temp("GAME.BRD").c_str(), kOtherUser, kOtherGroup), 0);
  Put(Temp("ROOTS.BRD"), kOld);
  ASSERT_EQ(::chmod(Temp("ROOTS.BRD").c_str(), 0644), 0);
  const Info before = Lstat(Temp("GAME.BRD"));
  const std::string fresh = FormatBoardFile(state.boardFontFace, master.Lines());

  EXPECT_EQ(AsOtherUser([&] {
              EXPECT_FALSE(FolderWritable(dir));
              const Status own = WriteBoardFile(state, Temp("GAME.BRD"));
              EXPECT_TRUE(own.ok()) << own.message();
              // Root's file, writable by its owner only.
              EXPECT_EQ(WriteBoardFile(state, Temp("ROOTS.BRD")).message(), "File access denied");
              // A new file cannot be made in the folder at all.
              EXPECT_EQ(WriteBoardFile(state, Temp("NEW.BRD")).message(), "Permission denied");
            }),
            0);
  EXPECT_EQ(ReadAll(Temp("GAME.BRD")), fresh);
  ExpectKept(Lstat(Temp("GAME.BRD")), before, true);
  EXPECT_EQ(ReadAll(Temp("ROOTS.BRD")), kOld);
  EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"GAME.BRD", "ROOTS.BRD"}));
}

// ---- what fails before the first byte of an in-place write keeps the old bytes

TEST_F(OtherUserSaveTest, AnInPlaceWriteBeyondTheFileSizeLimitKeepsTheOldBytes) {
  Put(Temp("GAME.BRD"), kOld);
  fs::create_hard_link(Temp("GAME.BRD"), Temp("COPY.BRD"));
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const Status status = WriteBoardFile(state, Temp("GAME.BRD"));
    ::_exit(status.message() == "File too large" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadAll(Temp("GAME.BRD")), kOld);
  EXPECT_EQ(ReadAll(Temp("COPY.BRD")), kOld);
}

}  // namespace

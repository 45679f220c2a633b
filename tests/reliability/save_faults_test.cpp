// Saves that fail or are cut off: nothing that was on the disk before is lost, a
// failure carries the system's text (or the settings file's own message), and a save
// killed halfway leaves the old file or the new one, never a mixture, and no stray file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "../files/files_test_support.h"
#include "files/board_file.h"
#include "files/web_page.h"
#include "platform/file_io.h"
#include "reliability_support.h"
#include "settings/settings_file.h"

namespace {

using files_test::Put;
using files_test::StateTest;
using files_test::TextLines;
using reliability::NamesIn;
using reliability::ReadAll;
using reliability::SaveEnd;
using reliability::SaveKilledAfter;

constexpr std::size_t kMiB = std::size_t{1} << 20;

struct Fault {
  const char* label;
  // Prepares the temporary folder and gives the path to save to.
  std::function<std::string(const std::string& dir)> prepare;
  const char* systemText;
};

const Fault kFaults[] = {
    {"OntoADevice", [](const std::string&) { return std::string("/dev/full"); },
     "Not a regular file"},
    {"UnderARegularFile",
     [](const std::string& dir) {
       Put(dir + "/plain", "plain bytes");
       return dir + "/plain/GAME.BRD";
     },
     "Not a directory"},
    {"IntoARemovedFolder",
     [](const std::string& dir) {
       std::filesystem::create_directory(dir + "/gone");
       Put(dir + "/gone/GAME.BRD", "old");
       std::filesystem::remove_all(dir + "/gone");
       return dir + "/gone/GAME.BRD";
     },
     "No such file or directory"},
};

void PrintTo(const Fault& row, std::ostream* out) {
  *out << row.label;
}

class SaveFaultTest : public StateTest, public ::testing::WithParamInterface<Fault> {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    Put(Temp("KEEP.BRD"), "kept bytes");
    before = files_test::Bytes(Temp("KEEP.BRD"));
  }
  // Whatever the fault, the files already in the folder keep their bytes and nothing
  // new appears, in the folder or where the path pointed.
  void ExpectNothingChanged(const std::string& path) {
    EXPECT_EQ(files_test::Bytes(Temp("KEEP.BRD")), before);
    if (std::string(GetParam().label) == "UnderARegularFile") {
      EXPECT_EQ(ReadAll(Temp("plain")), "plain bytes");
    }
    EXPECT_FALSE(std::filesystem::exists(Temp("gone")));
    std::set<std::string> expected = {"KEEP.BRD"};
    if (std::string(GetParam().label) == "UnderARegularFile") expected.insert("plain");
    EXPECT_EQ(NamesIn(dir), expected) << path;
  }

  std::string before;
};

TEST_P(SaveFaultTest, BoardFileAndWebPageReportTheSystemsText) {
  const std::string path = GetParam().prepare(dir);
  const TextLines shown = master.Lines();
  EXPECT_EQ(WriteBoardFile(state, path).message(), GetParam().systemText);
  EXPECT_EQ(WriteWebPage(state, path).message(), GetParam().systemText);
  EXPECT_EQ(master.Lines(), shown);  // the position stays, to be saved elsewhere
  ExpectNothingChanged(path);
}

TEST_P(SaveFaultTest, SettingsFileReportsUnableToWriteNamingIt) {
  const std::string path = GetParam().prepare(dir);
  EXPECT_EQ(SaveSettings(path, DefaultSettings(3), 1, 2).message(), "Unable to write to " + path);
  ExpectNothingChanged(path);
}

using SaveTargetTest = StateTest;

TEST_F(SaveTargetTest, APipeNobodyReadsIsRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo(Temp("PIPE.BRD").c_str(), 0644), 0);
  EXPECT_EQ(WriteBoardFile(state, Temp("PIPE.BRD")).message(), "Not a regular file");
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& row) { return std::string(row.param.label); });

// ---- a save killed in the middle

struct KilledSave {
  const char* label;
  std::string target;  // the file's name in the folder
  std::string old;     // its bytes before the save
  std::function<bool(const std::string& path)> save;
};

class KilledSaveTest : public StateTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Only where the file system makes files without a name can a killed write leave
  // nothing; elsewhere it leaves its partial temporary file, a name no later save uses.
  bool NamelessFiles() const {
    const int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0) return false;
    close(fd);
    return true;
  }
  void ExpectOnly(const std::set<std::string>& names) {
    if (NamelessFiles()) {
      EXPECT_EQ(NamesIn(dir), names);
    }
  }

  KilledSave Case() {
    const std::string label = GetParam();
    if (label == "BoardFile") {
      // A board of two mebibytes, of lines as long as a user may type into the plain view.
      master.SetLines(std::vector<std::string>(10, std::string(220'000, 'b')));
      return {"BoardFile", "GAME.BRD", "Chess Merida\r\nthe old board\r\n",
              [this](const std::string& path) { return WriteBoardFile(state, path).ok(); }};
    }
    // A settings file with a large section of someone else's.
    const std::string old = "[Font]\nFontIndex=1\n[Other]\nk=" + std::string(2 * kMiB, 'o') + "\n";
    return {"SettingsFile", kSettingsFileName, old, [](const std::string& path) {
              return SaveSettings(path, DefaultSettings(3), 120, 80).ok();
            }};
  }
};

TEST_P(KilledSaveTest, LeavesTheOldFileOrTheNewOneAndNoStrayFile) {
  const KilledSave save = Case();
  const std::string path = Temp(save.target);

  // The new file, as a save that is not cut off writes it.
  const std::string aside = Temp("aside");
  std::filesystem::create_directory(aside);
  Put(aside + "/" + save.target, save.old);
  ASSERT_TRUE(save.save(aside + "/" + save.target));
  const std::string fresh = ReadAll(aside + "/" + save.target);
  std::filesystem::remove_all(aside);
  ASSERT_GT(fresh.size(), 2 * kMiB);

  // Killed after the first byte, halfway, one byte short, and not at all.
  for (const std::size_t limit :
       {std::size_t{1}, fresh.size() / 2, fresh.size() - 1, fresh.size()}) {
    SCOPED_TRACE(limit);
    Put(path, save.old);
    const SaveEnd end = SaveKilledAfter(limit, [&] { return save.save(path); });
    if (limit < fresh.size()) {
      ASSERT_EQ(end, SaveEnd::Killed);
      EXPECT_EQ(ReadAll(path), save.old);
    } else {
      ASSERT_EQ(end, SaveEnd::Finished);
      EXPECT_EQ(ReadAll(path), fresh);
    }
    ExpectOnly({save.target});
  }

  // A later save finds nothing in its way.
  Put(path, save.old);
  ASSERT_TRUE(save.save(path));
  EXPECT_EQ(ReadAll(path), fresh);
  ExpectOnly({save.target});
}

TEST_P(KilledSaveTest, AKilledFirstSaveLeavesNoFile) {
  const KilledSave save = Case();
  const std::string path = Temp(save.target);
  ASSERT_EQ(SaveKilledAfter(16, [&] { return save.save(path); }), SaveEnd::Killed);
  EXPECT_FALSE(std::filesystem::exists(path));
  ExpectOnly({});
}

INSTANTIATE_TEST_SUITE_P(Writers, KilledSaveTest, ::testing::Values("BoardFile", "SettingsFile"),
                         [](const auto& row) { return std::string(row.param); });

// ---- a save killed at each of its steps

// The step at which the child process of a test kills itself.
SaveStep killStep = SaveStep::Finished;

void KillAtStep(SaveStep step) {
  if (step == killStep) raise(SIGKILL);
}

enum class Left { Old, New, Nothing };

// A save killed at one step, on one kind of target, and what the folder holds after.
struct StepKill {
  const char* label;
  const char* target;  // "replaced": an own file of one name; "new": no file yet;
                       // "in place": a file with a second hard link
  SaveStep step;
  Left left;
  bool strayNewFile;  // a complete temporary file holding the new bytes beside the target
};

const StepKill kStepKills[] = {
    {"ReplacedOpened", "replaced", SaveStep::Opened, Left::Old, false},
    {"ReplacedWritten", "replaced", SaveStep::Written, Left::Old, false},
    {"ReplacedSynced", "replaced", SaveStep::Synced, Left::Old, false},
    {"ReplacedNamed", "replaced", SaveStep::Named, Left::Old, true},
    {"ReplacedRenamed", "replaced", SaveStep::Renamed, Left::New, false},
    {"ReplacedFinished", "replaced", SaveStep::Finished, Left::New, false},
    {"NewOpened", "new", SaveStep::Opened, Left::Nothing, false},
    {"NewWritten", "new", SaveStep::Written, Left::Nothing, false},
    {"NewSynced", "new", SaveStep::Synced, Left::Nothing, false},
    {"NewNamed", "new", SaveStep::Named, Left::New, false},
    {"NewFinished", "new", SaveStep::Finished, Left::New, false},
    {"InPlaceOpened", "in place", SaveStep::Opened, Left::Old, false},
    {"InPlaceReserved", "in place", SaveStep::Reserved, Left::Old, false},
    {"InPlaceWritten", "in place", SaveStep::Written, Left::New, false},
    {"InPlaceSynced", "in place", SaveStep::Synced, Left::New, false},
    {"InPlaceFinished", "in place", SaveStep::Finished, Left::New, false},
};

void PrintTo(const StepKill& row, std::ostream* out) {
  *out << row.label;
}

class KilledAtStepTest : public StateTest, public ::testing::WithParamInterface<StepKill> {};

TEST_P(KilledAtStepTest, LeavesWhatTheStepHasReached) {
  const StepKill& kill = GetParam();
  const std::string target(kill.target);
  const int probe = open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "the file system makes no files without a name";
  close(probe);

  const std::string path = Temp("GAME.BRD");
  const std::string old = "Chess Merida\r\nthe old board\r\n";
  std::set<std::string> names = {"GAME.BRD"};
  if (target != "new") Put(path, old);
  if (target == "in place") {
    std::filesystem::create_hard_link(path, Temp("COPY.BRD"));
    names.insert("COPY.BRD");
  }
  const std::string fresh = FormatBoardFile(state.boardFontFace, master.Lines());

  const pid_t child = fork();
  if (child == 0) {
    killStep = kill.step;
    SetSaveStepHook(KillAtStep);
    _exit(WriteBoardFile(state, path).ok() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the step was not reached";

  if (kill.left == Left::Nothing) {
    names.erase("GAME.BRD");
  } else {
    EXPECT_EQ(ReadAll(path), kill.left == Left::Old ? old : fresh);
  }
  if (target == "in place") {
    EXPECT_EQ(ReadAll(Temp("COPY.BRD")), ReadAll(path));
  }
  std::set<std::string> found = NamesIn(dir);
  if (kill.strayNewFile) {
    ASSERT_EQ(found.size(), names.size() + 1);
    for (const std::string& name : found) {
      if (names.count(name) != 0) continue;
      EXPECT_EQ(name.rfind(".velmoran-", 0), 0u) << name;
      EXPECT_EQ(ReadAll(Temp(name)), fresh);
      names.insert(name);
    }
  }
  EXPECT_EQ(found, names);
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledAtStepTest, ::testing::ValuesIn(kStepKills),
                         [](const auto& row) { return std::string(row.param.label); });

std::vector<SaveStep> stepsSeen;
void RecordStep(SaveStep step) { stepsSeen.push_back(step); }

// A batch's file is written first and synced only when it is named: until then the
// folder shows the old file (or none) and nothing else, a file dropped unnamed leaves
// no trace, and the sync always comes before the name.
TEST_F(StateTest, APendingFileIsSyncedBeforeItIsNamedAndLeavesNothingUntilThen) {
  const int probe = open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "the file system makes no files without a name";
  close(probe);
  using S = SaveStep;
  struct Case {
    bool replaces;
    std::vector<SaveStep> finishing;
  };
  for (const Case& row : {Case{false, {S::Synced, S::Named, S::Finished}},
                          Case{true, {S::Synced, S::Named, S::Renamed, S::Finished}}}) {
    SCOPED_TRACE(row.replaces ? "replacing a file" : "a new file");
    const std::string path = Temp("one.png");
    std::filesystem::remove(path);
    if (row.replaces) {
      Put(path, "old bytes");
      ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    }
    const std::set<std::string> before = NamesIn(dir);
    SetSaveStepHook(RecordStep);
    for (const bool keep : {false, true}) {
      stepsSeen.clear();
      std::string folder;
      PendingFile pending;
      ASSERT_TRUE(WriteWholeFileLater(path, "new bytes", pending, folder).ok());
      EXPECT_TRUE(pending.Waiting());
      EXPECT_EQ(stepsSeen, (std::vector<SaveStep>{S::Opened, S::Written}));
      EXPECT_EQ(NamesIn(dir), before);
      if (row.replaces) {
        EXPECT_EQ(ReadAll(path), "old bytes");
      }
      if (!keep) continue;  // dropped unnamed
      stepsSeen.clear();
      ASSERT_TRUE(FinishPendingFile(pending, folder).ok());
      EXPECT_EQ(stepsSeen, row.finishing);
      EXPECT_EQ(folder, dir);
    }
    SetSaveStepHook(nullptr);
    EXPECT_EQ(ReadAll(path), "new bytes");
    std::set<std::string> after = before;
    after.insert("one.png");
    EXPECT_EQ(NamesIn(dir), after);
    if (row.replaces) {
      struct stat info {};
      ASSERT_EQ(stat(path.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0640u);
    }
  }
}

}  // namespace

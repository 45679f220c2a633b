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
    {"OntoAFullDevice", [](const std::string&) { return std::string("/dev/full"); },
     "No space left on device"},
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
  EXPECT_EQ(WriteBoardFile(state, Temp("PIPE.BRD")).message(), "No such device or address");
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

}  // namespace

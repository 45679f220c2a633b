// Settings files edited by hand or by accident: a huge file is not read, long values
// and values out of range give the defaults, and a file that could not be read is
// never overwritten.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../settings/scratch_folder.h"
#include "reliability_support.h"
#include "platform/profile_file.h"
#include "settings/settings_file.h"

namespace {

using reliability::BytesReadSoFar;
using reliability::PeakMemoryBytes;

constexpr std::size_t kMiB = std::size_t{1} << 20;

class BadSettingsFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return folder_.Path() + kSettingsFileName; }

  ScratchFolder folder_;
};

TEST_F(BadSettingsFileTest, AHundredMegabyteFileIsNotReadAndNotOverwritten) {
  // Real settings at its start, then nothing but a hole: 100 MB that take no disk.
  const std::string start = "[Font]\nFontIndex=1\nSize=3\n";
  folder_.Write(kSettingsFileName, start);
  ASSERT_EQ(truncate(Path().c_str(), 100'000'000), 0);

  const std::optional<std::uint64_t> readBefore = BytesReadSoFar();
  const std::size_t peakBefore = PeakMemoryBytes();
  const StoredSettings stored = LoadSettings(Path(), 3);
  const Status saved = SaveSettings(Path(), DefaultSettings(3), 120, 80);
  const std::size_t memoryTaken = PeakMemoryBytes() - peakBefore;
  const std::optional<std::uint64_t> readAfter = BytesReadSoFar();

  EXPECT_EQ(stored, (StoredSettings{DefaultSettings(3), 0, 0}));
  EXPECT_EQ(saved.message(), "Unable to write to " + Path());
  EXPECT_EQ(std::filesystem::file_size(Path()), 100'000'000u);
  EXPECT_EQ(reliability::ReadAll(Path(), start.size()), start);
  EXPECT_LT(memoryTaken, 16 * kMiB);
  if (readBefore && readAfter) {
    EXPECT_LT(*readAfter - *readBefore, 64 * 1024u);
  }
}

TEST_F(BadSettingsFileTest, TenThousandCharacterValuesGiveTheDefaultsAndAreReplacedOnSave) {
  const std::string letters(10'000, 'x');
  const std::string digits(10'000, '7');
  const std::string zeros = std::string(9'999, '0') + "5";
  const std::string file = "[Font]\nFontIndex=" + digits + "\nForeClr=" + letters +
                           "\nBackClr=" + digits + "\nSize=" + zeros + "\nDoubleLines=" + letters +
                           "\n[Options]\nIntro=" + digits + "\nCastling=" + letters +
                           "\nNotationBoxes=-" + digits + "\nNotes=" + letters +
                           "\n[Screen]\nLeft=" + digits + "\nTop=" + letters + "\n";
  folder_.Write(kSettingsFileName, file);

  // Digits beyond 32 bits are no number; a value is read as its first 255 characters,
  // so 9,999 zeros and a 5 read as 0, out of Size's range.
  EXPECT_EQ(LoadSettings(Path(), 3), (StoredSettings{DefaultSettings(3), 0, 0}));

  Settings settings = DefaultSettings(3);
  settings.Size = 4;
  ASSERT_TRUE(SaveSettings(Path(), settings, 10, 20).ok());
  EXPECT_EQ(LoadSettings(Path(), 3), (StoredSettings{settings, 10, 20}));
  // Ours replaced in place; a long value of a key that is not ours kept whole.
  EXPECT_EQ(ReadBytes(Path()),
            "[Font]\nFontIndex=2\nForeClr=0\nBackClr=16777215\nSize=4\nDoubleLines=1\n"
            "[Options]\nIntro=1\nCastling=1\nNotationBoxes=1\nNotes=" +
                letters + "\n[Screen]\nLeft=10\nTop=20\n");
}

TEST_F(BadSettingsFileTest, EveryFieldOutOfRangeAtOnceGivesEveryDefault) {
  folder_.Write(
      kSettingsFileName,
      "[Font]\nFontIndex=18\nForeClr=-22\nBackClr=50331648\nSize=8\nDoubleLines=2147483648\n"
      "[Options]\nIntro=-2147483649\nCastling=1e3\nNotationBoxes=0x0\n"
      "[Screen]\nLeft=32768\nTop=-32769\n");
  EXPECT_EQ(LoadSettings(Path(), 5), (StoredSettings{DefaultSettings(5), 0, 0}));
  ASSERT_TRUE(SaveSettings(Path(), DefaultSettings(5), 0, 0).ok());
  EXPECT_EQ(ReadBytes(Path()),
            "[Font]\nFontIndex=4\nForeClr=0\nBackClr=16777215\nSize=7\nDoubleLines=1\n"
            "[Options]\nIntro=1\nCastling=1\nNotationBoxes=1\n[Screen]\nLeft=0\nTop=0\n");
}

TEST_F(BadSettingsFileTest, WhatIsNoFileReadsAsDefaultsAndRefusesTheSave) {
  const std::string folder = folder_.Path() + "folder/";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((folder + kSettingsFileName).c_str(), 0755), 0);
  const std::string pipe = folder_.Path() + "pipe/";
  ASSERT_EQ(mkdir(pipe.c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((pipe + kSettingsFileName).c_str(), 0644), 0);
  for (const std::string& exeDir : {folder, pipe}) {
    const std::string path = SettingsFilePath(exeDir);
    EXPECT_EQ(LoadSettings(path, 3), (StoredSettings{DefaultSettings(3), 0, 0})) << path;
    EXPECT_EQ(SaveSettings(path, DefaultSettings(3), 1, 2).message(), "Unable to write to " + path);
  }
}

}  // namespace

// Tests of loading and saving the settings file.
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "scratch_folder.h"

namespace {

// Checks that settings and the window position survive a trip through an INI file, and what
// happens when that file is absent, malformed or cannot be written. Saving is compared byte for
// byte with fixture files, and loading with the defaults changed only where a valid line says so.
// The font count passed to the defaults and to loading decides the default font index. Each test
// has its own scratch folder, so no settings file exists until the test writes one.
class SettingsFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return folder_.Path() + kSettingsFileName; }

  ScratchFolder folder_;
};

TEST_F(SettingsFileTest, SavesTheDefaultsAsTheReferenceFile) {
  ASSERT_TRUE(SaveSettings(Path(), DefaultSettings(3), 120, 80).ok());
  EXPECT_EQ(ReadBytes(Path()), ReadBytes(FixturePath("velmoran_defaults.ini")));
}

TEST_F(SettingsFileTest, KeepsUnknownSectionsKeysAndCommentsOfAnExistingFile) {
  // Saving merges into the file already there, so it has to be in place before the call.
  folder_.Write(kSettingsFileName, ReadBytes(FixturePath("with_extras.ini")));
  ASSERT_TRUE(SaveSettings(Path(), DefaultSettings(3), 120, 80).ok());
  EXPECT_EQ(ReadBytes(Path()), ReadBytes(FixturePath("with_extras_saved.ini")));
}

TEST_F(SettingsFileTest, ReadsBackWhatItSaved) {
  Settings settings;
  settings.FontIndex = 9;  // beyond the three installed fonts: kept as it is
  settings.ForeClr = RgbColour(1, 2, 3);
  settings.BackClr = -5;
  settings.Size = 1;
  settings.DoubleLines = false;
  settings.Intro = false;
  settings.Castling = true;
  settings.NotationBoxes = false;
  ASSERT_TRUE(SaveSettings(Path(), settings, -200, 32767).ok());
  const StoredSettings stored = LoadSettings(Path(), 3);
  EXPECT_EQ(stored, (StoredSettings{settings, -200, 32767}));
  // The colour is stored as one decimal number with the first component in the lowest byte: 1 + 2
  // * 256 + 3 * 65536 = 197121. Booleans are written as 0 or 1.
  EXPECT_NE(
      ReadBytes(Path()).find("FontIndex=9\nForeClr=197121\nBackClr=-5\nSize=1\nDoubleLines=0\n"),
      std::string::npos);
}

TEST_F(SettingsFileTest, WithoutAFileEveryKeyTakesItsDefault) {
  const StoredSettings stored = LoadSettings(Path(), 5);
  EXPECT_EQ(stored.settings, DefaultSettings(5));
  // The default is the last font, counted from zero: 5 fonts give index 4.
  EXPECT_EQ(stored.settings.FontIndex, 4);
  EXPECT_EQ(stored.left, 0);
  EXPECT_EQ(stored.top, 0);
}

// One file text and the change it makes to the defaults. An expect with an empty body means that
// the line is ignored and the default stays.
struct ReadingCase {
  const char* name;
  const char* file;
  std::function<void(StoredSettings&)> expect;  // applied to the defaults of three fonts
};

TEST_F(SettingsFileTest, ReadingRules) {
  // A bad value costs only its own key: with Left=70000 and Top=80, left stays 0 but top becomes
  // 80.
  const ReadingCase cases[] = {
      {"a colour name reads as the default", "[Font]\nForeClr=red\n", [](StoredSettings&) {}},
      {"yes reads as the default", "[Font]\nDoubleLines=yes\n", [](StoredSettings&) {}},
      {"0 reads as false", "[Font]\nDoubleLines=0\n",
       [](StoredSettings& s) { s.settings.DoubleLines = false; }},
      {"any number but 0 is true", "[Options]\nIntro=-1\nCastling=7\nNotationBoxes=0\n",
       [](StoredSettings& s) { s.settings.NotationBoxes = false; }},
      {"an empty Size reads as 7", "[Font]\nSize=\n", [](StoredSettings&) {}},
      {"Size 9 is out of range", "[Font]\nSize=9\n", [](StoredSettings&) {}},
      {"Size 0 is out of range", "[Font]\nSize=0\n", [](StoredSettings&) {}},
      {"FontIndex 40 is out of range", "[Font]\nFontIndex=40\n", [](StoredSettings&) {}},
      {"FontIndex -1 is out of range", "[Font]\nFontIndex=-1\n", [](StoredSettings&) {}},
      {"FontIndex 9 is kept", "[Font]\nFontIndex=9\n",
       [](StoredSettings& s) { s.settings.FontIndex = 9; }},
      {"ForeClr -100 is out of range", "[Font]\nForeClr=-100\n", [](StoredSettings&) {}},
      {"BackClr above the palette forms", "[Font]\nBackClr=50331648\n", [](StoredSettings&) {}},
      {"colours at the bounds", "[Font]\nForeClr=-21\nBackClr=50331647\n",
       [](StoredSettings& s) {
         s.settings.ForeClr = -21;
         // This is 50331647, the highest colour accepted; the row before tries one more, 50331648,
         // and gets the default.
         s.settings.BackClr = 0x02FFFFFF;
       }},
      {"Left 70000 is out of range", "[Screen]\nLeft=70000\nTop=80\n",
       [](StoredSettings& s) { s.top = 80; }},
      {"Left 0 with Top 5", "[Screen]\nLeft=0\nTop=5\n", [](StoredSettings& s) { s.top = 5; }},
      {"positions at the bounds", "[Screen]\nLeft=-32768\nTop=32767\n",
       [](StoredSettings& s) {
         // Positions cover the signed 16-bit range, both ends included.
         s.left = -32768;
         s.top = 32767;
       }},
      {"names in any case, blanks around", "[ font ]\n  FONTINDEX =  1 \n size=2\n",
       [](StoredSettings& s) {
         s.settings.FontIndex = 1;
         s.settings.Size = 2;
       }},
      {"keys in the wrong section are not read", "[Options]\nSize=3\n[Screen]\nIntro=0\n",
       [](StoredSettings&) {}},
  };
  for (const ReadingCase& c : cases) {
    // Each write replaces the whole file, so no row sees the keys of the one before.
    folder_.Write(kSettingsFileName, c.file);
    StoredSettings expected{DefaultSettings(3), 0, 0};
    c.expect(expected);
    EXPECT_EQ(LoadSettings(Path(), 3), expected) << c.name;
  }
}

TEST_F(SettingsFileTest, AWriteUnderARegularFileFails) {
  // The parent of this path is a regular file, so the settings file cannot be opened or created
  // there, whatever the user's rights.
  const std::string path = folder_.Write("plain", "not a folder") + "/" + kSettingsFileName;
  const Status saved = SaveSettings(path, DefaultSettings(3), 120, 80);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.message(), "Unable to write to " + path);
  EXPECT_EQ(ReadBytes(folder_.Path() + "plain"), "not a folder");
}

TEST_F(SettingsFileTest, AFailedWriteLeavesThePreviousFile) {
  const std::string before = "[Font]\nFontIndex=1\n";
  folder_.Write(kSettingsFileName, before);
  // The child may write no file larger than the old one, so the write fails even for
  // root, whom permission bits do not stop.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The size limit holds for a whole process, so it is set in a child and the test itself can go
  // on writing.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The old text is 19 bytes, less than the full defaults need. With SIGXFSZ ignored, a write
    // beyond the limit returns an error instead of killing the child.
    const rlimit limit{before.size(), before.size()};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The child reports through its exit code, 0 for the expected failure. Leaving by _exit skips
    // destructors, so the child does not remove the scratch folder that the parent still reads.
    const Status saved = SaveSettings(Path(), DefaultSettings(3), 120, 80);
    ::_exit(!saved.ok() && saved.message() == "Unable to write to " + Path() ? 0 : 1);
  }
  int status = 0;
  // The parent must wait for the child to end before it looks at the file.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The failed save must neither truncate the old file nor leave it partly overwritten.
  EXPECT_EQ(ReadBytes(Path()), before);
  EXPECT_EQ(LoadSettings(Path(), 3).settings.FontIndex, 1);
}

}  // namespace

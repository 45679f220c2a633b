// Tests of finding the font folder and the installed chess fonts.
#include "settings/font_discovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/system_info.h"
#include "scratch_folder.h"
#include "settings/font_catalogue.h"
#include "settings/settings_file.h"

namespace {

using Names = std::vector<std::string>;

struct VersionCase {
  const char* name;
  std::uint32_t version;
  bool isWin3x;
};

TEST(DetectWindowsVersion, ReadsTheDosMajorAndWindowsMinorBytes) {
  const VersionCase cases[] = {
      {"Windows 3.10 on MS-DOS 5", 0x05000A03, true},
      {"Windows 3.95 on MS-DOS 6", 0x06005F03, true},
      {"Windows 3.95 on MS-DOS 7", 0x07005F03, false},
      {"Windows 3.94 on MS-DOS 7", 0x07005E03, true},
      {"Windows 3.10 on MS-DOS 7", 0x07000A03, true},
      {"Windows minor 255 on MS-DOS 8", 0x0800FF04, false},
      {"this system's value", GetVersion(), false},
  };
  for (const VersionCase& c : cases) {
    EXPECT_EQ(DetectWindowsVersion(c.version), c.isWin3x) << c.name;
  }
}

struct WindirCase {
  const char* name;
  std::vector<const char*> entries;
  std::string windowsDir;
};

TEST(FindWindowsDir, TakesTheFirstEntryNamedExactlyWindir) {
  const WindirCase cases[] = {
      {"among others", {"PATH=/bin", "windir=C:\\WINDOWS", "HOME=/root"}, "C:\\WINDOWS/"},
      {"capitals do not match", {"WINDIR=/caps"}, ""},
      {"a longer name does not match", {"windirx=/longer"}, ""},
      {"a shorter name does not match", {"windi=/shorter"}, ""},
      {"the first of two wins", {"windir=/first", "windir=/second"}, "/first/"},
      {"after the near misses", {"WINDIR=/caps", "windirx=/x", "windir=/real"}, "/real/"},
      {"the value is taken as it is", {"windir=/with space/="}, "/with space/=/"},
      {"an empty value gives none", {"windir=", "windir=/later"}, ""},
      {"an empty environment", {}, ""},
  };
  for (const WindirCase& c : cases) {
    std::vector<const char*> block = c.entries;
    block.push_back(nullptr);
    EXPECT_EQ(FindWindowsDir(block.data()), c.windowsDir) << c.name;
  }
  EXPECT_EQ(FindWindowsDir(nullptr), "");
}

TEST(FindFontDir, UsesTheWindowsFolderWhenThereIsOne) {
  const char* environment[] = {"XDG_DATA_HOME=/data", "HOME=/home/ann", nullptr};
  EXPECT_EQ(FindFontDir(true, "/win/", environment), "/win/SYSTEM/");
  EXPECT_EQ(FindFontDir(false, "/win/", environment), "/win/FONTS/");
  EXPECT_EQ(FindFontDir(false, "", environment), "/data/fonts/");
  EXPECT_EQ(FindFontDir(true, "", environment), "/data/fonts/");
}

// The font folder's name is matched without regard to case, the catalogue's spelling
// first; a file of that name is no folder.
TEST(FindFontDir, FindsTheFontFolderWhateverItsCase) {
  ScratchFolder folder;
  const char* environment[] = {nullptr};
  const std::string win = folder.Path();
  EXPECT_EQ(FindFontDir(false, win, environment), win + "FONTS/");
  folder.Write("fonts", "a file");
  ASSERT_EQ(::mkdir((win + "system").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((win + "Fonts").c_str(), 0700), 0);
  EXPECT_EQ(FindFontDir(false, win, environment), win + "Fonts/");
  EXPECT_EQ(FindFontDir(true, win, environment), win + "system/");
  ASSERT_EQ(::mkdir((win + "FONTS").c_str(), 0700), 0);
  EXPECT_EQ(FindFontDir(false, win, environment), win + "FONTS/");
}

TEST(FindFontDir, FallsBackToTheHomeFolderWithoutAnAbsoluteDataHome) {
  const char* unset[] = {"HOME=/home/ann", nullptr};
  const char* empty[] = {"XDG_DATA_HOME=", "HOME=/home/ann", nullptr};
  const char* relative[] = {"XDG_DATA_HOME=share", "HOME=/home/ann/", nullptr};
  const char* trailing[] = {"XDG_DATA_HOME=/data//", nullptr};
  EXPECT_EQ(FindFontDir(false, "", unset), "/home/ann/.local/share/fonts/");
  EXPECT_EQ(FindFontDir(false, "", empty), "/home/ann/.local/share/fonts/");
  EXPECT_EQ(FindFontDir(false, "", relative), "/home/ann/.local/share/fonts/");
  EXPECT_EQ(FindFontDir(false, "", trailing), "/data/fonts/");
}

class FindInstalledFontsTest : public ::testing::Test {
 protected:
  void Touch(const Names& names) {
    for (const std::string& name : names) folder_.Write(name, "");
  }
  const std::string& Dir() const { return folder_.Path(); }

  ScratchFolder folder_;
  InstalledFonts fonts_;
};

TEST_F(FindInstalledFontsTest, OnlyMeridaAndMotif) {
  Touch({"MOTIFONT.TTF", "MERIFONT.TTF"});
  ASSERT_TRUE(FindInstalledFonts(Dir(), fonts_));
  EXPECT_EQ(fonts_.faces, (Names{"Chess Merida", "Chess Motif"}));
  EXPECT_EQ(fonts_.files, (Names{"MERIFONT.TTF", "MOTIFONT.TTF"}));
  EXPECT_EQ(fonts_.paths, (Names{Dir() + "MERIFONT.TTF", Dir() + "MOTIFONT.TTF"}));

  // With no settings file the last installed font is the current one.
  const StoredSettings stored = LoadSettings(Dir() + "VELMORAN.INI", fonts_.Count());
  SelectCurrentFont(fonts_, stored.settings.FontIndex);
  EXPECT_EQ(fonts_.SelectedFace(), "Chess Motif");
}

TEST_F(FindInstalledFontsTest, AllEighteenInCatalogueOrder) {
  Names faces;
  Names files;
  for (auto it = FontCatalogue.rbegin(); it != FontCatalogue.rend(); ++it)
    Touch({std::string(it->file)});
  for (const CatalogueFont& font : FontCatalogue) {
    faces.emplace_back(font.face);
    files.emplace_back(font.file);
  }
  ASSERT_TRUE(FindInstalledFonts(Dir(), fonts_));
  EXPECT_EQ(fonts_.faces, faces);
  EXPECT_EQ(fonts_.files, files);
  ASSERT_EQ(fonts_.faces.size(), 18u);
  EXPECT_EQ(fonts_.faces.front(), "Chess Adventurer");
  SelectCurrentFont(fonts_, 17);
  EXPECT_EQ(fonts_.SelectedFace(), "Chess Motif");
}

TEST_F(FindInstalledFontsTest, MatchesFileNamesWithoutRegardToCase) {
  Touch({"merifont.ttf", "Motifont.Ttf", "alfoches.TTF"});
  ASSERT_TRUE(FindInstalledFonts(Dir(), fonts_));
  EXPECT_EQ(fonts_.faces, (Names{"Chess Alfonso-X", "Chess Merida", "Chess Motif"}));
  EXPECT_EQ(fonts_.files, (Names{"ALFOCHES.TTF", "MERIFONT.TTF", "MOTIFONT.TTF"}));
  EXPECT_EQ(fonts_.paths,
            (Names{Dir() + "alfoches.TTF", Dir() + "merifont.ttf", Dir() + "Motifont.Ttf"}));
}

TEST_F(FindInstalledFontsTest, PrefersTheCatalogueSpellingAndListsAFontOnce) {
  Touch({"merifont.ttf", "MERIFONT.TTF", "MeriFont.ttf"});
  ASSERT_TRUE(FindInstalledFonts(Dir(), fonts_));
  EXPECT_EQ(fonts_.paths, (Names{Dir() + "MERIFONT.TTF"}));
}

TEST_F(FindInstalledFontsTest, AStoredIndexBeyondTheListSelectsTheLastFont) {
  Touch({"AVENFONT.TTF", "CASEFONT.TTF", "LEIPFONT.TTF"});
  ASSERT_TRUE(FindInstalledFonts(Dir(), fonts_));
  folder_.Write("VELMORAN.INI", "[Font]\nFontIndex=9\n");
  const StoredSettings stored = LoadSettings(Dir() + "VELMORAN.INI", fonts_.Count());
  SelectCurrentFont(fonts_, stored.settings.FontIndex);
  EXPECT_EQ(fonts_.selected, 2);
  EXPECT_EQ(fonts_.SelectedFace(), "Chess Leipzig");
  EXPECT_EQ(stored.settings.FontIndex, 9);

  SelectCurrentFont(fonts_, 1);
  EXPECT_EQ(fonts_.SelectedFace(), "Chess Cases");
  SelectCurrentFont(fonts_, -1);
  EXPECT_EQ(fonts_.SelectedFace(), "Chess Leipzig");
}

TEST_F(FindInstalledFontsTest, FindsNothingWhereThereAreNoFontFiles) {
  Touch({"README.TXT", "MERIFONT.TTF.bak", "ERIFONT.TTF"});
  ::mkdir((Dir() + "MOTIFONT.TTF").c_str(), 0755);  // a folder is not a font file
  fonts_.faces = {"stale"};
  fonts_.files = {"STALE.TTF"};
  fonts_.selected = 0;
  EXPECT_FALSE(FindInstalledFonts(Dir(), fonts_));
  EXPECT_TRUE(fonts_.faces.empty());
  EXPECT_TRUE(fonts_.files.empty());
  EXPECT_TRUE(fonts_.paths.empty());
  EXPECT_EQ(fonts_.SelectedFace(), "");

  EXPECT_FALSE(FindInstalledFonts(Dir() + "missing/", fonts_));
  const std::string file = folder_.Write("plain", "");
  EXPECT_FALSE(FindInstalledFonts(file + "/", fonts_));
  EXPECT_EQ(fonts_.Count(), 0);
}

TEST_F(FindInstalledFontsTest, LooksOnlyInTheFolderTheWindowsVersionChooses) {
  ::mkdir((Dir() + "SYSTEM").c_str(), 0755);
  ::mkdir((Dir() + "FONTS").c_str(), 0755);
  Touch({"SYSTEM/MERIFONT.TTF", "FONTS/MOTIFONT.TTF", "LINEFONT.TTF"});
  const std::string windir = "windir=" + Dir().substr(0, Dir().size() - 1);
  const char* environment[] = {windir.c_str(), nullptr};
  const std::string windowsDir = FindWindowsDir(environment);
  ASSERT_EQ(windowsDir, Dir());

  ASSERT_TRUE(FindInstalledFonts(
      FindFontDir(DetectWindowsVersion(0x05000A03), windowsDir, environment), fonts_));
  EXPECT_EQ(fonts_.faces, (Names{"Chess Merida"}));
  ASSERT_TRUE(FindInstalledFonts(
      FindFontDir(DetectWindowsVersion(0x07005F03), windowsDir, environment), fonts_));
  EXPECT_EQ(fonts_.faces, (Names{"Chess Motif"}));
}

TEST_F(FindInstalledFontsTest, WithoutWindirLooksInTheUserFontFolder) {
  ::mkdir((Dir() + "fonts").c_str(), 0755);
  Touch({"fonts/KINGFONT.TTF"});
  const std::string dataHome = "XDG_DATA_HOME=" + Dir();
  const char* environment[] = {"WINDIR=/elsewhere", dataHome.c_str(), nullptr};
  const std::string fontDir = FindFontDir(false, FindWindowsDir(environment), environment);
  ASSERT_TRUE(FindInstalledFonts(fontDir, fonts_));
  EXPECT_EQ(fonts_.faces, (Names{"Chess Kingdom"}));
}

}  // namespace

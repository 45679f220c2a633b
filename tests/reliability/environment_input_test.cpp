// Environments that give no Windows folder, and font folders that are no folders: the
// fonts are then looked for in the user's font folder, or none is found and start-up
// reports that there are no chess fonts.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../settings/scratch_folder.h"
#include "platform/environment.h"
#include "settings/font_discovery.h"

namespace {

TEST(BadEnvironmentTest, WithoutAUsableWindirTheUsersFontFolderIsUsed) {
  ScratchFolder folder;
  ASSERT_EQ(mkdir((folder.Path() + "fonts").c_str(), 0755), 0);
  folder.Write("fonts/MERIFONT.TTF", "");
  const std::string dataHome = "XDG_DATA_HOME=" + folder.Path();
  struct Case {
    const char* label;
    std::vector<const char*> entries;
  };
  const Case cases[] = {
      {"no windir", {dataHome.c_str()}},
      {"an empty windir", {"windir=", dataHome.c_str()}},
      {"only WINDIR in capitals", {"WINDIR=/nowhere", dataHome.c_str()}},
  };
  for (const Case& c : cases) {
    std::vector<const char*> block = c.entries;
    block.push_back(nullptr);
    const std::string windowsDir = FindWindowsDir(block.data());
    EXPECT_EQ(windowsDir, "") << c.label;
    const std::string fontDir = FindFontDir(false, windowsDir, block.data());
    EXPECT_EQ(fontDir, folder.Path() + "fonts/") << c.label;
    InstalledFonts fonts;
    EXPECT_TRUE(FindInstalledFonts(fontDir, fonts)) << c.label;
    EXPECT_EQ(fonts.faces, std::vector<std::string>{"Chess Merida"}) << c.label;
  }
}

TEST(BadEnvironmentTest, AnEmptyEnvironmentFallsBackToThePasswordDatabasesHome) {
  const char* empty[] = {nullptr};
  for (EnvironmentBlock block : {static_cast<EnvironmentBlock>(empty), EnvironmentBlock{nullptr}}) {
    EXPECT_EQ(FindWindowsDir(block), "");
    const std::string fontDir = FindFontDir(false, "", block);
    // The home of the password database, whatever it is, and never a relative path.
    ASSERT_FALSE(fontDir.empty());
    EXPECT_EQ(fontDir.front(), '/');
    EXPECT_EQ(fontDir.substr(fontDir.size() - 20), "/.local/share/fonts/");
    InstalledFonts fonts;
    FindInstalledFonts(fontDir, fonts);  // whatever is there
    EXPECT_EQ(fonts.files.size(), fonts.faces.size());
  }
}

TEST(BadEnvironmentTest, AFontFolderThatIsAFileHoldsNoFonts) {
  ScratchFolder folder;
  folder.Write("FONTS", "MERIFONT.TTF");  // a file where the font folder should be
  folder.Write("windir-file", "");
  const std::string windir = "windir=" + folder.Path().substr(0, folder.Path().size() - 1);
  const std::string fileAsWindir = "windir=" + folder.Path() + "windir-file";
  for (const std::string& entry : {windir, fileAsWindir}) {
    const char* block[] = {entry.c_str(), nullptr};
    const std::string fontDir = FindFontDir(false, FindWindowsDir(block), block);
    InstalledFonts fonts;
    fonts.faces = {"stale"};
    fonts.selected = 0;
    EXPECT_FALSE(FindInstalledFonts(fontDir, fonts)) << fontDir;
    EXPECT_EQ(fonts.Count(), 0) << fontDir;
    EXPECT_EQ(fonts.SelectedFace(), "") << fontDir;
  }
}

}  // namespace

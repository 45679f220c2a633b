// Tests of associating board files and undoing it.
#include "settings/association.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../platform/file_tree.h"
#include "platform/desktop_association.h"
#include "scratch_folder.h"
#include "settings/key_store.h"
#include "platform/profile_file.h"

namespace {

constexpr const char* kExe = "/opt/Velmoran Editor/velmoran";

std::string AssociationFixture(const std::string& name) {
  return std::string(VELMORAN_FIXTURES) + "/association/" + name;
}

class AssociationTest : public ::testing::Test {
 protected:
  AssociationTest() : environment_(folder_.Path()) {
    std::filesystem::create_directories(folder_.Path() + "windows");
    context_.exePath = kExe;
    context_.keyStoreRoot = folder_.Path() + "registry/HKEY_CLASSES_ROOT/";
    context_.windowsDir = folder_.Path() + "windows/";
    context_.environment = environment_.Block();
    std::filesystem::create_directories(context_.keyStoreRoot);
  }

  KeyStore Store() const { return KeyStore(context_.keyStoreRoot); }
  std::string WinIni() const { return WinIniPath(context_.windowsDir); }
  void CopyWinIni(const std::string& fixture) const {
    std::filesystem::copy_file(AssociationFixture(fixture), WinIni(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  FileTree StoreTree() const { return SnapshotTree(context_.keyStoreRoot); }

  ScratchFolder folder_;
  TestEnvironment environment_;
  AssociationContext context_;
};

struct ExpectedKey {
  const char* name;
  const char* value;
};

// The keys of an association as the shell reads them; the commands quote the program
// and the file.
const std::vector<ExpectedKey> kLaterSystemKeys = {
    {".BRD", "Velmoran.Board"},
    {"Velmoran.Board", "Chess Board Position File"},
    {"Velmoran.Board\\shell", "open"},
    {"Velmoran.Board\\shell\\open", "&Open"},
    {"Velmoran.Board\\shell\\open\\command", "\"/opt/Velmoran Editor/velmoran\" \"%1\""},
    {"Velmoran.Board\\shell\\edit", "&Edit"},
    {"Velmoran.Board\\shell\\edit\\command", "NOTEPAD.EXE \"%1\""},
    {"Velmoran.Board\\DefaultIcon", "/opt/Velmoran Editor/velmoran,1"},
};

// Every key folder below the root, each as its key name.
std::vector<std::string> KeyNames(const FileTree& tree) {
  std::vector<std::string> names;
  for (const auto& [path, bytes] : tree) {
    if (bytes != "<folder>") continue;
    std::string name = path;
    for (char& c : name) c = c == '/' ? '\\' : c;
    names.push_back(name);
  }
  return names;
}

TEST_F(AssociationTest, AssociatingOnALaterSystemWritesTheEightKeysAndLeavesWinIniAlone) {
  CopyWinIni("win_ini_plain.ini");
  bool associated = false;
  ASSERT_TRUE(ToggleAssociation(associated, context_).ok());
  EXPECT_TRUE(associated);

  const KeyStore store = Store();
  std::vector<std::string> expectedNames;
  for (const ExpectedKey& key : kLaterSystemKeys) {
    EXPECT_EQ(store.KeyValue(key.name), key.value) << key.name;
    expectedNames.push_back(key.name);
  }
  std::vector<std::string> names = KeyNames(StoreTree());
  std::sort(expectedNames.begin(), expectedNames.end());
  EXPECT_EQ(names, expectedNames);
  EXPECT_EQ(ReadBytes(WinIni()), ReadBytes(AssociationFixture("win_ini_plain.ini")));
}

TEST_F(AssociationTest, AssociatingUnderWindows3WritesFiveKeysAndTheExtensionsEntry) {
  context_.isWin3x = true;
  CopyWinIni("win_ini_plain.ini");
  bool associated = false;
  ASSERT_TRUE(ToggleAssociation(associated, context_).ok());
  EXPECT_TRUE(associated);

  const KeyStore store = Store();
  for (std::size_t i = 0; i < kLaterSystemKeys.size(); ++i) {
    const ExpectedKey& key = kLaterSystemKeys[i];
    if (i < 5) {
      EXPECT_EQ(store.KeyValue(key.name), key.value) << key.name;
    } else {
      EXPECT_FALSE(store.KeyExists(key.name)) << key.name;
    }
  }
  EXPECT_EQ(KeyNames(StoreTree()).size(), 5u);

  const ProfileFile winIni(WinIni());
  const auto entries = winIni.ReadSectionValues("Extensions");
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().first, "BRD");
  EXPECT_EQ(entries.back().second, "/opt/Velmoran Editor/velmoran ^.BRD");
}

TEST_F(AssociationTest, DisassociatingDeletesBothKeysWithEverythingBelowThem) {
  bool associated = false;
  ASSERT_TRUE(ToggleAssociation(associated, context_).ok());
  ASSERT_TRUE(Store().KeyExists("Velmoran.Board\\shell\\open\\command"));

  ASSERT_TRUE(ToggleAssociation(associated, context_).ok());
  EXPECT_FALSE(associated);
  EXPECT_FALSE(Store().KeyExists(".BRD"));
  EXPECT_FALSE(Store().KeyExists("Velmoran.Board"));
  EXPECT_FALSE(Store().KeyExists("Velmoran.Board\\shell\\open\\command"));
}

TEST_F(AssociationTest, AssociateThenDisassociateLeavesStoreDesktopAndWinIniAsTheyWere) {
  context_.isWin3x = true;
  CopyWinIni("win_ini_plain.ini");
  KeyStore store = Store();
  ASSERT_TRUE(store.CreateKey(".TXT"));
  ASSERT_TRUE(store.SetKeyValue(".TXT", "txtfile"));
  std::filesystem::copy_file(AssociationFixture("mimeapps_before.list"),
                             environment_.ConfigHome() + "/mimeapps.list");
  const FileTree storeBefore = StoreTree();
  const FileTree desktopBefore = environment_.Snapshot();
  const auto extensionsBefore = ProfileFile(WinIni()).ReadSectionValues("Extensions");

  bool associated = false;
  ASSERT_TRUE(ToggleAssociation(associated, context_).ok());
  ASSERT_TRUE(std::filesystem::exists(environment_.DataHome() + "/applications/velmoran.desktop"));
  ASSERT_TRUE(ToggleAssociation(associated, context_).ok());

  EXPECT_FALSE(associated);
  EXPECT_EQ(StoreTree(), storeBefore);
  EXPECT_EQ(environment_.Snapshot(), desktopBefore);
  const ProfileFile winIni(WinIni());
  EXPECT_EQ(winIni.ReadSectionValues("Extensions"), extensionsBefore);
  EXPECT_EQ(winIni.ReadString("windows", "Beep", ""), "yes");
  EXPECT_EQ(winIni.ReadString("intl", "sCountry", ""), "United Kingdom");
}

// An extension key left by another program is taken over, so the message that a
// double-click now opens the file is true.
TEST_F(AssociationTest, AnExtensionKeyThatIsThereAlreadyIsTakenOver) {
  KeyStore store = Store();
  ASSERT_TRUE(store.CreateKey(".BRD"));
  ASSERT_TRUE(store.SetKeyValue(".BRD", "OtherChess.Document"));

  bool associated = false;
  ASSERT_TRUE(ToggleAssociation(associated, context_).ok());
  EXPECT_TRUE(associated);
  for (const ExpectedKey& key : kLaterSystemKeys) EXPECT_EQ(Store().KeyValue(key.name), key.value) << key.name;
}

TEST_F(AssociationTest, TheStateFlipsWhateverTheStoreAnswers) {
  // A root under a regular file: no key can be made or deleted.
  context_.keyStoreRoot = folder_.Write("not-a-folder", "x") + "/HKEY_CLASSES_ROOT/";
  bool associated = false;
  ASSERT_TRUE(ToggleAssociation(associated, context_).ok());
  EXPECT_TRUE(associated);
  EXPECT_FALSE(Store().KeyExists(".BRD"));
  ASSERT_TRUE(ToggleAssociation(associated, context_).ok());
  EXPECT_FALSE(associated);
}

TEST_F(AssociationTest, CaptionAndMessageFollowTheStateReached) {
  EXPECT_STREQ(AssociationCaption(false), "Associate with B&RD files");
  EXPECT_STREQ(AssociationCaption(true), "Disassociate from B&RD files");
  EXPECT_STREQ(AssociationMessage(true), "You may now double-click on a BRD file to open it.");
  EXPECT_STREQ(AssociationMessage(false), "You can NOT now double-click on a BRD file to open it.");
}

TEST_F(AssociationTest, TheMessageTellsWhetherADoubleClickWillOpenTheFile) {
  std::string message;
  bool associated = false;
  ASSERT_TRUE(ToggleAssociation(associated, context_, &message).ok());
  EXPECT_EQ(message, "You may now double-click on a BRD file to open it.");
  ASSERT_TRUE(ToggleAssociation(associated, context_, &message).ok());
  EXPECT_EQ(message, "You can NOT now double-click on a BRD file to open it.");

  // A path no desktop can start: the keys are written and the state flips, but the
  // message says that the desktop will not open the file.
  context_.exePath = "/opt/Velmoran \xC9" "diteur/velmoran";
  const FileTree desktopBefore = environment_.Snapshot();
  ASSERT_TRUE(ToggleAssociation(associated, context_, &message).ok());
  EXPECT_TRUE(associated);
  EXPECT_TRUE(Store().KeyExists("Velmoran.Board"));
  EXPECT_EQ(environment_.Snapshot(), desktopBefore);
  EXPECT_EQ(message,
            "You can NOT yet double-click on a BRD file to open it: no desktop can start the program at "
            "/opt/Velmoran \xC9" "diteur/velmoran, since its path is not UTF-8 text; install it where its path "
            "is plain, such as under ~/.local, and associate again.");
}

// The [Extensions] rewrite against whole files: the section is erased and written
// again at the end, its entries in their order.
struct ExtensionsCase {
  const char* name;
  const char* before;
  bool associate;
  const char* after;
};

class ExtensionsRewriteTest : public ::testing::TestWithParam<ExtensionsCase> {
 protected:
  ScratchFolder folder_;
};

TEST_P(ExtensionsRewriteTest, GivesTheExpectedFile) {
  const ExtensionsCase& c = GetParam();
  const std::string path = folder_.Path() + "WIN.INI";
  std::filesystem::copy_file(AssociationFixture(c.before), path);
  ASSERT_TRUE(RewriteExtensionsSection(path, c.associate, "/opt/velmoran/velmoran").ok());
  EXPECT_EQ(ReadBytes(path), ReadBytes(AssociationFixture(c.after)));
}

INSTANTIATE_TEST_SUITE_P(
    WinIni, ExtensionsRewriteTest,
    ::testing::Values(
        ExtensionsCase{"BrdAppendedLast", "win_ini_plain.ini", true, "win_ini_associated.ini"},
        ExtensionsCase{"BrdRemovedFromTheMiddle", "win_ini_brd_middle.ini", false, "win_ini_brd_removed.ini"},
        ExtensionsCase{"BrdRemovedFromTheEnd", "win_ini_associated.ini", false, "win_ini_associated_less_brd.ini"},
        ExtensionsCase{"EarlierBrdTakesTheNewValueInItsPlace", "win_ini_brd_middle.ini", true,
                       "win_ini_brd_replaced.ini"}),
    [](const ::testing::TestParamInfo<ExtensionsCase>& row) { return std::string(row.param.name); });

TEST(ExtensionsRewrite, ASectionLeftEmptyIsNotWrittenAgain) {
  ScratchFolder folder;
  const std::string path = folder.Write("WIN.INI", "[windows]\r\nBeep=yes\r\n[Extensions]\r\nBRD=x ^.BRD\r\n");
  ASSERT_TRUE(RewriteExtensionsSection(path, false, "x").ok());
  EXPECT_EQ(ReadBytes(path), "[windows]\r\nBeep=yes\r\n");
}

// Other programs' entries come back whole: long values uncut, quotes kept; a mark at
// the start of the file stays.
TEST(ExtensionsRewrite, KeepsOtherValuesWhole) {
  ScratchFolder folder;
  const std::string longValue = "C:\\" + std::string(300, 'P') + ".EXE ^.TXT";
  const std::string path = folder.Write(
      "WIN.INI", "\xEF\xBB\xBF[Extensions]\r\ntxt=" + longValue + "\r\ndoc=\"C:\\WORD.EXE ^.DOC\"\r\n");
  ASSERT_TRUE(RewriteExtensionsSection(path, true, "/opt/v").ok());
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF[Extensions]\r\ntxt=" + longValue +
                                 "\r\ndoc=\"C:\\WORD.EXE ^.DOC\"\r\nBRD=/opt/v ^.BRD\r\n");
}

TEST_F(AssociationTest, AnUnwritableWinIniStopsTheToggleWithNothingChanged) {
  context_.isWin3x = true;
  context_.windowsDir = folder_.Write("regular-file", "x") + "/";
  const FileTree storeBefore = StoreTree();
  const FileTree desktopBefore = environment_.Snapshot();

  bool associated = false;
  const Status status = ToggleAssociation(associated, context_);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Unable to write to " + folder_.Path() + "regular-file/WIN.INI");
  EXPECT_FALSE(associated);
  EXPECT_EQ(StoreTree(), storeBefore);
  EXPECT_EQ(environment_.Snapshot(), desktopBefore);
}

}  // namespace

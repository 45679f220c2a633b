// Tests of the key store.
#include "settings/key_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "scratch_folder.h"

namespace {

// Exercises a store of nested keys, addressed by backslash-separated names, that keeps each key as
// a folder on disk and its value as a file in that folder. Every fixture test gets a scratch
// folder of its own, with the store's root two levels below it, so a test can also place things
// beside the root. Results are checked through the store's own answers and, where the layout
// matters, directly on disk.
class KeyStoreTest : public ::testing::Test {
 protected:
  KeyStoreTest() : root_(folder_.Path() + "root/HKEY_CLASSES_ROOT"), store_(root_) {}

  bool FolderExists(const std::string& path) const { return std::filesystem::is_directory(path); }

  // The order of these three matters: root_ is built from folder_ and store_ from root_, and
  // members are initialised as declared. Destruction runs in reverse, so the scratch folder goes
  // last.
  ScratchFolder folder_;
  std::string root_;
  KeyStore store_;
};

TEST_F(KeyStoreTest, CreatesTheWholePathOnceAndKeepsItAcrossStores) {
  EXPECT_FALSE(store_.KeyExists("Velmoran.Board"));
  EXPECT_TRUE(store_.CreateKey("Velmoran.Board\\shell\\open\\command"));
  EXPECT_TRUE(store_.KeyExists("Velmoran.Board"));
  EXPECT_TRUE(store_.KeyExists("Velmoran.Board\\shell"));
  EXPECT_TRUE(store_.KeyExists("Velmoran.Board\\shell\\open"));
  EXPECT_TRUE(store_.KeyExists("Velmoran.Board\\shell\\open\\command"));
  EXPECT_TRUE(FolderExists(root_ + "/Velmoran.Board/shell/open/command"));

  // True means that a new key was made. Parents created along the way count as existing too, so
  // both calls return false.
  EXPECT_FALSE(store_.CreateKey("Velmoran.Board\\shell\\open\\command"));
  EXPECT_FALSE(store_.CreateKey("Velmoran.Board"));
  EXPECT_TRUE(store_.CreateKey("Velmoran.Board\\shell\\edit"));

  // A second store on the same root sees the key, so keys live on disk and not in the object. The
  // trailing slash must make no difference.
  const KeyStore again(root_ + "/");
  EXPECT_TRUE(again.KeyExists("Velmoran.Board\\shell\\edit"));
}

TEST_F(KeyStoreTest, SetsTheDefaultValueOfAnExistingKeyOnly) {
  // Setting a value never creates the key, and the failed call does not even create the root
  // folder.
  EXPECT_FALSE(store_.SetKeyValue(".BRD", "Velmoran.Board"));
  EXPECT_FALSE(store_.KeyExists(".BRD"));
  EXPECT_FALSE(FolderExists(root_));

  ASSERT_TRUE(store_.CreateKey(".BRD"));
  // A key without a value reads as an empty string, while a missing key gives nullopt, as checked
  // at the end.
  EXPECT_EQ(store_.KeyValue(".BRD"), "");
  EXPECT_TRUE(store_.SetKeyValue(".BRD", "Velmoran.Board"));
  EXPECT_EQ(store_.KeyValue(".BRD"), "Velmoran.Board");
  // The file holds the bare value, with no line end or other framing.
  EXPECT_EQ(ReadBytes(root_ + "/.BRD/(Default)"), "Velmoran.Board");
  EXPECT_TRUE(store_.SetKeyValue(".BRD", "/opt/velmoran/velmoran %1"));
  EXPECT_EQ(store_.KeyValue(".BRD"), "/opt/velmoran/velmoran %1");

  EXPECT_FALSE(store_.SetKeyValue(".BRD\\sub", "x"));
  EXPECT_FALSE(store_.KeyExists(".BRD\\sub"));
  EXPECT_EQ(store_.KeyValue("Missing"), std::nullopt);
}

TEST_F(KeyStoreTest, DeletesAKeyWithAllItsSubkeys) {
  ASSERT_TRUE(store_.CreateKey("Velmoran.Board\\shell\\open\\command"));
  ASSERT_TRUE(store_.CreateKey("Velmoran.Board\\DefaultIcon"));
  ASSERT_TRUE(store_.SetKeyValue("Velmoran.Board\\shell\\open\\command", "velmoran %1"));
  // A sibling key that has to survive the deletion below.
  ASSERT_TRUE(store_.CreateKey(".BRD"));

  EXPECT_TRUE(store_.DeleteKey("Velmoran.Board"));
  for (const char* key : {"Velmoran.Board", "Velmoran.Board\\shell", "Velmoran.Board\\shell\\open",
                          "Velmoran.Board\\shell\\open\\command", "Velmoran.Board\\DefaultIcon"}) {
    EXPECT_FALSE(store_.KeyExists(key)) << key;
  }
  EXPECT_FALSE(FolderExists(root_ + "/Velmoran.Board"));
  EXPECT_TRUE(store_.KeyExists(".BRD"));
  EXPECT_FALSE(store_.DeleteKey("Velmoran.Board"));
  EXPECT_FALSE(store_.DeleteKey("Never.Created"));
}

TEST_F(KeyStoreTest, MatchesNamesWithoutRegardToCase) {
  ASSERT_TRUE(store_.CreateKey("Velmoran.Board\\shell"));
  EXPECT_TRUE(store_.KeyExists("VELMORAN.BOARD\\SHELL"));
  EXPECT_FALSE(store_.CreateKey("velmoran.board"));
  EXPECT_TRUE(store_.CreateKey("velmoran.board\\Shell\\open"));
  // The parents were matched in another case, yet the new subkey lands in the folders as first
  // spelled: "velmoran.board\Shell\open" ends up under "Velmoran.Board/shell".
  EXPECT_TRUE(FolderExists(root_ + "/Velmoran.Board/shell/open"));
  EXPECT_TRUE(store_.SetKeyValue("VELMORAN.board", "Chess Board Position File"));
  EXPECT_EQ(store_.KeyValue("Velmoran.Board"), "Chess Board Position File");
  EXPECT_TRUE(store_.DeleteKey("velmoran.BOARD"));
  EXPECT_FALSE(store_.KeyExists("Velmoran.Board"));
}

TEST_F(KeyStoreTest, RefusesNamesThatWouldLeaveTheStore) {
  // This folder sits beside the store's root, so "..\outside" and "Inside\..\..\outside" would
  // both reach it if the dots were resolved.
  const std::string outside = folder_.Path() + "root/outside";
  ASSERT_TRUE(std::filesystem::create_directories(outside));
  ASSERT_TRUE(store_.CreateKey("Inside"));
  folder_.Write("root/outside/(Default)", "untouched");

  // "(Default)" is refused in any case because a value file has that name. The name with a zero
  // byte needs its length of 10 spelled out, or the string would end after "Inside".
  const std::string refused[] = {
      "",
      ".",
      "..",
      "..\\outside",
      "Inside\\..",
      "Inside\\..\\..\\outside",
      "Inside\\.",
      "\\Inside",
      "Inside\\",
      "Inside\\\\sub",
      "/",
      outside,
      "Inside/sub",
      std::string("Inside\0sub", 10),
      "(Default)",
      "Inside\\(default)",
      std::string(256, 'k'),
  };
  for (const std::string& name : refused) {
    EXPECT_FALSE(store_.KeyExists(name)) << name;
    EXPECT_FALSE(store_.CreateKey(name)) << name;
    EXPECT_FALSE(store_.SetKeyValue(name, "x")) << name;
    EXPECT_FALSE(store_.DeleteKey(name)) << name;
  }
  EXPECT_TRUE(FolderExists(outside));
  EXPECT_EQ(ReadBytes(outside + "/(Default)"), "untouched");
  EXPECT_TRUE(store_.KeyExists("Inside"));
  // Only "Inside" may be in the root, so no refused name left a folder behind. This count must
  // come before the next creation, which adds a second entry.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_),
                          std::filesystem::directory_iterator()),
            1);
  // 255 characters is the longest name accepted; the list above has 256.
  EXPECT_TRUE(store_.CreateKey(std::string(255, 'k')));
}

TEST_F(KeyStoreTest, DoesNotFollowLinksInsideTheStore) {
  const std::string outside = folder_.Path() + "outside";
  ASSERT_TRUE(std::filesystem::create_directories(outside + "/victim"));
  // No key has been created, so the root must be made by hand before a link can be put in it.
  ASSERT_TRUE(std::filesystem::create_directories(root_));
  ASSERT_EQ(::symlink(outside.c_str(), (root_ + "/Linked").c_str()), 0);
  EXPECT_FALSE(store_.KeyExists("Linked\\victim"));
  EXPECT_FALSE(store_.DeleteKey("Linked\\victim"));
  EXPECT_TRUE(FolderExists(outside + "/victim"));
}

TEST(DefaultKeyStoreRoot, LiesInTheUserDataFolder) {
  const char* withData[] = {"XDG_DATA_HOME=/data", "HOME=/home/ann", nullptr};
  const char* withoutData[] = {"HOME=/home/ann", nullptr};
  // XDG_DATA_HOME wins when both variables are given; otherwise the path falls back to
  // .local/share under HOME.
  EXPECT_EQ(DefaultKeyStoreRoot(withData), "/data/velmoran/registry/HKEY_CLASSES_ROOT/");
  EXPECT_EQ(DefaultKeyStoreRoot(withoutData),
            "/home/ann/.local/share/velmoran/registry/HKEY_CLASSES_ROOT/");
}

}  // namespace

// Where the settings file is read and written: beside the program when its folder can
// be written, else in the user's configuration folder, starting from the program's.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/settings_location.h"
#include "settings/settings_file.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class SettingsLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmoran-location-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    exeDir = root + "/exe/";
    fs::create_directories(exeDir);
    Use({"HOME=" + root + "/home", "XDG_CONFIG_HOME=" + root + "/config"});
  }
  void TearDown() override { fs::remove_all(root); }

  void Use(std::vector<std::string> entries) {
    entries_ = std::move(entries);
    block_.clear();
    for (const std::string& entry : entries_) block_.push_back(entry.c_str());
    block_.push_back(nullptr);
  }
  SettingsLocation Locate(bool writable) {
    return SettingsFileLocation(exeDir, block_.data(),
                                [writable](const std::string&) { return writable; });
  }

  std::string root;
  std::string exeDir;

 private:
  std::vector<std::string> entries_;
  std::vector<const char*> block_;
};

TEST_F(SettingsLocationTest, TheFolderAndTheEnvironmentChooseTheFile) {
  struct Row {
    bool writable;
    std::vector<std::string> environment;
    std::string path;  // below root
  };
  const Row rows[] = {
      {true, {"XDG_CONFIG_HOME=/elsewhere"}, "/exe/VELMORAN.INI"},
      {false, {"HOME=" + root + "/home", "XDG_CONFIG_HOME=" + root + "/config/"},
       "/config/velmoran/VELMORAN.INI"},
      {false, {"HOME=" + root + "/home", "XDG_CONFIG_HOME=relative"},
       "/home/.config/velmoran/VELMORAN.INI"},
      {false, {"HOME=" + root + "/home"}, "/home/.config/velmoran/VELMORAN.INI"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    Use(row.environment);
    const SettingsLocation location = Locate(row.writable);
    EXPECT_EQ(location.path, root + row.path);
    EXPECT_EQ(location.seed, row.writable ? "" : exeDir + "VELMORAN.INI");
  }
}

TEST_F(SettingsLocationTest, TheProgramsFileGivesTheStartingValuesUntilTheUserHasOne) {
  Put(exeDir + "VELMORAN.INI", "[Font]\nSize=3\n[Site]\nmotd=hello\n");
  const std::string beside = Bytes(exeDir + "VELMORAN.INI");
  const SettingsLocation location = Locate(false);
  EXPECT_EQ(SettingsReadPath(location), location.seed);
  EXPECT_EQ(LoadSettings(location, 3).settings.Size, 3);

  Settings settings = DefaultSettings(3);
  settings.Size = 5;
  ASSERT_TRUE(SaveSettings(location, settings, 10, 20).ok());
  const std::string own = Bytes(location.path);
  EXPECT_NE(own.find("[Site]\nmotd=hello\n"), std::string::npos) << own;
  EXPECT_NE(own.find("Size=5"), std::string::npos);
  EXPECT_EQ(Bytes(exeDir + "VELMORAN.INI"), beside);

  // From now on the user's own file is read, and the program's is never consulted.
  EXPECT_EQ(SettingsReadPath(location), location.path);
  EXPECT_EQ(LoadSettings(location, 3).settings.Size, 5);
  Put(exeDir + "VELMORAN.INI", "[Font]\nSize=1\n");
  EXPECT_EQ(LoadSettings(location, 3).settings.Size, 5);
}

TEST_F(SettingsLocationTest, WithoutAFileBesideTheProgramTheUsersFileStartsEmpty) {
  const SettingsLocation location = Locate(false);
  EXPECT_EQ(LoadSettings(location, 3), LoadSettings(std::string(), 3));
  ASSERT_TRUE(SaveSettings(location, DefaultSettings(3), 0, 0).ok());
  EXPECT_EQ(Bytes(location.path).rfind("[Font]\nFontIndex=2\n", 0), 0u);
}

bool WriteProcFile(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  out.flush();
  return static_cast<bool>(out);
}

// A read-only view of folder for this process, as the path to use for it, or why there
// can be none. Root clones the folder as a detached mount, made read-only and reached
// through its descriptor: nothing is attached anywhere, so nothing can leak to other
// namespaces, and it works in a chroot too. Anyone else gets a mount namespace inside a
// user namespace that maps their own ids, where the mounts copied from outside cannot
// carry a new mount back; a chroot allows no user namespace.
struct ReadOnlyView {
  std::string folder;  // ends with a slash
  std::string refused;
};

ReadOnlyView MountReadOnly(const std::string& folder) {
  auto failed = [](const char* step) {
    return ReadOnlyView{{}, std::string(step) + ": " + std::strerror(errno)};
  };
  if (getuid() == 0) {
    const int tree = open_tree(AT_FDCWD, folder.c_str(), OPEN_TREE_CLONE);
    if (tree < 0) return failed("cloning the folder's mount");
    mount_attr attributes{};
    attributes.attr_set = MOUNT_ATTR_RDONLY;
    if (mount_setattr(tree, "", AT_EMPTY_PATH, &attributes, sizeof attributes) != 0)
      return failed("making the clone read-only");
    return {"/proc/self/fd/" + std::to_string(tree) + "/", {}};
  }
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return failed("unshare");
  if (!WriteProcFile("/proc/self/setgroups", "deny") ||
      !WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
      !WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
    return {{}, "mapping the user's ids into the user namespace failed"};
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failed("making / private");
  if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return failed("bind mount");
  if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    return failed("read-only remount");
  return {folder, {}};
}

// The program's folder read-only, for a child process of its own: the settings go to
// the user's folder and the program's file stays as it was.
TEST_F(SettingsLocationTest, AReadOnlyProgramFolderSendsTheSettingsToTheUsersFolder) {
  Put(exeDir + "VELMORAN.INI", "[Options]\nIntro=0\n");
  int reason[2];
  ASSERT_EQ(pipe(reason), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(reason[0]);
    const ReadOnlyView view = MountReadOnly(exeDir);
    if (!view.refused.empty()) {
      (void)!write(reason[1], view.refused.data(), view.refused.size());
      _exit(77);
    }
    const std::string& programDir = view.folder;
    const SettingsLocation location = SettingsFileLocation(programDir, nullptr, FolderWritable);
    Use({"HOME=" + root + "/home", "XDG_CONFIG_HOME=" + root + "/config"});
    const SettingsLocation user = Locate(FolderWritable(programDir));
    const bool ok =
        !FolderWritable(programDir) && location.seed == programDir + "VELMORAN.INI" &&
        user.path == root + "/config/velmoran/VELMORAN.INI" &&
        SaveSettings(user, DefaultSettings(3), 1, 2).ok() &&
        // The file beside the program can be written by no one here.
        SaveSettings(programDir + "VELMORAN.INI", DefaultSettings(3), 1, 2).message() ==
            "Unable to write to " + programDir + "VELMORAN.INI" &&
        WriteWholeFile(programDir + "VELMORAN.INI", "x").message() == "Read-only file system";
    _exit(ok ? 0 : 1);
  }
  close(reason[1]);
  std::string why;
  char buffer[256];
  for (ssize_t n; (n = read(reason[0], buffer, sizeof buffer)) > 0;)
    why.append(buffer, static_cast<size_t>(n));
  close(reason[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) {
    GTEST_SKIP() << "needs a read-only mount of the program's folder: as root a detached one, "
                    "as a user one in a mount namespace of its own, which this system refuses ("
                 << why << ")";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Bytes(exeDir + "VELMORAN.INI"), "[Options]\nIntro=0\n");
  const std::string own = Bytes(root + "/config/velmoran/VELMORAN.INI");
  EXPECT_EQ(own.rfind("[Options]\nIntro=1\n", 0), 0u) << own;  // the seed's order
  EXPECT_NE(own.find("Left=1\nTop=2\n"), std::string::npos) << own;
}

}  // namespace

// Tests of the desktop association with the real freedesktop tools.
#include "platform/desktop_association.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../settings/scratch_folder.h"
#include "file_tree.h"

namespace {

constexpr const char* kDescription = "Chess Board Position File";

std::string AssociationFixture(const std::string& name) {
  return std::string(VELMORAN_FIXTURES) + "/association/" + name;
}

// Runs a program with the environment given and gives back what it printed.
std::string Output(const std::vector<std::string>& command, EnvironmentBlock environment) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "<no pipe>";
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe[1], STDOUT_FILENO);
    ::close(pipe[0]);
    ::close(pipe[1]);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    ::execvpe(argv[0], argv.data(), const_cast<char* const*>(environment));
    ::_exit(127);
  }
  ::close(pipe[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

class DesktopAssociationTest : public ::testing::Test {
 protected:
  DesktopAssociationTest() : environment_(folder_.Path()) {}

  DesktopPaths Paths() const { return DesktopPathsFor(environment_.Block()); }

  // Another program's type and entry, with the databases made from them, as a desktop
  // that is in use has them.
  void InstallAnotherProgram() const {
    const std::string data = environment_.DataHome();
    std::filesystem::create_directories(data + "/mime/packages");
    std::filesystem::create_directories(data + "/applications");
    std::filesystem::copy_file(AssociationFixture("other_notes.xml"), data + "/mime/packages/other_notes.xml");
    std::filesystem::copy_file(AssociationFixture("other-notes.desktop"), data + "/applications/other-notes.desktop");
    std::filesystem::copy_file(AssociationFixture("mimeapps_before.list"), environment_.ConfigHome() + "/mimeapps.list");
    RunProgram("update-mime-database", {data + "/mime"}, environment_.Block());
    RunProgram("update-desktop-database", {data + "/applications"}, environment_.Block());
  }

  ScratchFolder folder_;
  TestEnvironment environment_;
};

TEST_F(DesktopAssociationTest, PiecesGoUnderTheDesktopsDataAndConfigFolders) {
  const DesktopPaths paths = Paths();
  EXPECT_EQ(paths.mimePackage, environment_.DataHome() + "/mime/packages/velmoran-board.xml");
  EXPECT_EQ(paths.desktopEntry, environment_.DataHome() + "/applications/velmoran.desktop");
  EXPECT_EQ(paths.mimeappsList, environment_.ConfigHome() + "/mimeapps.list");

  const char* const bare[] = {"HOME=/home/ann", nullptr};
  EXPECT_EQ(DesktopPathsFor(bare).mimePackage, "/home/ann/.local/share/mime/packages/velmoran-board.xml");
  EXPECT_EQ(DesktopPathsFor(bare).mimeappsList, "/home/ann/.config/mimeapps.list");
  const char* const relative[] = {"HOME=/home/ann", "XDG_CONFIG_HOME=cfg", nullptr};
  EXPECT_EQ(ConfigHome(relative), "/home/ann/.config");
}

TEST(DesktopTexts, TheMimePackageNamesTheTypeAndMatchesBrdInAnyCase) {
  EXPECT_EQ(MimePackageText(kDescription),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"application/x-velmoran-board\">\n"
            "    <comment>Chess Board Position File</comment>\n"
            "    <sub-class-of type=\"text/plain\"/>\n"
            "    <glob pattern=\"*.brd\" case-sensitive=\"false\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n");
}

struct ExecCase {
  const char* path;
  const char* value;  // as it stands in the desktop entry
};

TEST(DesktopTexts, ExecQuotesOnlyWhatNeedsItAndEscapesWhatTheSyntaxReserves) {
  const ExecCase cases[] = {
      {"/usr/bin/velmoran", "/usr/bin/velmoran"},
      {"/home/zoë/.local/bin/velmoran", "/home/zoë/.local/bin/velmoran"},
      {"/opt/100%/velmoran", "/opt/100%%/velmoran"},
      {"/opt/Velmoran Editor/velmoran", "\"/opt/Velmoran Editor/velmoran\""},
      {"/opt/a\"b/velmoran", "\"/opt/a\\\\\"b/velmoran\""},
      {"/opt/$HOME/`id`/velmoran", "\"/opt/\\\\$HOME/\\\\`id\\\\`/velmoran\""},
      {"/opt/back\\slash/velmoran", "\"/opt/back\\\\\\\\slash/velmoran\""},
      {"/opt/it's/velmoran", "\"/opt/it's/velmoran\""},
      {"/opt/50% off/velmoran", "\"/opt/50%% off/velmoran\""},
      {"/opt/new\nline", "\"/opt/new\\nline\""},
  };
  for (const ExecCase& c : cases) EXPECT_EQ(ExecArgument(c.path), c.value) << c.path;

  EXPECT_EQ(DesktopEntryText("/opt/Velmoran Editor/velmoran"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=Velmoran\n"
            "Exec=\"/opt/Velmoran Editor/velmoran\" %f\n"
            "Icon=velmoran\n"
            "MimeType=application/x-velmoran-board;\n"
            "Terminal=false\n"
            "NoDisplay=true\n");
  EXPECT_NE(DesktopEntryText("/usr/lib/velmoran/velmoran").find("\nExec=/usr/lib/velmoran/velmoran %f\n"),
            std::string::npos);
}

TEST(DesktopTexts, PathsNoDesktopCanStartAreNamedWithTheReason) {
  EXPECT_EQ(UnlaunchableReason("/usr/lib/velmoran/velmoran"), "");
  EXPECT_EQ(UnlaunchableReason("/opt/Velmoran Editor/zoë/velmoran"), "");
  EXPECT_EQ(UnlaunchableReason("/opt/caf\xE9/velmoran"), "its path is not UTF-8 text");
  EXPECT_EQ(UnlaunchableReason("/opt/\xC0\xAF/velmoran"), "its path is not UTF-8 text");  // overlong "/"
  EXPECT_EQ(UnlaunchableReason("/opt/tab\there/velmoran"), "its path holds a control character");
  EXPECT_EQ(UnlaunchableReason("/opt/100%/velmoran"), "its path holds a \"%\"");
}

// A program in a folder whose path needs quoting, with the install step's link to it.
class LaunchPathTest : public ::testing::Test {
 protected:
  LaunchPathTest() {
    std::filesystem::create_directories(folder_.Path() + "Velmoran Editor");
    std::filesystem::create_directories(folder_.Path() + "bin");
    std::filesystem::create_directories(folder_.Path() + "home/.local/bin");
    exe_ = folder_.Write("Velmoran Editor/velmoran", "#!/bin/sh\n");
  }

  std::string Launch(const std::string& path) {
    entries_ = {"HOME=" + folder_.Path() + "home", "PATH=/nonexistent:relative:" + path};
    block_ = {entries_[0].c_str(), entries_[1].c_str(), nullptr};
    return LaunchPath(exe_, block_.data());
  }

  ScratchFolder folder_;
  std::string exe_;
  std::vector<std::string> entries_;
  std::vector<const char*> block_;
};

TEST_F(LaunchPathTest, APlainProgramPathIsUsedAsItIs) {
  const std::string plain = folder_.Write("velmoran", "#!/bin/sh\n");
  EXPECT_EQ(LaunchPath(plain, nullptr), plain);
}

TEST_F(LaunchPathTest, ALinkOnTheSearchPathThatIsThisProgramStandsInForAQuotedPath) {
  EXPECT_EQ(Launch(folder_.Path() + "bin"), exe_);  // no link yet
  std::filesystem::create_symlink(exe_, folder_.Path() + "bin/velmoran");
  EXPECT_EQ(Launch(folder_.Path() + "bin"), folder_.Path() + "bin/velmoran");

  // ~/.local/bin comes first.
  std::filesystem::create_symlink("../../../Velmoran Editor/velmoran", folder_.Path() + "home/.local/bin/velmoran");
  EXPECT_EQ(Launch(folder_.Path() + "bin"), folder_.Path() + "home/.local/bin/velmoran");
}

TEST_F(LaunchPathTest, AnotherProgramOfTheSameNameIsPassedOver) {
  std::filesystem::create_symlink("/bin/sh", folder_.Path() + "bin/velmoran");
  EXPECT_EQ(Launch(folder_.Path() + "bin"), exe_);
}

TEST_F(DesktopAssociationTest, AProgramNoDesktopCanStartWritesNothingAndSaysWhy) {
  const FileTree before = environment_.Snapshot();
  const Status status = InstallDesktopAssociation("/opt/caf\xE9/velmoran", kDescription, environment_.Block());
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(),
            "no desktop can start the program at /opt/caf\xE9/velmoran, since its path is not UTF-8 text; "
            "install it where its path is plain, such as under ~/.local, and associate again");
  EXPECT_EQ(environment_.Snapshot(), before);
}

TEST_F(DesktopAssociationTest, TheDesktopEntryPassesTheValidator) {
  if (!ProgramInstalled("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
  const std::string path = folder_.Write("velmoran.desktop", DesktopEntryText("/opt/My $Chess \"Tools\"/velmoran"));
  EXPECT_EQ(Output({"desktop-file-validate", path}, environment_.Block()), "");
}

TEST_F(DesktopAssociationTest, RunProgramPassesArgumentsAsTheyAreWithoutAShell) {
  const std::string odd = folder_.Path() + "a b;$(touch injected)'x";
  EXPECT_TRUE(RunProgram("touch", {odd}, environment_.Block()));
  EXPECT_TRUE(std::filesystem::exists(odd));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() + "injected"));
  EXPECT_FALSE(RunProgram("false", {}, environment_.Block()));
  EXPECT_FALSE(RunProgram("velmoran-no-such-program", {}, environment_.Block()));
}

TEST_F(DesktopAssociationTest, InstallingWritesThePiecesAndKeepsTheUsersOtherLines) {
  std::filesystem::copy_file(AssociationFixture("mimeapps_before.list"), environment_.ConfigHome() + "/mimeapps.list");
  ASSERT_TRUE(InstallDesktopAssociation("/opt/velmoran/velmoran", kDescription, environment_.Block()).ok());

  const DesktopPaths paths = Paths();
  EXPECT_EQ(ReadBytes(paths.mimePackage), MimePackageText(kDescription));
  EXPECT_EQ(ReadBytes(paths.desktopEntry), DesktopEntryText("/opt/velmoran/velmoran"));
  EXPECT_EQ(ReadBytes(paths.mimeappsList), ReadBytes(AssociationFixture("mimeapps_associated.list")));
  if (ProgramInstalled("update-mime-database")) {
    EXPECT_TRUE(std::filesystem::exists(paths.mimeFolder + "/application/x-velmoran-board.xml"));
  }
}

TEST_F(DesktopAssociationTest, InstallThenRemoveOnAFreshDesktopLeavesNothing) {
  const FileTree before = environment_.Snapshot();
  ASSERT_TRUE(InstallDesktopAssociation("/opt/velmoran/velmoran", kDescription, environment_.Block()).ok());
  ASSERT_NE(environment_.Snapshot(), before);
  ASSERT_TRUE(RemoveDesktopAssociation(environment_.Block()).ok());
  EXPECT_EQ(environment_.Snapshot(), before);
}

TEST_F(DesktopAssociationTest, InstallThenRemoveBesideAnotherProgramRestoresEveryFile) {
  InstallAnotherProgram();
  const FileTree before = environment_.Snapshot();
  ASSERT_TRUE(InstallDesktopAssociation("/opt/velmoran/velmoran", kDescription, environment_.Block()).ok());
  ASSERT_TRUE(RemoveDesktopAssociation(environment_.Block()).ok());
  EXPECT_EQ(environment_.Snapshot(), before);
}

TEST_F(DesktopAssociationTest, ADefaultApplicationsSectionWeAddedGoesAgain) {
  const std::string list = "[Added Associations]\ntext/plain=org.gnome.TextEditor.desktop;\n";
  const std::string path = folder_.Write("config/mimeapps.list", list);
  ASSERT_TRUE(InstallDesktopAssociation("/opt/velmoran/velmoran", kDescription, environment_.Block()).ok());
  EXPECT_EQ(ReadBytes(path), list + "[Default Applications]\napplication/x-velmoran-board=velmoran.desktop\n");
  ASSERT_TRUE(RemoveDesktopAssociation(environment_.Block()).ok());
  EXPECT_EQ(ReadBytes(path), list);
}

TEST_F(DesktopAssociationTest, RemovingLeavesAnotherProgramsDefaultForTheTypeAlone) {
  const std::string list = "[Default Applications]\napplication/x-velmoran-board=otherchess.desktop\n";
  const std::string path = folder_.Write("config/mimeapps.list", list);
  ASSERT_TRUE(RemoveDesktopAssociation(environment_.Block()).ok());
  EXPECT_EQ(ReadBytes(path), list);
}

TEST_F(DesktopAssociationTest, TheDesktopFindsTheTypeAndThisProgramAsItsDefault) {
  if (!ProgramInstalled("xdg-mime")) GTEST_SKIP() << "xdg-mime is not installed (the setup script installs xdg-utils)";
  InstallAnotherProgram();
  ASSERT_TRUE(InstallDesktopAssociation("/opt/velmoran/velmoran", kDescription, environment_.Block()).ok());
  const std::string lower = folder_.Write("game.brd", "Chess Merida\r\n");
  const std::string upper = folder_.Write("GAME.BRD", "Chess Merida\r\n");

  EXPECT_EQ(Output({"xdg-mime", "query", "filetype", lower}, environment_.Block()), "application/x-velmoran-board");
  EXPECT_EQ(Output({"xdg-mime", "query", "filetype", upper}, environment_.Block()), "application/x-velmoran-board");
  EXPECT_EQ(Output({"xdg-mime", "query", "default", "application/x-velmoran-board"}, environment_.Block()),
            "velmoran.desktop");

  ASSERT_TRUE(RemoveDesktopAssociation(environment_.Block()).ok());
  EXPECT_NE(Output({"xdg-mime", "query", "filetype", lower}, environment_.Block()), "application/x-velmoran-board");
  EXPECT_EQ(Output({"xdg-mime", "query", "default", "application/x-velmoran-board"}, environment_.Block()), "");
}

}  // namespace

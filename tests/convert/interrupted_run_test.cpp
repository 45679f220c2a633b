// Tests of runs that are stopped by a signal, and of the files a killed run left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "convert_test_support.h"

namespace {

namespace fs = std::filesystem;

class InterruptedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    fs::create_directories(Path("no-fonts"));
    fs::create_directories(Path("out"));
  }
  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  // Sets a file's times the given number of seconds into the past.
  static void Age(const std::string& path, int seconds) {
    timeval times[2] = {};
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::lutimes(path.c_str(), times), 0) << path;
  }
  QTemporaryDir folder;
};

// SIGINT (Ctrl+C) and SIGTERM stop the batch between files: every file in the folder is
// complete, none is hidden, and the last line says how many were written.
TEST_F(InterruptedRunTest, AStopSignalEndsTheBatchWithCompleteFilesAndSaysHowFarItCame) {
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += std::string(kStartFen) + "\n";
  WriteBytes(Path("many.fen"), lines);
  ASSERT_EQ(RunConverter({"--to", "txt", "--fen", kStartFen, "-o", Path("one.txt")}).status, 0);
  const std::string diagram = ReadBytes(Path("one.txt"));

  for (const int signal : {SIGINT, SIGTERM}) {
    fs::remove_all(Path("out"));
    fs::create_directories(Path("out"));
    QProcess program;
    program.start(
        VELMORAN_CONVERT_PROGRAM,
        {"--font-dir", QString::fromStdString(Path("no-fonts")), "--to", "txt", "-j", "4", "-d",
         QString::fromStdString(Path("out")), QString::fromStdString(Path("many.fen"))});
    ASSERT_TRUE(program.waitForStarted());
    // Wait for the batch to be under way, then stop it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::distance(fs::directory_iterator(Path("out")), fs::directory_iterator()) < 20 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), signal), 0);
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 128 + signal);

    const std::string err = program.readAllStandardError().toStdString();
    // The last line: "velmoran-convert: stopped by SIGxxx after writing N outputs; M were
    // not converted".
    const std::string prefix = std::string("velmoran-convert: stopped by ") +
                               (signal == SIGINT ? "SIGINT" : "SIGTERM") + " after writing ";
    const std::size_t at = err.rfind(prefix);
    ASSERT_NE(at, std::string::npos) << err;
    std::size_t end = 0;
    const long written = std::stol(err.substr(at + prefix.size()), &end);
    const std::string middle = " outputs; ";
    const std::size_t after = at + prefix.size() + end;
    ASSERT_EQ(err.compare(after, middle.size(), middle), 0) << err;
    std::size_t notEnd = 0;
    const long notConverted = std::stol(err.substr(after + middle.size()), &notEnd);
    EXPECT_EQ(err.substr(after + middle.size() + notEnd), " were not converted\n") << err;
    EXPECT_EQ(written + notConverted, 20000);
    long files = 0;
    for (const auto& entry : fs::directory_iterator(Path("out"))) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.rfind(".velmoran-", 0), std::string::npos) << name;
      EXPECT_EQ(ReadBytes(entry.path()), diagram) << name;
      ++files;
    }
    EXPECT_EQ(files, written);
    EXPECT_GE(files, 20);
  }
}

// What a run killed outright left is taken away by the next run into that folder: only
// our temporary names, only regular files of this user with one link, and only once
// they are old enough that no save can still be renaming them.
TEST_F(InterruptedRunTest, TheNextRunRemovesOnlyTheStaleTemporaryFilesOfThisUser) {
  struct Planted {
    const char* name;
    int age;  // seconds
    bool removed;
  };
  const Planted planted[] = {
      {".velmoran-0123456789ab", 3600, true},   // left by a killed replacement
      {".velmoran-Ab12Yz", 120, true},          // the named temporary of other file systems
      {".velmoran-00112233aabb", 5, false},     // a save that may be renaming it right now
      {".velmoran-notes", 3600, false},         // not a name we make
      {".velmoran-0123456789AB", 3600, false},  // nor this
      {"velmoran-0123456789ab", 3600, false},
  };
  for (const Planted& file : planted) {
    WriteBytes(Path("out/") + file.name, "complete bytes of an earlier run");
    Age(Path("out/") + file.name, file.age);
  }
  // A link and a second hard link under a temporary name are somebody's on purpose.
  WriteBytes(Path("kept"), "kept");
  fs::create_symlink(Path("kept"), Path("out/.velmoran-aaaaaaaaaaaa"));
  fs::create_hard_link(Path("kept"), Path("out/.velmoran-bbbbbbbbbbbb"));
  Age(Path("out/.velmoran-aaaaaaaaaaaa"), 3600);
  Age(Path("out/.velmoran-bbbbbbbbbbbb"), 3600);
  bool otherOwner = false;
  if (::geteuid() == 0) {
    WriteBytes(Path("out/.velmoran-cccccccccccc"), "nobody's");
    ASSERT_EQ(::chown(Path("out/.velmoran-cccccccccccc").c_str(), 65534, 65534), 0);
    Age(Path("out/.velmoran-cccccccccccc"), 3600);
    otherOwner = true;
  }

  const ConvertRun run = RunConverter(
      {"--font-dir", Path("no-fonts"), "--to", "txt", "--fen", kStartFen, "-d", Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const Planted& file : planted) {
    EXPECT_EQ(fs::exists(Path("out/") + file.name), !file.removed) << file.name;
  }
  EXPECT_TRUE(fs::is_symlink(Path("out/.velmoran-aaaaaaaaaaaa")));
  EXPECT_TRUE(fs::exists(Path("out/.velmoran-bbbbbbbbbbbb")));
  if (otherOwner) {
    EXPECT_TRUE(fs::exists(Path("out/.velmoran-cccccccccccc")));
  }
  EXPECT_TRUE(fs::exists(Path("out/position.txt")));
}

}  // namespace

// Tests of outputs that are streams: standard output, descriptors the shell opened, pipes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "convert_test_support.h"

namespace {

namespace fs = std::filesystem;

// Quotes a word for the shell.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class StreamOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    fs::create_directories(Path("no-fonts"));
    // The diagram the runs below must deliver, written to a plain file first.
    const ConvertRun run = RunConverter({"--to", "txt", "--fen", kStartFen, "-o", Path("d.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    diagram = ReadBytes(Path("d.txt"));
    ASSERT_FALSE(diagram.empty());
  }
  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  // The converter's command line for a text diagram of the opening position into output.
  std::string Convert(const std::string& output) const {
    return Quoted(VELMORAN_CONVERT_PROGRAM) + " --font-dir " + Quoted(Path("no-fonts")) +
           " --to txt --fen " + Quoted(kStartFen) + " -o " + output;
  }
  // Runs a shell command in the test's folder; answers its exit status.
  int Shell(const std::string& command) const {
    const int status = std::system(("cd " + Quoted(Path("")) + " && { " + command + "; }").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The folder's names other than the fixtures of SetUp.
  std::vector<std::string> StrayNames(const std::vector<std::string>& expected) const {
    std::vector<std::string> stray;
    for (const auto& entry : fs::directory_iterator(Path(""))) {
      const std::string name = entry.path().filename().string();
      if (name == "no-fonts" || name == "d.txt") continue;
      if (std::find(expected.begin(), expected.end(), name) == expected.end())
        stray.push_back(name);
    }
    return stray;
  }

  QTemporaryDir folder;
  std::string diagram;
};

// Whatever the shell opened the stream as, the diagram goes into it at its place: the
// file keeps what was written before and after it, and is never replaced.
TEST_F(StreamOutputTest, AStreamThePathNamesIsWrittenWhereTheShellOpenedIt) {
  struct Case {
    const char* name;
    std::string command;
    std::string expected;
  };
  const std::string convert = Convert("/dev/stdout");
  const std::vector<Case> cases = {
      {"appended to a log", "printf 'log\\n' > out; " + convert + " >> out", "log\n" + diagram},
      {"between other writes", "( echo notes; " + convert + "; echo more ) > out",
       "notes\n" + diagram + "more\n"},
      {"into a pipe", convert + " | cat > out", diagram},
      {"-o -", Convert("-") + " > out", diagram},
      {"a descriptor of its own", "printf 'x\\n' > out; " + Convert("/dev/fd/3") + " 3>>out",
       "x\n" + diagram},
      {"through a link", "ln -s /dev/stdout link; " + Convert("link") + " > out; rm link", diagram},
      {"/dev/stderr", Convert("/dev/stderr") + " 2> out", diagram},
  };
  for (const Case& c : cases) {
    fs::remove(Path("out"));
    EXPECT_EQ(Shell(c.command), 0) << c.name;
    EXPECT_EQ(ReadBytes(Path("out")), c.expected) << c.name;
    EXPECT_EQ(StrayNames({"out"}), std::vector<std::string>{}) << c.name;
  }
}

TEST_F(StreamOutputTest, StandardOutputTakesOneDiagramAndReportsWhatTheSystemSays) {
  ConvertRun run = RunConverter({"--to", "fen", "--fen", kStartFen, "-o", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kStartFen) + " w KQkq - 0 1\n");

  // -v names the output on standard error, beside the diagram.
  run = RunConverter({"--to", "fen", "-v", "--fen", kStartFen, "-o", "-"});
  EXPECT_EQ(run.out, std::string(kStartFen) + " w KQkq - 0 1\n");
  EXPECT_EQ(run.err, "--fen \"" + std::string(kStartFen) + "\" -> -\n");

  // Two positions in one file: refused before anything is written, and no file "-".
  WriteBytes(Path("two.fen"), std::string(kStartFen) + "\n" + kStartFen + "\n");
  for (const std::string output : {"-", "/dev/stdout"}) {
    run = RunConverter({"--to", "fen", Path("two.fen"), "-o", output});
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_EQ(run.out, "") << output;
    EXPECT_EQ(run.err, "velmoran-convert: -o " + output +
                           " takes one output, but there are 2; use -d for a folder\n"
                           "velmoran-convert: nothing was written\n");
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status("-")));

  // A full disk behind standard output is a failure with the system's reason.
  EXPECT_EQ(Shell(Convert("-") + " > /dev/full 2> err"), 1);
  EXPECT_EQ(ReadBytes(Path("err")), "velmoran-convert: --fen \"" + std::string(kStartFen) +
                                        "\": standard output: No space left on device\n");
  EXPECT_EQ(Shell(Convert("/dev/stdout") + " > /dev/full 2> err"), 1);
  EXPECT_EQ(ReadBytes(Path("err")), "velmoran-convert: --fen \"" + std::string(kStartFen) +
                                        "\": /dev/stdout: No space left on device\n");
}

// A pipe or a device named as the output is written as a stream; what cannot be one is
// refused, and nothing is put in its place.
TEST_F(StreamOutputTest, APipeOrDeviceIsWrittenAndASocketRefused) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
  std::string read;
  std::thread reader([&] { read = ReadBytes(Path("pipe")); });
  ConvertRun run = RunConverter({"--to", "txt", "--fen", kStartFen, "-o", Path("pipe")});
  reader.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read, diagram);

  run = RunConverter({"--to", "txt", "--fen", kStartFen, "-o", "/dev/null"});
  EXPECT_EQ(run.status, 0) << run.err;
  struct stat null {};
  ASSERT_EQ(::stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode));

  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = Path("socket");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  run = RunConverter({"--to", "txt", "--fen", kStartFen, "-o", socketPath});
  ::close(listening);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velmoran-convert: --fen \"" + std::string(kStartFen) + "\": " + socketPath +
                         ": Not a regular file\n");
  EXPECT_EQ(StrayNames({"pipe", "socket"}), std::vector<std::string>{});
}

}  // namespace

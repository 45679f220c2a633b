// Tests of the worker processes that write worksheets: what a worker's failure, an
// output that cannot be written and a stop come to.
#include "convert/worksheet_processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "convert_program.h"
#include "convert_test_support.h"
#include "platform/file_io.h"

namespace {

namespace fs = std::filesystem;

class WorksheetProcessesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  // Every file of a folder by name, with its bytes, the PDFs' creation time left out.
  static std::map<std::string, std::string> Files(const std::string& folderPath) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folderPath))
      files[entry.path().filename().string()] =
          WithoutCreationTime(ReadBytes(entry.path().string()));
    return files;
  }
  // Sheets of a few positions each, sheet1.fen, sheet2.fen, ...
  std::vector<std::string> WriteSheets(int count, int positions) const {
    const std::string lines[] = {std::string(kStartFen) + " w", std::string(kEveryPieceFen) + " b",
                                 "8/8/3k4/8/8/3K4/8/8 w ; bm Kc3"};
    std::vector<std::string> inputs;
    for (int i = 1; i <= count; ++i) {
      std::string text;
      for (int p = 0; p < positions; ++p) text += lines[(i + p) % 3] + "\n";
      inputs.push_back(Path("sheet" + std::to_string(i) + ".fen"));
      WriteBytes(inputs.back(), text);
    }
    return inputs;
  }
  QTemporaryDir folder;
};

// The processes a process has started and not yet waited for: those whose parent it is.
std::set<pid_t> ChildrenOf(pid_t pid) {
  std::set<pid_t> children;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream file(entry.path() / "stat");
    const std::string stat((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // "pid (name) state ppid ...", where the name may hold spaces and parentheses.
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) continue;
    std::istringstream fields(stat.substr(end + 1));
    char state = 0;
    pid_t parent = 0;
    if (fields >> state >> parent && parent == pid) children.insert(std::stoi(name));
  }
  return children;
}

// A worker that dies fails the order it held, and the other workers write the rest;
// once none is left the caller is told to write them itself. Everything an order and
// its answer carry arrives, and the file written and not yet named in a worker is named
// by the parent. Run in a process of its own, so that it forks from one thread.
void WorkersThatDieAndWorkersThatWrite(const std::string& folder) {
  const auto fail = [](const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::_Exit(1);
  };
  WorksheetProcesses processes;
  processes.Start(3);
  if (processes.IsWorker()) {
    processes.Serve([](const SheetOrder& order) {
      if (order.inputPath == "die") ::raise(SIGKILL);
      SheetResult result;
      std::string text = order.inputPath + " " + std::to_string(order.inputIndex) + " " +
                         std::to_string(order.positions) + " " + std::to_string(order.diagrams) +
                         " " + std::to_string(order.cellColumns) + "x" +
                         std::to_string(order.cellRows) + " " + order.fontPath;
      for (const std::string& answer : order.answers) text += " [" + answer + "]";
      const Status written =
          WriteWholeFileLater(order.outputPath, text, result.pending, result.unsyncedFolder);
      if (!written.ok()) result.error = written.message();
      return result;
    });
  }
  if (processes.Count() != 3) fail("workers started: " + std::to_string(processes.Count()));
  const auto order = [&](const std::string& input, int number) {
    SheetOrder sheet{folder + "/" + std::to_string(number) + ".txt",
                     input,
                     static_cast<std::size_t>(number),
                     40,
                     24,
                     10,
                     11,
                     "/fonts/MERIFONT.TTF",
                     {"bm Qg6", "", std::string(70000, 'x')}};
    return sheet;
  };
  // Many orders from several threads at once, as the batch's threads give them.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 6; ++i) {
        const int number = t * 6 + i;
        std::optional<SheetResult> result = processes.Write(order("input", number));
        std::string unsynced;
        if (!result || !result->error.empty() || !result->pending.Waiting() ||
            !FinishPendingFile(result->pending, unsynced).ok())
          ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  if (wrong != 0) fail(std::to_string(wrong) + " orders went wrong");
  const std::string expected =
      "input 5 40 24 10x11 /fonts/MERIFONT.TTF [bm Qg6] [] [" + std::string(70000, 'x') + "]";
  if (ReadBytes(folder + "/5.txt") != expected)
    fail("5.txt holds " + ReadBytes(folder + "/5.txt").substr(0, 80));

  for (int dying = 0; dying < 3; ++dying) {
    std::optional<SheetResult> died = processes.Write(order("die", 100 + dying));
    const std::string said =
        "the worker process writing it ended before it was written: killed by signal 9 (Killed)";
    if (!died || died->error != said)
      fail("a dying worker gave: " + (died ? died->error : "nothing"));
    if (dying < 2) {
      std::optional<SheetResult> after = processes.Write(order("input", 200 + dying));
      std::string unsynced;
      if (!after || !after->error.empty() || !FinishPendingFile(after->pending, unsynced).ok())
        fail("the workers left did not write");
    }
  }
  if (processes.Write(order("input", 300))) fail("an order was taken with no worker left");
  if (!ChildrenOf(::getpid()).empty()) fail("a worker was left unwaited for");
  std::_Exit(0);
}

TEST_F(WorksheetProcessesTest, AWorkerThatDiesFailsItsSheetAndTheOthersWriteTheRest) {
  // Forked from this thread alone, as the program forks its workers.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(WorkersThatDieAndWorkersThatWrite(folder.path().toStdString()),
              ::testing::ExitedWithCode(0), "");
  for (const int number : {0, 23, 200, 201})
    EXPECT_TRUE(fs::exists(Path(std::to_string(number) + ".txt"))) << number;
  for (const int number : {100, 101, 102, 300})
    EXPECT_FALSE(fs::exists(Path(std::to_string(number) + ".txt"))) << number;
}

// An output that cannot be written, a folder in its place or a file marked read-only, is
// named where one process names it, with the same status, and the others are written.
TEST_F(WorksheetProcessesTest, AnOutputThatCannotBeWrittenIsReportedInItsPlace) {
  REQUIRE_TEST_FONTS(fonts);
  const std::vector<std::string> inputs = WriteSheets(9, 4);
  std::map<std::string, ConvertRun> runs;
  for (const std::string jobs : {"-j1", "-j4"}) {
    const std::string out = Path("out" + jobs);
    fs::create_directories(out + "/sheet3.pdf");
    WriteBytes(out + "/sheet7.pdf", "kept");
    fs::permissions(out + "/sheet7.pdf", fs::perms::owner_read | fs::perms::group_read);
    std::vector<std::string> arguments = {"--font-dir", fonts, "--font", "Chess Merida", "--to",
                                          "pdf",        "-v",  jobs,     "-d",           out};
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    ConvertRun run = RunConvertProgram(arguments);
    for (std::string* text : {&run.out, &run.err}) {
      for (std::size_t at = text->find(out); at != std::string::npos; at = text->find(out, at))
        text->replace(at, out.size(), "OUT");
    }
    runs[jobs] = run;
    EXPECT_EQ(ReadBytes(out + "/sheet7.pdf"), "kept") << jobs;
  }
  const ConvertRun& one = runs["-j1"];
  EXPECT_EQ(one.status, 1);
  const std::size_t folderAt = one.err.find(": OUT/sheet3.pdf: Is a directory\n");
  const std::size_t readOnlyAt =
      one.err.find(": OUT/sheet7.pdf: " + std::string(kFileAccessDenied) + "\n");
  EXPECT_NE(folderAt, std::string::npos) << one.err;
  EXPECT_NE(readOnlyAt, std::string::npos) << one.err;
  EXPECT_LT(folderAt, readOnlyAt);
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 7) << one.out;
  EXPECT_EQ(runs["-j4"].status, one.status);
  EXPECT_EQ(runs["-j4"].out, one.out);
  EXPECT_EQ(runs["-j4"].err, one.err);
  EXPECT_EQ(Files(Path("out-j4")), Files(Path("out-j1")));
}

// SIGINT to the program and its workers, as Ctrl+C sends it to them all, and SIGTERM to
// the program alone stop the run between worksheets: the workers finish the sheets they
// are writing, every file in the folder is whole and named, the last line says how far
// the run came, and no worker is left behind.
TEST_F(WorksheetProcessesTest, AStopLeavesWholeWorksheetsOnlyAndNoWorkerBehind) {
  REQUIRE_TEST_FONTS(fonts);
  constexpr int kSheets = 400;
  const std::vector<std::string> inputs = WriteSheets(kSheets, 2);
  const auto arguments = [&](const std::string& jobs, const std::string& out) {
    std::vector<std::string> list = {"--font-dir", fonts, "--font", "Chess Merida", "--to", "pdf",
                                     jobs,         "-d",  out};
    list.insert(list.end(), inputs.begin(), inputs.end());
    return list;
  };
  const ConvertRun reference = RunConvertProgram(arguments("-j1", Path("whole")));
  ASSERT_EQ(reference.status, 0) << reference.err;
  const std::map<std::string, std::string> whole = Files(Path("whole"));
  ASSERT_EQ(whole.size(), static_cast<std::size_t>(kSheets));

  for (const int signal : {SIGINT, SIGTERM}) {
    const std::string out = Path(signal == SIGINT ? "int" : "term");
    fs::create_directories(out);
    QStringList list;
    for (const std::string& argument : arguments("-j3", out))
      list << QString::fromStdString(argument);
    QProcess program;
    program.setProcessEnvironment(ProgramEnvironment());
    program.start(VELMORAN_CONVERT_PROGRAM, list);
    ASSERT_TRUE(program.waitForStarted());
    const pid_t pid = static_cast<pid_t>(program.processId());
    // Once the workers are there and the first files are named, stop the run.
    std::set<pid_t> workers;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline &&
           (workers.size() < 3 || fs::is_empty(out))) {
      const std::set<pid_t> now = ChildrenOf(pid);
      workers.insert(now.begin(), now.end());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(workers.size(), 3u);
    ASSERT_FALSE(fs::is_empty(out));
    ASSERT_EQ(::kill(pid, signal), 0);
    if (signal == SIGINT) {
      for (const pid_t worker : workers) ::kill(worker, signal);
    }
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 128 + signal);
    for (const pid_t worker : workers) {
      EXPECT_FALSE(fs::exists("/proc/" + std::to_string(worker))) << "worker " << worker;
    }

    const std::string err = program.readAllStandardError().toStdString();
    const std::string last = err.substr(err.rfind('\n', err.size() - 2) + 1);
    long written = -1;
    long notConverted = -1;
    char name[16] = {};
    ASSERT_EQ(std::sscanf(last.c_str(),
                          "velmoran-convert: stopped by %15s after writing %ld outputs; %ld were "
                          "not converted\n",
                          name, &written, &notConverted),
              3)
        << last;
    EXPECT_EQ(std::string(name), signal == SIGINT ? "SIGINT" : "SIGTERM");
    EXPECT_GT(notConverted, 0);
    EXPECT_EQ(written + notConverted, kSheets);
    const std::map<std::string, std::string> files = Files(out);
    EXPECT_EQ(static_cast<long>(files.size()), written);
    for (const auto& [file, bytes] : files) {
      ASSERT_TRUE(whole.count(file)) << file;  // no hidden temporary name among them
      EXPECT_EQ(bytes, whole.at(file)) << file;
    }
  }
}

}  // namespace

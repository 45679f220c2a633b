// Tests of long batches: threads, the window of positions in flight, and the names
// checked before anything is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "convert_test_support.h"

namespace {

namespace fs = std::filesystem;

class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    fs::create_directories(Path("no-fonts"));
  }
  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  ConvertRun Run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--font-dir", Path("no-fonts")});
    return RunConverter(arguments);
  }
  // Every file of a folder by name, with its bytes.
  static std::map<std::string, std::string> Files(const std::string& folderPath) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folderPath))
      files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    return files;
  }
  QTemporaryDir folder;
};

// Random positions, one a line, with a line that is no position, a blank line and a
// line of a remark alone here and there.
std::string RandomPositions(int count) {
  std::mt19937 random(29);
  const std::string pieces = "KQRBNPkqrbnp";
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i % 397 == 5) text += "8/8/3x4/8/8/8/8/8\n";
    if (i % 211 == 3) text += "\n; a remark\n";
    for (int rank = 0; rank < 8; ++rank) {
      int empty = 0;
      for (int file = 0; file < 8; ++file) {
        if (random() % 10 < 3) {
          if (empty > 0) text += std::to_string(empty);
          empty = 0;
          text += pieces[random() % pieces.size()];
        } else {
          ++empty;
        }
      }
      if (empty > 0) text += std::to_string(empty);
      if (rank < 7) text += '/';
    }
    text += i % 3 == 0 ? " b\n" : " w\n";
  }
  return text;
}

// Far more positions than the threads hold at once: each thread count writes the same
// files, byte for byte, prints the same names in the same order and fails the same
// lines with the same messages, among the warnings the random positions draw.
TEST_F(BatchTest, AThousandsOfPositionsBatchIsTheSameOnEveryNumberOfThreads) {
  REQUIRE_TEST_FONTS(fonts);
  WriteBytes(Path("many.fen"), RandomPositions(2000));
  struct Case {
    const char* format;
    const char* font;  // one whose glyphs keep to their cells, one whose glyphs do not
    const char* square;
  };
  for (const Case& c : {Case{"svg", "Chess Merida", "32"}, Case{"png", "Chess Lucena", "8"},
                        Case{"png", "Chess Merida", "8"}}) {
    const std::string name = std::string(c.format) + " " + c.font;
    std::map<std::string, ConvertRun> runs;
    std::map<std::string, std::map<std::string, std::string>> files;
    for (const std::string jobs : {"-j1", "--jobs=7"}) {
      const std::string out = Path("out" + jobs);
      fs::remove_all(out);
      std::vector<std::string> arguments = {"--font-dir", fonts, "--font", c.font, "--square",
                                            c.square, "--to", c.format, "-v", "-d", out,
                                            jobs, Path("many.fen")};
      ConvertRun run = RunConverter(arguments);
      for (std::size_t at = run.out.find(out); at != std::string::npos; at = run.out.find(out, at))
        run.out.replace(at, out.size(), "OUT");
      runs[jobs] = run;
      files[jobs] = Files(out);
    }
    const ConvertRun& one = runs["-j1"];
    EXPECT_EQ(one.status, 1) << name;
    std::size_t failures = 0;
    for (std::size_t at = one.err.find("is not a piece letter"); at != std::string::npos;
         at = one.err.find("is not a piece letter", at + 1))
      ++failures;
    EXPECT_EQ(failures, 6u) << name;
    EXPECT_NE(one.err.find(":8: Rank 6: 'x' is not a piece letter"), std::string::npos) << one.err;
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 2000) << name;
    EXPECT_EQ(files["-j1"].size(), 2000u) << name;
    const ConvertRun& seven = runs["--jobs=7"];
    EXPECT_EQ(seven.status, one.status) << name;
    EXPECT_EQ(seven.out, one.out) << name;
    EXPECT_EQ(seven.err, one.err) << name;
    EXPECT_TRUE(files["--jobs=7"] == files["-j1"]) << name;
  }
}

// A PDF file with its creation time taken out, the one field that may differ between
// two runs of the same command.
std::string WithoutCreationTime(std::string pdf) {
  const std::size_t at = pdf.find("/CreationDate (");
  if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) - at);
  return pdf;
}

// Worksheets of many files are written on every thread too, each the same document as
// one thread writes, and the one that cannot be written is named in its place.
TEST_F(BatchTest, WorksheetsOnSeveralThreadsAreTheWorksheetsOfOneThread) {
  REQUIRE_TEST_FONTS(fonts);
  const std::string positions = RandomPositions(200);
  std::vector<std::string> inputs;
  std::size_t from = 0;
  for (int i = 0; i < 12; ++i) {
    std::size_t to = from;
    for (int line = 0; line < 16 && to != std::string::npos; ++line) to = positions.find('\n', to) + 1;
    inputs.push_back(Path("sheet" + std::to_string(i) + ".fen"));
    WriteBytes(inputs.back(), positions.substr(from, to - from));
    from = to;
  }
  std::map<std::string, ConvertRun> runs;
  for (const std::string jobs : {"-j1", "-j6"}) {
    std::vector<std::string> arguments = {"--font-dir", fonts, "--font", "Chess Merida", "--to",
                                          "pdf", "-v", jobs, "-d", Path("pdf" + jobs)};
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    runs[jobs] = RunConverter(arguments);
  }
  EXPECT_EQ(runs["-j1"].status, 1);  // one file holds a line that is no position
  EXPECT_NE(runs["-j1"].err.find("no worksheet is written"), std::string::npos);
  EXPECT_EQ(runs["-j6"].status, runs["-j1"].status);
  EXPECT_EQ(runs["-j6"].err, runs["-j1"].err);
  const std::map<std::string, std::string> one = Files(Path("pdf-j1"));
  const std::map<std::string, std::string> six = Files(Path("pdf-j6"));
  EXPECT_EQ(one.size(), 11u);
  ASSERT_EQ(six.size(), one.size());
  for (const auto& [name, bytes] : one) {
    ASSERT_TRUE(six.count(name)) << name;
    EXPECT_EQ(WithoutCreationTime(six.at(name)), WithoutCreationTime(bytes)) << name;
  }
}

// Every run of the program writes the same worksheets byte for byte but for their creation
// time, on one thread or many; with a title and captions in two faces each embeds four fonts.
TEST_F(BatchTest, EveryRunWritesTheSameWorksheets) {
  REQUIRE_TEST_FONTS(fonts);
  WriteBytes(Path("a.fen"), "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1 ; White to play\n"
                            "8/8/8/4k3/8/8/4P3/4K3 b - - 0 1 ; \xE7\x99\xBD\xE6\x96\xB9\n");
  WriteBytes(Path("b.fen"), "8/8/8/4k3/8/8/4P3/4K3 b - - 0 1 ; \xE7\x99\xBD wins\n");
  const auto run = [&](const std::string& folderName, const char* jobs) {
    QProcess program;
    program.start(VELMORAN_CONVERT_PROGRAM,
                  {"--font-dir", QString::fromStdString(fonts), "--font", "Chess Merida", jobs,
                   "--title", "Endings", "--to", "pdf", "-d", QString::fromStdString(Path(folderName)),
                   QString::fromStdString(Path("a.fen")), QString::fromStdString(Path("b.fen"))});
    program.waitForFinished(60000);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    std::map<std::string, std::string> sheets = Files(Path(folderName));
    for (auto& [name, bytes] : sheets) bytes = WithoutCreationTime(bytes);
    return sheets;
  };
  const std::map<std::string, std::string> first = run("first", "-j1");
  ASSERT_EQ(first.size(), 2u);
  for (int i = 0; i < 4; ++i) {
    const std::string folderName = "run" + std::to_string(i);
    EXPECT_EQ(run(folderName, i % 2 == 0 ? "-j1" : "-j2"), first) << folderName;
  }
}

// An output that is an input, by any spelling or link, or the output of an earlier
// position is refused before anything is written, each clash named, on any number of
// threads.
TEST_F(BatchTest, ClashingOutputsAreEachNamedAndNothingIsWritten) {
  const std::string position = std::string(kStartFen) + "\n";
  WriteBytes(Path("games.fen"), position + position + position);
  WriteBytes(Path("games-2.fen"), position);
  fs::create_directories(Path("sub"));
  fs::create_symlink(Path("games-2.fen"), Path("link.fen"));
  fs::create_hard_link(Path("games-2.fen"), Path("hard.fen"));
  const std::string input = Path("games-2.fen");
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> messages;
  };
  const std::string again = "; choose another with -o or -d";
  const std::vector<Row> rows = {
      {"the input itself", {"-o", Path("sub/../games-2.fen"), input},
       {input + ":1: the output " + Path("sub/../games-2.fen") + " would replace the input " +
        input + again}},
      {"a link to the input", {"-o", Path("link.fen"), input},
       {input + ":1: the output " + Path("link.fen") + " would replace the input " + input + again}},
      {"a hard link of the input", {"-o", Path("hard.fen"), input},
       {input + ":1: the output " + Path("hard.fen") + " would replace the input " + input + again}},
      {"a numbered output and a file of that name",
       {"--to", "brd", Path("games.fen"), input},
       {input + ":1: the output " + Path("games-2.brd") + " is also the output of " +
        Path("games.fen") + ":2" + again}},
      {"the same input twice, after a file of one of its names",
       {"--to", "txt", "-d", Path("out"), input, Path("games.fen"), Path("games.fen")},
       {Path("games.fen") + ":2: the output " + Path("out/games-2.txt") +
            " is also the output of " + input + ":1" + again,
        Path("games.fen") + ":1: the output " + Path("out/games-1.txt") +
            " is also the output of " + Path("games.fen") + ":1" + again,
        Path("games.fen") + ":2: the output " + Path("out/games-2.txt") +
            " is also the output of " + Path("games.fen") + ":2" + again,
        Path("games.fen") + ":2: the output " + Path("out/games-2.txt") +
            " is also the output of " + input + ":1" + again,
        Path("games.fen") + ":3: the output " + Path("out/games-3.txt") +
            " is also the output of " + Path("games.fen") + ":3" + again}},
  };
  for (const Row& row : rows) {
    for (const char* jobs : {"-j1", "-j6"}) {
      std::vector<std::string> arguments = row.arguments;
      arguments.insert(arguments.begin(), jobs);
      const ConvertRun run = Run(arguments);
      std::string expected;
      for (const std::string& message : row.messages)
        expected += "velmoran-convert: " + message + "\n";
      expected += "velmoran-convert: nothing was written\n";
      EXPECT_EQ(run.status, 1) << row.name << jobs;
      EXPECT_EQ(run.err, expected) << row.name << jobs;
      EXPECT_EQ(ReadBytes(input), position) << row.name;
      EXPECT_FALSE(fs::exists(Path("games-2.brd"))) << row.name;
      EXPECT_FALSE(fs::exists(Path("out"))) << row.name;
    }
  }
}

// Text, FEN, board files and the editor's pages are written without the toolkit, under a
// platform that cannot start (pictures are too: toolkit_free_drawing_test).
TEST_F(BatchTest, OutputsThatDrawNothingStartNoToolkit) {
  WriteBytes(Path("start.fen"), std::string(kStartFen) + "\n");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "no-such-platform");
  const auto run = [&](const QStringList& arguments) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(VELMORAN_CONVERT_PROGRAM,
                  QStringList{"--font-dir", QString::fromStdString(Path("no-fonts"))} + arguments);
    program.waitForFinished(60000);
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  };
  for (const char* format : {"txt", "fen", "brd", "htm"}) {
    EXPECT_EQ(run({"--font", "Chess Merida", "--to", format, "-d",
                   QString::fromStdString(Path(format)), QString::fromStdString(Path("start.fen"))}),
              0)
        << format;
  }
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_EQ(run({"--list-fonts"}), 1);  // no font in the folder, and said so
}

}  // namespace

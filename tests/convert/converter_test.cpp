// Tests of the converter's conversions and its failures.
#include "convert/converter.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/fen.h"
#include "convert_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string FilesFixture(const std::string& name) {
  return std::string(VELMORAN_FIXTURES) + "/files/" + name;
}

// Each test works in a folder of its own with no chess font in it, so that only the
// fonts a test names take part.
class ConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    fs::create_directories(NoFonts());
  }
  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  std::string NoFonts() const { return Path("no-fonts"); }

  ConvertRun Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--font-dir", NoFonts()});
    return RunConverter(arguments);
  }

  QTemporaryDir folder;
};

TEST_F(ConverterTest, WritesThePageExactlyAsTheEditorDoes) {
  const ConvertRun run =
      Run({"--fen", kStartFen, "--font", "Chess Merida", "--to", "htm", "-o", Path("start.htm")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(Path("start.htm")), ReadBytes(FilesFixture("starting_position.htm")));
}

TEST_F(ConverterTest, ReframesABoardFileAsTheEditorOpensIt) {
  // Saved with single lines and the font's coordinates: framed the same way, the file
  // comes back byte for byte; the font it names is kept although it is not installed.
  ConvertRun run = Run({"--single-lines", "--coordinates", "font", "-o", Path("same.brd"),
                        FilesFixture("motif.brd")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(Path("same.brd")), ReadBytes(FilesFixture("motif.brd")));

  run = Run({"-o", Path("page.htm"), FilesFixture("double_coords.brd")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = ReadBytes(Path("page.htm"));
  EXPECT_NE(page.find("<FONT FACE=\"Chess Merida\" COLOR=#000000 SIZE=7>\r\n"), std::string::npos);
  // Double lines and a plain left edge: the file's coordinate glyphs are gone.
  EXPECT_NE(page.find("$tMvWlVmT%<BR>\r\n$OoOo+oOo%<BR>\r\n"), std::string::npos);
  EXPECT_NE(page.find("/(((((((()<BR>\r\n"), std::string::npos);
}

// With no chess font installed the page names the face the board file gives, as text.
TEST_F(ConverterTest, APageNamesABoardFilesFaceAsText) {
  std::string board = ReadBytes(FilesFixture("motif.brd"));
  board.replace(0, board.find("\r\n"), "<b\"onload=x()>");
  WriteBytes(Path("marked.brd"), board);
  const ConvertRun run = Run({"-o", Path("page.htm"), Path("marked.brd")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = ReadBytes(Path("page.htm"));
  EXPECT_NE(page.find("<FONT FACE=\"&lt;b&quot;onload=x()&gt;\" COLOR="), std::string::npos) << page;
}

TEST_F(ConverterTest, ReadsTheFenOfABoardFile) {
  const ConvertRun run = Run({"--to", "fen", "-d", Path("out"), FilesFixture("double_coords.brd")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(Path("out/double_coords.fen")),
            "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1\n");
}

// The warnings every run with the lopsided position of every piece gives for it.
std::string EveryPieceWarnings(const std::string& label) {
  std::string lines;
  for (const char* warning : {"White has 2 kings, on a7 and a8",
                              "White pawn on f8: no pawn stands on rank 1 or 8",
                              "Black has 2 kings, on g7 and g8"})
    lines += "velmoran-convert: " + label + ": warning: " + warning + "\n";
  return lines;
}

TEST_F(ConverterTest, RoundTripsFenThroughBoardFiles) {
  // A board file keeps the squares only: the rest is what the placement shows.
  const std::pair<std::string, std::string> rows[] = {
      {kStartFen, std::string(kStartFen) + " w KQkq - 0 1"},
      {kEveryPieceFen, std::string(kEveryPieceFen) + " w - - 0 1"},
      {"8/8/8/8/8/8/8/8", "8/8/8/8/8/8/8/8 w - - 0 1"},
      {"r3k2r/8/8/8/8/8/8/R3K1R1 b q - 7 30", "r3k2r/8/8/8/8/8/8/R3K1R1 w Qkq - 0 1"},
  };
  for (const auto& [fen, record] : rows) {
    ConvertRun run = Run({"--fen", fen, "--font", "Chess Leipzig", "-o", Path("board.brd")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(Path("board.brd")).substr(0, 15), "Chess Leipzig\r\n");
    run = Run({"-o", Path("board.fen"), Path("board.brd")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(Path("board.fen")), record + "\n");
  }
}

TEST_F(ConverterTest, GivesEachPositionOfAFenFileItsOwnNumberedOutput) {
  WriteBytes(Path("games.fen"), std::string(kStartFen) + " w KQkq - 0 1\r\n\r\n" + kEveryPieceFen +
                                    "\n[FEN \"8/8/8/8/8/8/8/4K2k\"]\n");
  WriteBytes(Path("one.fen"), std::string("\n  ") + kEveryPieceFen + "  \n\n");
  const ConvertRun run =
      Run({"--to", "fen", "-v", "-d", Path("out"), Path("games.fen"), Path("one.fen")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(Path("out/games-1.fen")), std::string(kStartFen) + " w KQkq - 0 1\n");
  EXPECT_FALSE(Exists(Path("out/games-2.fen")));
  EXPECT_EQ(ReadBytes(Path("out/games-3.fen")), std::string(kEveryPieceFen) + " w - - 0 1\n");
  EXPECT_EQ(ReadBytes(Path("out/games-4.fen")), "8/8/8/8/8/8/8/4K2k w - - 0 1\n");
  EXPECT_EQ(ReadBytes(Path("out/one.fen")),
            std::string(kEveryPieceFen) + " w - - 0 1\n");  // one position: no number
  EXPECT_NE(run.out.find(Path("games.fen") + ":3 -> " + Path("out/games-3.fen")),
            std::string::npos);
}

// An overlong line is refused with its number, the other lines converted; a byte-order
// mark does not spoil the first line.
TEST_F(ConverterTest, RefusesAnOverlongFenLineAndConvertsTheOthers) {
  WriteBytes(Path("games.fen"), "\xEF\xBB\xBF" + std::string(kStartFen) + "\n" +
                                    std::string(64 * 1024, ' ') + "w - - 0 1\n" + kEveryPieceFen + "\n");
  const ConvertRun run = Run({"--to", "fen", "-d", Path("out"), Path("games.fen")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velmoran-convert: " + Path("games.fen") +
                         ":2: line 2 is longer than 4096 bytes\n" +
                         EveryPieceWarnings(Path("games.fen") + ":3"));
  EXPECT_EQ(ReadBytes(Path("out/games-1.fen")), std::string(kStartFen) + " w KQkq - 0 1\n");
  EXPECT_FALSE(Exists(Path("out/games-2.fen")));
  EXPECT_EQ(ReadBytes(Path("out/games-3.fen")), std::string(kEveryPieceFen) + " w - - 0 1\n");
}

TEST_F(ConverterTest, NumbersThePositionsGivenOnTheCommandLine) {
  const ConvertRun run = Run({"--to", "brd", "--font", "Chess Merida", "-d", Path("out"), "--fen",
                              kStartFen, "--fen", kEveryPieceFen});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Exists(Path("out/position-1.brd")));
  EXPECT_TRUE(Exists(Path("out/position-2.brd")));
}

// The real program, as a user runs it: one bad input among good ones.
TEST_F(ConverterTest, ReportsEveryFailingInputAndConvertsTheOthers) {
  WriteBytes(Path("games.fen"),
             std::string(kStartFen) + "\n8/8/3x4/8/8/8/8/8\n" + kEveryPieceFen + "\n");
  WriteBytes(Path("short.brd"), "Chess Merida\r\n!\"\"\"\"\"\"\"\"#\r\n");
  WriteBytes(Path("notes.txt"), "not a position\n");
  fs::copy_file(FilesFixture("double_coords.brd"), Path("good.brd"));
  fs::create_directories(Path("folder.brd"));

  QProcess program;
  QStringList arguments = {
      "--font-dir", QString::fromStdString(NoFonts()), "--font", "Chess Merida", "--to", "htm"};
  for (const char* name :
       {"games.fen", "missing.brd", "short.brd", "notes.txt", "good.brd", "folder.brd"}) {
    arguments << QString::fromStdString(Path(name));
  }
  program.start(VELMORAN_CONVERT_PROGRAM, arguments);
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const std::string err = program.readAllStandardError().toStdString();
  const std::string expected =
      "velmoran-convert: " + Path("games.fen") + ":2: Rank 6: 'x' is not a piece letter\n" +
      EveryPieceWarnings(Path("games.fen") + ":3") + "velmoran-convert: " + Path("missing.brd") + ": No such file or directory\n" +
      "velmoran-convert: " + Path("short.brd") +
      ": not a board file: it has 1 board lines where a board has 10 (List index out of bounds)\n" +
      "velmoran-convert: " + Path("notes.txt") +
      ": not an input this program reads (a .fen, .brd, .pgn or .epd file)\n" +
      "velmoran-convert: " + Path("folder.brd") + ": Is a directory\n";
  EXPECT_EQ(err, expected);
  EXPECT_TRUE(Exists(Path("games-1.htm")));
  EXPECT_FALSE(Exists(Path("games-2.htm")));
  EXPECT_TRUE(Exists(Path("games-3.htm")));
  EXPECT_TRUE(Exists(Path("good.htm")));
  EXPECT_FALSE(Exists(Path("short.htm")));
}

// Threads change nothing a user sees: the same files, byte for byte, and the same
// messages in the same order, a failing line and a second input included.
TEST_F(ConverterTest, ABatchOnSeveralThreadsWritesWhatOneThreadWrites) {
  REQUIRE_TEST_FONTS(fonts);
  std::string many;
  for (int i = 0; i < 24; ++i) {
    many += i == 7 ? std::string("8/8/3x4/8/8/8/8/8\n")
                   : std::string(kEveryPieceFen).replace(0, 1, i % 2 ? "K" : "Q") + "\n";
  }
  WriteBytes(Path("games.fen"), many);
  WriteBytes(Path("start.fen"), std::string(kStartFen) + "\n" + kStartFen + "\n");
  for (const char* format : {"png", "svg", "htm"}) {
    std::map<std::string, ConvertRun> runs;
    for (const std::string jobs : {"1", "6"}) {
      const std::string out = Path(std::string(format) + "-j" + jobs);
      runs[jobs] = RunConverter({"--font-dir", fonts, "--font", "Chess Lucena", "--to", format,
                                 "-v", "-j", jobs, "-d", out, Path("games.fen"),
                                 Path("start.fen")});
      EXPECT_EQ(runs[jobs].status, 1) << format;
    }
    // The same lines, but for the folder's name.
    std::string out = runs["1"].out;
    const std::string one = std::string(format) + "-j1/";
    for (std::size_t at = out.find(one); at != std::string::npos; at = out.find(one, at))
      out.replace(at, one.size(), std::string(format) + "-j6/");
    EXPECT_EQ(runs["6"].out, out) << format;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 25) << format;
    EXPECT_EQ(runs["6"].err, runs["1"].err) << format;
    EXPECT_NE(runs["1"].err.find("games.fen:8: Rank 6: 'x' is not a piece letter"),
              std::string::npos);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Path(std::string(format) + "-j1"))) {
      const std::string name = entry.path().filename().string();
      names.insert(name);
      EXPECT_EQ(ReadBytes(Path(std::string(format) + "-j6/" + name)), ReadBytes(entry.path()))
          << name;
    }
    EXPECT_EQ(names.size(), 25u) << format;  // 24 lines, one failing, and two more
  }
}

TEST_F(ConverterTest, NamesTheSquareABoardFileCannotGiveAsFen) {
  std::string board = ReadBytes(FilesFixture("motif.brd"));
  board[board.find("RnBqKbNr") + 4] = 'x';  // E1
  WriteBytes(Path("odd.brd"), board);
  const ConvertRun run = Run({"--to", "fen", Path("odd.brd")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velmoran-convert: " + Path("odd.brd") +
                         ": E1 holds a character that is no piece glyph\n");
  EXPECT_FALSE(Exists(Path("odd.fen")));
}

TEST_F(ConverterTest, ReportsOutputsThatCannotBeWritten) {
  WriteBytes(Path("file"), "a regular file");
  ConvertRun run = Run({"--fen", kStartFen, "-o", Path("file/start.fen")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velmoran-convert: --fen \"" + std::string(kStartFen) +
                         "\": " + Path("file/start.fen") + ": Not a directory\n");

  // A board file converted to a board file in its own folder would replace itself.
  fs::copy_file(FilesFixture("double_coords.brd"), Path("own.brd"));
  run = Run({"--to", "brd", "--single-lines", Path("own.brd")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("would replace the input"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(Path("own.brd")), ReadBytes(FilesFixture("double_coords.brd")));
}

TEST_F(ConverterTest, RefusesARunWhoseOutputWouldReplaceAnInputOrAnotherOutput) {
  fs::create_directories(Path("a"));
  fs::create_directories(Path("b"));
  WriteBytes(Path("a/x.fen"), std::string(kStartFen) + "\n");
  fs::copy_file(FilesFixture("double_coords.brd"), Path("b/x.brd"));
  fs::copy_file(FilesFixture("double_coords.brd"), Path("x.brd"));
  fs::create_hard_link(Path("x.brd"), Path("linked.htm"));
  const std::string board = ReadBytes(Path("x.brd"));
  const std::string prefix = "velmoran-convert: ";
  const std::string advice = "; choose another with -o or -d\n";
  struct Row {
    const char* label;
    std::vector<std::string> arguments;
    std::string err;
  };
  const Row rows[] = {
      {"a FEN file's output is the board file given after it",
       {"--to", "brd", "--font", "Chess Merida", "-d", Path(""), Path("a/x.fen"), Path("x.brd")},
       prefix + Path("a/x.fen") + ":1: the output " + Path("x.brd") +
           " would replace the input " + Path("x.brd") + advice + prefix + Path("x.brd") +
           ": the output " + Path("x.brd") + " would replace the input " + Path("x.brd") +
           advice + prefix + Path("x.brd") + ": the output " + Path("x.brd") +
           " is also the output of " + Path("a/x.fen") + ":1" + advice},
      {"two inputs of one stem into one folder",
       {"--to", "htm", "--font", "Chess Merida", "-d", Path("out"), Path("a/x.fen"),
        Path("b/x.brd")},
       prefix + Path("b/x.brd") + ": the output " + Path("out/x.htm") +
           " is also the output of " + Path("a/x.fen") + ":1" + advice},
      {"an output that is a second name of the input",
       {"--to", "htm", "--font", "Chess Merida", "-o", Path("linked.htm"), Path("x.brd")},
       prefix + Path("x.brd") + ": the output " + Path("linked.htm") +
           " would replace the input " + Path("x.brd") + advice},
      {"an output spelt another way",
       {"--to", "brd", "--font", "Chess Merida", "-o", Path("a/../x.brd"), Path("x.brd")},
       prefix + Path("x.brd") + ": the output " + Path("a/../x.brd") +
           " would replace the input " + Path("x.brd") + advice},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const ConvertRun run = Run(row.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, row.err + prefix + "nothing was written\n");
    EXPECT_EQ(ReadBytes(Path("x.brd")), board);
    EXPECT_EQ(ReadBytes(Path("b/x.brd")), board);
    EXPECT_FALSE(fs::exists(Path("out/x.htm")));
    EXPECT_FALSE(fs::exists(Path("x.htm")));
  }
}

TEST_F(ConverterTest, AWriteProtectedOutputFailsAndTheOthersAreConverted) {
  WriteBytes(Path("one.fen"), std::string(kStartFen) + "\n");
  WriteBytes(Path("two.fen"), std::string(kStartFen) + "\n");
  WriteBytes(Path("one.brd"), "protected");
  ASSERT_EQ(chmod(Path("one.brd").c_str(), 0444), 0);
  const ConvertRun run =
      Run({"--to", "brd", "--font", "Chess Merida", Path("one.fen"), Path("two.fen")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velmoran-convert: " + Path("one.fen") + ":1: " + Path("one.brd") +
                         ": File access denied\n");
  EXPECT_EQ(ReadBytes(Path("one.brd")), "protected");
  EXPECT_TRUE(Exists(Path("two.brd")));
}

TEST_F(ConverterTest, NeedsAChessFontOnlyForWhatNamesOrDrawsOne) {
  ConvertRun run = Run({"--fen", kStartFen, "-o", Path("start.fen")});
  EXPECT_EQ(run.status, 0) << run.err;
  run = Run({"--fen", kStartFen, "-o", Path("start.brd")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no chess font is installed in " + NoFonts() + "/"), std::string::npos)
      << run.err;
  run = Run({"--fen", kStartFen, "--font", "MERIFONT.TTF", "-o", Path("start.png")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Chess Merida is not installed (no MERIFONT.TTF in " + NoFonts() + "/)"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(Exists(Path("start.png")));
}

struct UsageRow {
  const char* name;
  std::vector<std::string> arguments;
  const char* message;  // the first line on standard error
};

TEST_F(ConverterTest, RefusesAWrongCommandLineAndConvertsNothing) {
  const std::string fen = Path("a.fen");
  WriteBytes(fen, std::string(kStartFen) + "\n");
  const UsageRow rows[] = {
      {"unknown option", {"--to", "png", "--frobnicate", fen}, "unknown option '--frobnicate'"},
      {"no input", {"--to", "png"}, "no input: name .fen or .brd files, or give --fen \"...\""},
      {"no format", {fen}, "no output format: give --to fen, brd, htm, png, svg, pdf or txt"},
      {"unknown format",
       {"--to", "gif", fen},
       "unknown format 'gif' for --to (fen, brd, htm, png, svg, pdf or txt)"},
      {"diagrams per page",
       {"--to", "pdf", "--per-page", "5", fen},
       "--per-page takes 1, 2, 4, 6, 9 or 12, not '5'"},
      {"paper", {"--to", "pdf", "--page", "a3", fen}, "--page takes a4 or letter, not 'a3'"},
      {"one worksheet, two files",
       {"-o", Path("x.pdf"), fen, fen},
       "-o names one output, but there are several inputs; use -d for a folder"},
      {"one output, two inputs",
       {"-o", Path("x.png"), fen, fen},
       "-o names one output, but there are several inputs; use -d for a folder"},
      {"square too small",
       {"--to", "png", "--square", "2", fen},
       "--square takes a number of pixels from 4 to 1024, not '2'"},
      {"square not a number",
       {"--to", "png", "--square=big", fen},
       "--square takes a number of pixels from 4 to 1024, not 'big'"},
      {"coordinates",
       {"--to", "png", "--coordinates", "boxes", fen},
       "--coordinates takes font or none, not 'boxes'"},
      {"colour",
       {"--to", "png", "--foreground", "red", fen},
       "--foreground takes a colour #RRGGBB, not 'red'"},
      {"size", {"--to", "htm", "--size", "8", fen}, "--size takes 1 to 7, not '8'"},
      {"jobs",
       {"--to", "png", "-j", "0", fen},
       "-j takes a number of threads from 1 to 1024, not '0'"},
      {"jobs attached", {"--to", "png", "-j0", fen}, "-j takes a number of threads from 1 to 1024, not '0'"},
      {"short option unknown", {"--to", "png", "-x4", fen}, "unknown option '-x4'"},
      {"missing value", {"--to", "png", fen, "--background"}, "--background needs a value"},
      {"arrow", {"--to", "png", "--arrow", "e9e4", fen},
       "--arrow: 'e9e4' is not a move from one square to another"},
      {"arrow colour", {"--to", "svg", "--arrow=e2e4:#c0000", fen},
       "--arrow: '#c0000' is not a colour #RRGGBB"},
      {"mark", {"--to", "pdf", "--mark", "d4:", fen}, "--mark: '' is not a colour #RRGGBB"},
      {"arrow in a board file",
       {"--to", "brd", "--mark", "d4", fen},
       "--arrow and --mark are drawn in pictures and worksheets (--to png, svg or pdf)"},
      {"self-contained picture",
       {"--to", "png", "--self-contained", fen},
       "--self-contained is for web pages (--to htm)"},
      {"font not in the catalogue",
       {"--to", "png", "--font", "Comic Sans", fen},
       "--font: 'Comic Sans' is no chess font of the catalogue (--list-fonts shows the installed "
       "ones)"},
      {"font file that is none", {"--to", "png", "--font-file", fen, fen}, nullptr},
  };
  for (const UsageRow& row : rows) {
    const ConvertRun run = Run(row.arguments);
    EXPECT_EQ(run.status, 2) << row.name;
    const std::string first = run.err.substr(0, run.err.find('\n'));
    if (row.message != nullptr) {
      EXPECT_EQ(first, std::string("velmoran-convert: ") + row.message) << row.name;
    } else {
      EXPECT_EQ(first, "velmoran-convert: " + fen + ": not a font file that can be read")
          << row.name;
    }
  }
  EXPECT_FALSE(Exists(Path("a.png")));
  EXPECT_FALSE(Exists(Path("a.htm")));
  EXPECT_FALSE(Exists(Path("x.png")));
}

TEST_F(ConverterTest, HelpReadsLikeAManualPage) {
  const ConvertRun run = Run({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("NAME\n    velmoran-convert - ", 0), 0u);
  std::size_t at = 0;
  for (const char* section : {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXAMPLES", "EXIT STATUS"}) {
    const std::size_t found = run.out.find("\n" + std::string(section) + "\n", at);
    ASSERT_NE(found, std::string::npos) << section << " missing or out of order";
    at = found;
  }
  const std::size_t options = run.out.find("\nOPTIONS\n");
  const std::string described = run.out.substr(options, run.out.find("\nEXAMPLES\n") - options);
  for (const char* option :
       {"--to", "--output", "--directory", "--fen", "--font ", "--font-file", "--font-dir",
        "--list-fonts", "--square", "--double-lines", "--single-lines", "--coordinates",
        "--foreground", "--background", "--size", "--jobs", "--self-contained", "--verbose",
        "--per-page", "--page ", "--title", "--arrow", "--mark", "--flip", "--side-to-move",
        "--help"}) {
    EXPECT_NE(described.find(std::string(option)), std::string::npos) << option;
  }
}

}  // namespace

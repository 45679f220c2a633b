// Tests of games (.pgn) and test suites (.epd) converted: the diagrams chosen, their
// whole positions and captions, every output kind, and the answer page of a worksheet.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "convert_test_support.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(VELMORAN_FIXTURES) + "/pgn/" + name; }

class GameInputTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }
  // The games of the fixture without its broken third game.
  std::string CleanGames() {
    std::string games = ReadBytes(Fixture("annotated.pgn"));
    games = games.substr(0, games.find("[Event \"Broken\"]"));
    WriteBytes(Path("games.pgn"), games);
    return Path("games.pgn");
  }

  QTemporaryDir folder;
};

TEST_F(GameInputTest, EachMarkedOrFinalPositionBecomesAWholeFenRecord) {
  const ConvertRun run = RunConverter({"--to", "fen", "-d", Path("out"), Fixture("annotated.pgn")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velmoran-convert: " + Fixture("annotated.pgn") +
                         ":23: game 3, 2...Nbd7: no knight on the b-file can reach d7\n");
  EXPECT_EQ(ReadBytes(Path("out/annotated-1.fen")),
            "r1bqkb1r/1ppp1ppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 3 5 ; Adams, A. - Brown, B., "
            "Club Championship 1999, after 5.O-O. White has castled. [%cal Ge1g1,Rf8f1]\n");
  EXPECT_EQ(ReadBytes(Path("out/annotated-2.fen")),
            "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N2/PP1P1PPP/RNBQR1K1 w - - 1 9 ; Adams, A. - Brown, B., "
            "Club Championship 1999, after 8...O-O\n");
  EXPECT_EQ(ReadBytes(Path("out/annotated-3.fen")), "8/8/3k4/8/8/8/8/5RK1 w - - 0 42 ; Puzzle, after 41...Kxd6\n");
  EXPECT_FALSE(Exists(Path("out/annotated-4.fen")));
}

TEST_F(GameInputTest, AtChoosesThePositionsOfEveryGame) {
  const std::string games = CleanGames();
  const ConvertRun run = RunConverter({"--to", "fen", "--at", "41w", "-o", Path("at.fen"), games});
  // The first game has no 41st move: it is named, the other converted.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velmoran-convert: " + games + ":2: game 1 has no move 41 for White\n");
  EXPECT_EQ(ReadBytes(Path("at-2.fen")), "8/3k4/3P4/8/8/8/8/5RK1 b - - 2 41 ; Puzzle, after 41.O-O\n");

  const ConvertRun every = RunConverter({"--to", "fen", "--at", "every", "-d", Path("every"), games});
  EXPECT_EQ(every.status, 0) << every.err;
  EXPECT_TRUE(Exists(Path("every/games-21.fen")));  // 17 moves and 4
  EXPECT_FALSE(Exists(Path("every/games-22.fen")));

  const ConvertRun wrong = RunConverter({"--to", "fen", "--at", "23x", games});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("--at takes a move such as 23w or 23b, end or every, not '23x'"), std::string::npos);
}

TEST_F(GameInputTest, EveryOutputKindIsWrittenFromAGame) {
  REQUIRE_TEST_FONTS(fonts);
  const std::string games = CleanGames();
  for (const char* format : {"fen", "brd", "htm", "png", "svg", "txt", "pdf"}) {
    const ConvertRun run = RunConverter({"--font-dir", fonts, "--to", format, "-d", Path(format), games});
    EXPECT_EQ(run.status, 0) << format << ": " << run.err;
  }
  for (const char* output : {"fen/games-3.fen", "brd/games-3.brd", "htm/games-3.htm", "png/games-3.png",
                             "svg/games-3.svg", "txt/games-3.txt", "pdf/games.pdf"})
    EXPECT_TRUE(Exists(Path(output))) << output;
  EXPECT_FALSE(Exists(Path("fen/games-4.fen")));
  // The picture of the diagram whose comment draws arrows carries them.
  const std::string svg = ReadBytes(Path("svg/games-1.svg"));
  EXPECT_NE(svg.find("<title>Arrow e1\u2013g1</title>"), std::string::npos);
  EXPECT_NE(svg.find("<title>Arrow f8\u2013f1</title>"), std::string::npos);
  EXPECT_NE(ReadBytes(Path("txt/games-3.txt")), "");
}

TEST_F(GameInputTest, TestSuitePositionsKeepTheirCaptionAndAnswer) {
  const ConvertRun run = RunConverter({"--to", "fen", "-o", Path("suite.fen"), Fixture("suite.epd")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(Path("suite-1.fen")),
            "2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - 0 1 ; WAC.001 [%bm Qg6]\n");
  EXPECT_EQ(ReadBytes(Path("suite-2.fen")),
            "r1b1kb1r/3q1ppp/pBp1pn2/8/Np3P2/5B2/PPP3PP/R2Q1RK1 w kq - 0 1 ; WAC.002. a pin; then a fork [%bm Bxc6]\n");
  EXPECT_EQ(ReadBytes(Path("suite-3.fen")), "4k3/8/8/8/8/8/8/4K3 b - - 12 60 ; Quiet [%am Kd7 Ke7]\n");

  WriteBytes(Path("bad.epd"), "4k3/8/8/8/8/8/8/4K3 w - bm Kd2;\n4k3/8/8/8/8/8/8/4K3 w - - id \"open;\n");
  const ConvertRun bad = RunConverter({"--to", "fen", "-d", Path("bad"), Path("bad.epd")});
  EXPECT_EQ(bad.err, "velmoran-convert: " + Path("bad.epd") + ":1: En passant 'bm' is no square on the third or sixth rank\n" +
                         "velmoran-convert: " + Path("bad.epd") + ":2: the operation 'id \"open;' has an unclosed quote\n");
}

TEST_F(GameInputTest, AWorksheetOfATestSuiteEndsWithItsAnswers) {
  REQUIRE_TEST_FONTS(fonts);
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  auto pages = [](const std::string& pdf, int page) {
    QProcess process;
    process.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), QString::fromStdString(pdf), "-"});
    process.waitForFinished(60000);
    return process.readAllStandardOutput().toStdString();
  };
  // From the suite itself, and from the FEN lines written from it.
  ASSERT_EQ(RunConverter({"--to", "fen", "-o", Path("suite.fen"), Fixture("suite.epd")}).status, 0);
  std::string lines;
  for (int i = 1; i <= 3; ++i) lines += ReadBytes(Path("suite-" + std::to_string(i) + ".fen"));
  WriteBytes(Path("again.fen"), lines);
  for (const std::string& input : {Fixture("suite.epd"), Path("again.fen")}) {
    const ConvertRun run = RunConverter({"--font-dir", fonts, "--to", "pdf", "--answers", "-o", Path("sheet.pdf"), input});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string diagrams = pages(Path("sheet.pdf"), 1);
    EXPECT_NE(diagrams.find("1. WAC.001"), std::string::npos) << diagrams;
    EXPECT_EQ(diagrams.find("Qg6"), std::string::npos) << "the answer is on its own page";
    const std::string answers = pages(Path("sheet.pdf"), 2);
    EXPECT_NE(answers.find("Answers"), std::string::npos) << answers;
    EXPECT_NE(answers.find("1. Qg6"), std::string::npos) << answers;
    EXPECT_NE(answers.find("2. Bxc6"), std::string::npos) << answers;
    EXPECT_NE(answers.find("3. not Kd7 Ke7"), std::string::npos) << answers;
  }
  // Without --answers, no page of them.
  ASSERT_EQ(RunConverter({"--font-dir", fonts, "--to", "pdf", "-o", Path("plain.pdf"), Fixture("suite.epd")}).status, 0);
  EXPECT_EQ(pages(Path("plain.pdf"), 2), "");
}

}  // namespace

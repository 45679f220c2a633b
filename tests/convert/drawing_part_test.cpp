// The converter's drawing part: loaded only by the runs that draw, and missed clearly.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "convert_test_support.h"

namespace {

struct LoaderRun {
  int status = -1;
  std::string err;
};

// The program's run with the dynamic loader naming on standard error every shared object
// it opens, whether at the start or later.
LoaderRun RunNamingLoads(const QString& program, const std::vector<std::string>& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LD_DEBUG", "files");
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, list);
  process.waitForFinished(60000);
  LoaderRun run;
  if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

bool Loads(const LoaderRun& run, const std::string& object) {
  return run.err.find("file=" + object) != std::string::npos ||
         run.err.find("/" + object + " [0];") != std::string::npos;
}

// Text, FEN, board files, pages, --help, --list-fonts and pictures of the board alone load
// nothing of the toolkit; SVG and a picture with an arrow load the drawing part, and the
// toolkit with it.
TEST(DrawingPartTest, OnlyTheRunsThatDrawLoadTheToolkit) {
  REQUIRE_TEST_FONTS(fonts);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string out = folder.path().toStdString();
  const std::vector<std::string> font = {"--font-dir", fonts, "--font", "Chess Merida", "--fen",
                                         kStartFen};
  struct Row {
    std::vector<std::string> arguments;
    bool draws;
  };
  const std::vector<Row> rows = {
      {{"--to", "txt", "-o", out + "/a.txt"}, false},
      {{"--to", "fen", "-o", out + "/a.fen"}, false},
      {{"--to", "brd", "-o", out + "/a.brd"}, false},
      {{"--to", "htm", "-o", out + "/a.htm"}, false},
      {{"-o", out + "/a.png"}, false},
      {{"--flip", "--square", "45", "-o", out + "/b.png"}, false},
      {{"--arrow", "e2e4", "-o", out + "/c.png"}, true},
      {{"--side-to-move", "-o", out + "/d.png"}, true},
      {{"-o", out + "/a.svg"}, true},
  };
  for (const Row& row : rows) {
    std::vector<std::string> arguments = font;
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    const LoaderRun run = RunNamingLoads(VELMORAN_CONVERT_PROGRAM, arguments);
    ASSERT_EQ(run.status, 0) << row.arguments.back() << run.err;
    EXPECT_EQ(Loads(run, "libQt6Gui.so.6"), row.draws) << row.arguments.back();
    EXPECT_EQ(Loads(run, "libQt6Core.so.6"), row.draws) << row.arguments.back();
    EXPECT_EQ(Loads(run, "velmoran-drawing.so"), row.draws) << row.arguments.back();
  }
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"--font-dir", fonts, "--list-fonts"}}) {
    const LoaderRun run = RunNamingLoads(VELMORAN_CONVERT_PROGRAM, arguments);
    EXPECT_EQ(run.status, 0) << arguments.back();
    EXPECT_FALSE(Loads(run, "libQt6Core.so.6")) << arguments.back();
  }
}

// A converter without its drawing part still writes what it draws alone, and an SVG fails
// with the reason and where the part was looked for.
TEST(DrawingPartTest, AMissingDrawingPartIsNamed) {
  REQUIRE_TEST_FONTS(fonts);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString alone = folder.filePath("velmoran-convert");
  ASSERT_TRUE(QFile::copy(VELMORAN_CONVERT_PROGRAM, alone));
  const std::string out = folder.path().toStdString();
  const LoaderRun text = RunNamingLoads(alone, {"--fen", kStartFen, "--to", "txt", "-o", out + "/a.txt"});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(QFile::exists(folder.filePath("a.txt")));
  const LoaderRun picture = RunNamingLoads(
      alone, {"--font-dir", fonts, "--font", "Chess Merida", "--fen", kStartFen, "-o", out + "/a.png"});
  EXPECT_EQ(picture.status, 0) << picture.err;
  EXPECT_TRUE(QFile::exists(folder.filePath("a.png")));

  QProcess process;
  process.start(alone, {"--font-dir", QString::fromStdString(fonts), "--font", "Chess Merida",
                        "--fen", kStartFen, "-o", folder.filePath("a.svg")});
  process.waitForFinished(60000);
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_EQ(process.readAllStandardError().toStdString(),
            "velmoran-convert: the drawing part could not be loaded: velmoran-drawing.so is not "
            "installed (looked in " + out + " and " + out + "/../lib/velmoran/modules)\n");
  EXPECT_FALSE(QFile::exists(folder.filePath("a.svg")));
}

}  // namespace

// Pictures and self-contained pages drawn by a converter whose toolkit cannot start.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "convert_test_support.h"

namespace {

// The converter as its own process under a display platform that does not exist: any
// run that starts the GUI application fails.
int RunWithoutToolkit(const std::vector<std::string>& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "no-such-platform");
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(VELMORAN_CONVERT_PROGRAM, list);
  program.waitForFinished(60000);
  return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

// PNG and SVG pictures, one alone and a batch, and self-contained pages are written
// without the toolkit, with the bytes the converter gives where it could start; a
// worksheet, which sets its text through the toolkit's fonts, still needs it.
TEST(ToolkitFreeDrawingTest, PicturesAndPagesNeedNoGuiApplication) {
  REQUIRE_TEST_FONTS(fonts);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto path = [&](const std::string& name) { return folder.filePath(QString::fromStdString(name)).toStdString(); };
  WriteBytes(path("two.fen"), std::string(kStartFen) + " b\n" + kEveryPieceFen + "\n");
  struct Row {
    std::string output;  // a file, or a folder for the batch of two.fen
    std::vector<std::string> arguments;
  };
  const std::vector<Row> rows = {
      {"one.png", {"--fen", kEveryPieceFen, "--side-to-move", "--arrow", "e2e4", "--mark", "d4"}},
      {"one.svg", {"--fen", kEveryPieceFen, "--flip", "--square", "45"}},
      {"png", {"--to", "png", "--coordinates", "font", path("two.fen")}},
      {"svg", {"--to", "svg", path("two.fen")}},
      {"htm", {"--to", "htm", "--self-contained", path("two.fen")}},
  };
  for (const Row& row : rows) {
    const bool batch = row.output.find('.') == std::string::npos;
    std::vector<std::string> arguments = {"--font-dir", fonts, "--font", "Chess Merida"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    std::vector<std::string> alone = arguments;
    std::vector<std::string> within = arguments;
    alone.insert(alone.end(), {batch ? "-d" : "-o", path("alone-" + row.output)});
    within.insert(within.end(), {batch ? "-d" : "-o", path("within-" + row.output)});
    ASSERT_EQ(RunWithoutToolkit(alone), 0) << row.output;
    ASSERT_EQ(RunConverter(within).status, 0) << row.output;
    const std::vector<std::string> names =
        batch ? std::vector<std::string>{"two-1." + row.output, "two-2." + row.output}
              : std::vector<std::string>{""};
    for (const std::string& name : names) {
      const std::string a = path("alone-" + row.output) + (batch ? "/" + name : "");
      const std::string b = path("within-" + row.output) + (batch ? "/" + name : "");
      ASSERT_TRUE(Exists(a)) << a;
      EXPECT_FALSE(ReadBytes(a).empty()) << a;
      EXPECT_EQ(ReadBytes(a), ReadBytes(b)) << a;
    }
  }
  // A font named by its file, for a format that only names it.
  EXPECT_EQ(RunWithoutToolkit({"--font-file", fonts + "/MERIFONT.TTF", "--fen", kStartFen, "-o",
                               path("start.brd")}),
            0);
  EXPECT_NE(RunWithoutToolkit({"--font-dir", fonts, "--font", "Chess Merida", "--to", "pdf", "-d",
                               path("pdf"), path("two.fen")}),
            0);
}

}  // namespace

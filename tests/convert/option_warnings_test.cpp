// Tests of the options' small rules: one colour syntax, warnings for idle options, and
// no folder made for a run that writes nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/convert_options.h"
#include "convert_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(OptionRulesTest, EveryColourOptionTakesTheColourWithOrWithoutItsHash) {
  for (const std::string colour : {"#c00000", "c00000"}) {
    const OptionsResult parsed = ParseConvertOptions(
        {"--to", "png", "--foreground", colour, "--background", colour, "--arrow", "e2e4:" + colour,
         "--mark", "c6:" + colour, "--fen", kStartFen});
    ASSERT_EQ(parsed.error, "") << colour;
    const Colour red = RgbColour(0xC0, 0, 0);
    EXPECT_EQ(parsed.options.settings.ForeClr, red) << colour;
    EXPECT_EQ(parsed.options.settings.BackClr, red) << colour;
    ASSERT_EQ(parsed.options.annotations.arrows.size(), 1u);
    EXPECT_EQ(parsed.options.annotations.arrows[0].colour, red) << colour;
    ASSERT_EQ(parsed.options.annotations.marks.size(), 1u);
    EXPECT_EQ(parsed.options.annotations.marks[0].colour, red) << colour;
  }
  EXPECT_EQ(
      ParseConvertOptions({"--to", "png", "--arrow", "e2e4:#c0000", "--fen", kStartFen}).error,
      "--arrow: '#c0000' is not a colour #RRGGBB");
}

TEST(OptionRulesTest, OptionsThatDoNothingWithTheFormatAreNamed) {
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> warnings;
  } rows[] = {
      {{"--to", "png", "--title", "Week 3", "--per-page", "4", "--page", "a4"},
       {"--per-page does nothing with --to png (it is for worksheets, --to pdf)",
        "--page does nothing with --to png (it is for worksheets, --to pdf)",
        "--title does nothing with --to png (it is for worksheets, --to pdf)"}},
      {{"--to", "pdf", "--title", "Week 3", "--per-page", "4", "--square", "40"}, {}},
      {{"--to", "fen", "--square", "40", "--foreground", "#000000", "--size", "3"},
       {"--size does nothing with --to fen (it is for web pages, --to htm)",
        "--square does nothing with --to fen (it is for pictures, worksheets and "
        "self-contained pages)",
        "--foreground does nothing with --to fen (it is for pictures, worksheets and web pages)"}},
      {{"--to", "htm", "--square", "40", "--size", "3", "--background", "ffffff"},
       {"--square does nothing with --to htm (it is for pictures, worksheets and "
        "self-contained pages)"}},
      {{"--to", "htm", "--self-contained", "--square", "40", "--flip"}, {}},
      {{"--to", "txt", "--flip", "auto", "--side-to-move"}, {}},
      {{"--to", "brd", "--flip", "--side-to-move"},
       {"--flip does nothing with --to brd (it is for pictures, worksheets, self-contained "
        "pages and text diagrams)",
        "--side-to-move does nothing with --to brd (it is for pictures, worksheets, "
        "self-contained pages and text diagrams)"}},
  };
  for (const auto& row : rows) {
    std::vector<std::string> arguments = row.options;
    arguments.insert(arguments.end(), {"--fen", kStartFen});
    const OptionsResult parsed = ParseConvertOptions(arguments);
    ASSERT_EQ(parsed.error, "") << row.options[1];
    EXPECT_EQ(parsed.warnings, row.warnings) << row.options[1];
  }
}

TEST(OptionRulesTest, AWarningIsPrintedAndTheRunGoesOnAndNoFolderIsMadeForNothing) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string root = folder.path().toStdString();
  fs::create_directories(root + "/no-fonts");
  ConvertRun run = RunConverter({"--font-dir", root + "/no-fonts", "--to", "fen", "--size", "3",
                                 "--fen", kStartFen, "-d", root + "/out"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "velmoran-convert: warning: --size does nothing with --to fen (it is for web pages, "
            "--to htm)\n");
  EXPECT_TRUE(fs::exists(root + "/out/position.fen"));

  // Nothing to write: the folder is not made.
  run = RunConverter({"--font-dir", root + "/no-fonts", "--to", "fen", "--fen", "8/8/3x4/8/8/8/8/8",
                      "-d", root + "/never/made"});
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists(root + "/never"));
}

}  // namespace

// Tests of the file-name rules.
#include "files/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every name rule that maps a text to a text, walked as one table.
struct NameCase {
  const char* label;
  std::string (*rule)(const std::string&);
  std::string input;
  std::string expected;
};

void PrintTo(const NameCase& row, std::ostream* out) {
  *out << row.label;
}

std::string Upper(const std::string& text) {
  return UpperCaseAscii(text);
}

const NameCase kNameCases[] = {
    {"ExtensionOfWindowsPath", FileExtension, "C:\\GAMES\\OPENING.BRD", ".BRD"},
    {"ExtensionKeepsCase", FileExtension, "/boards/game.brd", ".brd"},
    {"ExtensionFromLastDot", FileExtension, "A.B.BRD", ".BRD"},
    {"NoExtension", FileExtension, "GAME", ""},
    {"DotInBackslashDirectory", FileExtension, "C:\\DIR.BRD\\GAME", ""},
    {"DotInSlashDirectory", FileExtension, "/home/a.brd/GAME", ""},
    {"DotBeforeColon", FileExtension, "DISK.BRD:GAME", ""},
    {"BareDot", FileExtension, "GAME.", "."},
    {"OnlyExtension", FileExtension, "/boards/.brd", ".brd"},
    {"UpperCaseLettersOnly", Upper, "game.brd 1\xe9z{", "GAME.BRD 1\xe9Z{"},
    {"NameWithoutWindowsDirectory", NameWithoutDirectory, "C:\\GAMES\\OPENING.BRD", "OPENING.BRD"},
    {"NameWithoutDriveOnly", NameWithoutDirectory, "C:OPENING.BRD", "OPENING.BRD"},
    {"NameOfBareName", NameWithoutDirectory, "OPENING.BRD", "OPENING.BRD"},
    {"CaptionNameCutAtFirstDot", CaptionName, "/home/me/a.b.brd", "a"},
    {"CaptionNameOfWindowsPath", CaptionName, "C:\\GAMES\\OPENING.BRD", "OPENING"},
    {"CaptionNameWithoutDot", CaptionName, "/x.y/OPENING", "OPENING"},
    {"CaptionNameOfHiddenFile", CaptionName, "/boards/.brd", ""},
    {"Caption", FileCaption, "C:\\GAMES\\OPENING.HTM", "Edit Chess Board Position: [OPENING]"},
    {"WebPageOfWindowsPath", WebPageNameFor, "C:\\GAMES\\OPENING.BRD", "C:\\GAMES\\OPENING.HTM"},
    {"WebPageOfLowerCaseName", WebPageNameFor, "/boards/game.brd", "/boards/game.HTM"},
    {"WebPageKeepsInnerDots", WebPageNameFor, "A.B.BRD", "A.B.HTM"},
    {"WebPageOfNameWithoutExtension", WebPageNameFor, "/b.d/GAME", "/b.d/GAME.HTM"},
    {"SaveNameBeforeAnyLoad", SaveDialogName, "", ""},
    {"SaveNameWithoutDirectory", SaveDialogName, "C:\\GAMES\\OPENING.HTM", "OPENING.HTM"},
    {"SaveNameCutTo79", SaveDialogName, "/b/" + std::string(90, 'n') + ".HTM",
     std::string(79, 'n')},
};

class NameRuleTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRuleTest, GivesTheExpectedText) {
  const NameCase& c = GetParam();
  EXPECT_EQ(c.rule(c.input), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, NameRuleTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(FileCaptionTest, IsCutToWhatACaptionHolds) {
  const std::string caption = FileCaption("/boards/" + std::string(300, 'x') + ".BRD");
  EXPECT_EQ(caption.size(), 255u);
  EXPECT_EQ(caption.substr(0, 28), "Edit Chess Board Position: [");
}

TEST(FileKindTest, ComesFromTheUpperCasedExtension) {
  const std::vector<std::pair<std::string, FileKind>> cases = {
      {"game.brd", FileKind::Board},
      {"C:\\GAMES\\OPENING.BRD", FileKind::Board},
      {"page.HtM", FileKind::WebPage},
      {"OPENING.TXT", FileKind::Other},
      {"GAME", FileKind::Other},
      {"page.html", FileKind::Other},
      {"C:\\DIR.BRD\\GAME", FileKind::Other},
      {"game.brd.txt", FileKind::Other},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(FileKindOf(name), kind) << name;
}

TEST(StartupArgumentsTest, AcceptNoneOrOneBoardFile) {
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      {{}, true},
      {{"C:\\BOARDS\\GAME.brd"}, true},
      {{"A.B.BRD"}, true},
      {{"/home/me/boards/game.Brd"}, true},
      {{"GAME.TXT"}, false},
      {{"GAME"}, false},
      {{"C:\\DIR.BRD\\GAME"}, false},
      {{""}, false},
      {{"a.brd", "b.brd"}, false},
  };
  for (const auto& [arguments, accepted] : cases) {
    EXPECT_EQ(AcceptsStartupArguments(arguments), accepted)
        << (arguments.empty() ? "(none)" : arguments.front()) << " of " << arguments.size();
  }
}

}  // namespace

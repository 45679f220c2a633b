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

std::string Repeat(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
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
    // Names are the file system's bytes: UTF-8 kept whole, cuts by characters, and a
    // byte that belongs to no UTF-8 character kept as it is and counted as one.
    {"CaptionOfUtf8Name", FileCaption, "/b/\xC3\x89tude.brd", "Edit Chess Board Position: [\xC3\x89tude]"},
    {"CaptionOfLatin1Name", FileCaption, "/b/\xC9tude.brd", "Edit Chess Board Position: [\xC9tude]"},
    {"CaptionCutBy255Characters", FileCaption, "/b/" + Repeat("\xC3\xA9", 300) + ".brd",
     "Edit Chess Board Position: [" + Repeat("\xC3\xA9", 255 - 28)},
    {"CaptionCutNeverSplitsAFourByteCharacter", FileCaption, "/b/" + Repeat("\xF0\x9F\x98\x80", 300),
     "Edit Chess Board Position: [" + Repeat("\xF0\x9F\x98\x80", 255 - 28)},
    {"CaptionCutCountsStrayBytesOneEach", FileCaption, "/b/" + Repeat("\xFF", 300),
     "Edit Chess Board Position: [" + Repeat("\xFF", 255 - 28)},
    {"SaveNameCutBy79Characters", SaveDialogName, "/b/" + Repeat("\xC3\xA9", 90) + ".HTM",
     Repeat("\xC3\xA9", 79)},
    {"SaveNameKeepsInvalidBytes", SaveDialogName, "/b/\xC9t\xFF\xC3.HTM", "\xC9t\xFF\xC3.HTM"},
    {"SaveNameCutKeepsAWholeCharacterAfterStrayBytes", SaveDialogName,
     "/b/" + Repeat("\x80", 78) + "\xE2\x82\xAC\xE2\x82\xAC", Repeat("\x80", 78) + "\xE2\x82\xAC"},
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

TEST(StartupArgumentsTest, AcceptNoneOrOneBoardOrGameFile) {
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
      // A file of games opens its first diagram.
      {{"/home/me/games/lesson.PGN"}, true},
      {{".pgn"}, false},
      {{"a.pgn", "b.pgn"}, false},
  };
  for (const auto& [arguments, accepted] : cases) {
    EXPECT_EQ(AcceptsStartupArguments(arguments), accepted)
        << (arguments.empty() ? "(none)" : arguments.front()) << " of " << arguments.size();
  }
}

}  // namespace

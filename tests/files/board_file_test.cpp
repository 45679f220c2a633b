// Tests of the board-file reader and writer.
#include "files/board_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/board_text.h"
#include "board/editor_position.h"
#include "board/fen.h"
#include "files/file_names.h"
#include "files_test_support.h"

namespace {

using files_test::Bytes;
using files_test::Codes;
using files_test::Fixture;
using files_test::Put;
using files_test::StartingList;
using files_test::StateTest;
using files_test::TextLines;

// ---- the reader's notion of a line, on bytes alone

struct ParseCase {
  const char* label;
  std::string bytes;
  BoardFileRecord expected;
};

void PrintTo(const ParseCase& row, std::ostream* out) {
  *out << row.label;
}

const ParseCase kParseCases[] = {
    {"CrLfEndsLines", "Face\r\nab\r\ncd\r\n", {"Face", {"ab", "cd"}}},
    {"LoneCrEndsLines", "Face\rab\rcd", {"Face", {"ab", "cd"}}},
    {"LastLineWithoutEnd", "Face\r\nab", {"Face", {"ab"}}},
    {"EmptyLinesCount", "Face\r\n\r\n\r\nx\r\n", {"Face", {"", "", "x"}}},
    {"CrThenCrLfIsAnEmptyLine", "Face\r\r\nx", {"Face", {"", "x"}}},
    {"LoneLfIsACharacter", "Fa\nce\r\na\nb\r\n\n\r\n", {"Fa\nce", {"a\nb", "\n"}}},
    {"OnlyLoneLfs", "Face\nab\ncd\n", {"Face\nab\ncd\n", {}}},
    {"EmptyFile", "", {"", {}}},
    {"FaceNameOnly", "Face\r\n", {"Face", {}}},
    {"FaceNameCutTo17", "Chess Millennia-Lxyz\r\nab\r\n", {"Chess Millennia-L", {"ab"}}},
    {"BoardLineCutTo10", "F\r\n0123456789abc\r\nz\r\n", {"F", {"0123456789", "z"}}},
    {"CtrlZInFaceName", "Ches\x1As Merida\r\nab\r\n", {"Ches", {}}},
    {"CtrlZInBoardLine",
     "F\r\nab\x1A"
     "cd\r\nef\r\n",
     {"F", {"ab"}}},
    {"CtrlZStartingALine", "F\r\nab\r\n\x1A\r\nef", {"F", {"ab"}}},
    {"CtrlZAfterCr", "F\r\nab\r\x1A\nef", {"F", {"ab"}}},
    {"HighBytesKept", "F\r\n\xC7tMvWlVmT5\r\n", {"F", {"\xC7tMvWlVmT5"}}},
};

class ParseBoardFileTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseBoardFileTest, ReadsTheRecord) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParseBoardFile(c.bytes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseBoardFileTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& row) { return std::string(row.param.label); });

// ---- loading into the program state

class LoadBoardFileTest : public StateTest {
 protected:
  // A copy of a fixture under a name of the test's choosing.
  std::string Copy(const std::string& fixture, const std::string& name) {
    const std::string path = Temp(name);
    std::filesystem::copy_file(Fixture(fixture), path);
    return path;
  }
};

TEST_F(LoadBoardFileTest, TakesOnlyTheSquaresFromTheFile) {
  // Saved with double lines and coordinate glyphs; shown with single lines and boxes.
  UseStyle(false, true);
  state.settings.FontIndex = 0;
  state.boardFontFace = "Chess Alfonso-X";
  const std::string path = Copy("double_coords.brd", "OPENING.brd");

  ASSERT_TRUE(LoadBoardFile(state, path).ok());

  const TextLines expected = {"1222222223", "4tMvWlVmT5", "4OoOo+oOo5", "4*+*+*+*+5", "4+*+*O*+*5",
                              "4*+*+p+*+5", "4+*+*+*+*5", "4pPpP*PpP5", "4RnBqKbNr5", "7888888889"};
  EXPECT_EQ(master.Lines(), expected);
  EXPECT_EQ(mirror.Lines(), expected);
  EXPECT_EQ(SquareAt(state.board, {5, 4}), 'p');
  EXPECT_EQ(SquareAt(state.board, {5, 2}), '*');
  EXPECT_TRUE(state.board.boxes.visible);
  EXPECT_EQ(state.settings.FontIndex, 2);
  EXPECT_EQ(state.boardFontFace, "Chess Merida");
  EXPECT_EQ(state.webPageName, Temp("OPENING.HTM"));
  EXPECT_EQ(SaveDialogName(state.webPageName), "OPENING.HTM");
  EXPECT_EQ(state.caption, "Edit Chess Board Position: [OPENING]");
}

// The file has no place for the side to move: whatever the board had, White is to move
// and the castling rights are the file's placement's.
TEST_F(LoadBoardFileTest, SetsWhiteToMoveWithTheRightsThePlacementShows) {
  state.position.sideToMove = PieceColour::Black;
  state.position.enPassant = Square{5, 3};
  state.position.moveNumber = 40;
  ASSERT_TRUE(LoadBoardFile(state, Copy("double_coords.brd", "OPENING.brd")).ok());
  ChessPosition shown;
  ASSERT_TRUE(EditorPosition(state, shown).ok());
  EXPECT_EQ(FormatFen(shown), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1");
}

struct FontCase {
  const char* label;
  std::vector<std::string> installed;
  const char* fixture;
  int fontIndex;
  const char* face;
};

void PrintTo(const FontCase& row, std::ostream* out) {
  *out << row.label;
}

class BoardFontTest : public StateTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(BoardFontTest, SelectsTheNamedFontOrTheLast) {
  const FontCase& c = GetParam();
  UseFonts(c.installed);
  state.settings.FontIndex = 0;
  ASSERT_TRUE(LoadBoardFile(state, Fixture(c.fixture)).ok());
  EXPECT_EQ(state.settings.FontIndex, c.fontIndex);
  EXPECT_EQ(state.boardFontFace, c.face);
  EXPECT_EQ(state.fonts.faces, c.installed);
}

const std::vector<std::string> kWithoutMotif = {"Chess Alfonso-X", "Chess Leipzig", "Chess Merida",
                                                "Chess Millennia-L"};

INSTANTIATE_TEST_SUITE_P(
    Faces, BoardFontTest,
    ::testing::Values(
        FontCase{"MotifFifthOfFive", files_test::FiveFonts(), "motif.brd", 4, "Chess Motif"},
        FontCase{"MotifNotInstalled", kWithoutMotif, "motif.brd", 3, "Chess Millennia-L"},
        FontCase{"LowerCaseMeridaMatchesNothing", files_test::FiveFonts(), "lower_merida.brd", 4,
                 "Chess Motif"},
        FontCase{"LongFaceCutTo17BeforeComparing", files_test::FiveFonts(), "long_face.brd", 3,
                 "Chess Millennia-L"},
        FontCase{"OnlyOneFont", {"Chess Cases"}, "motif.brd", 0, "Chess Cases"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(LoadBoardFileTest, ASaveAfterTheFallbackNamesTheFallbackFont) {
  UseFonts(kWithoutMotif);
  ASSERT_TRUE(LoadBoardFile(state, Fixture("motif.brd")).ok());
  const std::string saved = Temp("again.brd");
  ASSERT_TRUE(WriteBoardFile(state, saved).ok());
  EXPECT_EQ(Bytes(saved).substr(0, 19), "Chess Millennia-L\r\n");
}

TEST_F(LoadBoardFileTest, RefusesLoneLfFilesAfterTakingTheirFont) {
  state.settings.FontIndex = 2;
  state.boardFontFace = "Chess Merida";
  const TextLines before = master.Lines();
  Settings expectedSettings = state.settings;
  expectedSettings.FontIndex = 4;  // the whole file is one face name, matching no font

  const Status status = LoadBoardFile(state, Fixture("lone_lf.brd"));

  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "List index out of bounds");
  EXPECT_EQ(state.webPageName, Fixture("lone_lf.HTM"));
  EXPECT_EQ(state.settings, expectedSettings);
  EXPECT_EQ(state.boardFontFace, "Chess Motif");
  EXPECT_EQ(master.Lines(), before);
  EXPECT_EQ(mirror.Lines(), before);
  EXPECT_EQ(state.caption, "Edit Chess Board Position");
}

TEST_F(LoadBoardFileTest, MissingFileChangesOnlyTheWebPageName) {
  state.settings.FontIndex = 1;
  state.boardFontFace = "Chess Leipzig";
  const Settings settingsBefore = state.settings;
  const TextLines before = master.Lines();

  const Status status = LoadBoardFile(state, Temp("absent.BRD"));

  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "No such file or directory");
  EXPECT_EQ(state.webPageName, Temp("absent.HTM"));
  EXPECT_EQ(state.settings, settingsBefore);
  EXPECT_EQ(state.boardFontFace, "Chess Leipzig");
  EXPECT_EQ(master.Lines(), before);
  EXPECT_EQ(state.caption, "Edit Chess Board Position");
}

TEST_F(LoadBoardFileTest, KeepsLinesAfterTheTenthButSavesTen) {
  ASSERT_TRUE(LoadBoardFile(state, Fixture("extra_lines.brd")).ok());
  ASSERT_EQ(master.LineCount(), 12);
  EXPECT_EQ(master.Line(10), "notes: 1.e");
  EXPECT_EQ(master.Line(11), "");
  EXPECT_EQ(mirror.Lines(), master.Lines());
  EXPECT_EQ(master.Line(1), "$tMvWlVmT%");

  const std::string saved = Temp("ten.brd");
  ASSERT_TRUE(WriteBoardFile(state, saved).ok());
  const BoardFileRecord record = ParseBoardFile(Bytes(saved));
  const TextLines shown = master.Lines();
  EXPECT_EQ(record.lines, TextLines(shown.begin(), shown.begin() + 10));
}

TEST_F(LoadBoardFileTest, CtrlZEndsTheFile) {
  ASSERT_TRUE(LoadBoardFile(state, Fixture("ctrl_z.brd")).ok());
  EXPECT_EQ(master.LineCount(), 10);
  EXPECT_EQ(master.Line(8), "$RnBqKbNr%");
}

TEST_F(LoadBoardFileTest, KeepsTheBoardWhenCtrlZCutsItShort) {
  const TextLines before = master.Lines();
  std::string bytes = Bytes(Fixture("motif.brd"));
  bytes.insert(bytes.find('\xC4') + 3, 1, '\x1A');  // inside the rank-5 line
  Put(Temp("cut.brd"), bytes);
  EXPECT_EQ(LoadBoardFile(state, Temp("cut.brd")).message(), "List index out of bounds");
  EXPECT_EQ(master.Lines(), before);
}

// ---- saving

TEST_F(LoadBoardFileTest, SavedBoardLoadsBackTheSameTenLines) {
  UseStyle(true, false);
  ASSERT_TRUE(Frame(StartingList()).ok());
  {
    SyncGuardScope guard(state.board);
    PutSquareGlyph(state.board, {5, 2}, '*');
    PutSquareGlyph(state.board, {5, 4}, 'p');
  }
  const TextLines saved = master.Lines();
  const std::string path = Temp("game.BRD");
  ASSERT_TRUE(WriteBoardFile(state, path).ok());
  EXPECT_EQ(Bytes(path).size(), 134u);  // a 12-character face name and ten lines of ten

  ASSERT_TRUE(Frame({"", "", "", "", "", "", "", "", "", ""}).ok());
  ASSERT_TRUE(LoadBoardFile(state, path).ok());
  EXPECT_EQ(master.Lines(), saved);
  EXPECT_EQ(mirror.Lines(), saved);
  EXPECT_EQ(SquareAt(state.board, {5, 4}), 'p');
}

TEST_F(LoadBoardFileTest, WritesTheLinesAsShownAndMissingOnesEmpty) {
  master.SetLines({"abc", "", "0123456789xyz"});
  const std::string path = Temp("edited.brd");
  ASSERT_TRUE(WriteBoardFile(state, path).ok());
  std::string expected = "Chess Merida\r\nabc\r\n\r\n0123456789xyz\r\n";
  for (int i = 3; i < 10; ++i) expected += "\r\n";
  EXPECT_EQ(Bytes(path), expected);
}

TEST_F(LoadBoardFileTest, WritesTheFaceAndTenLinesEachEndedByCrLf) {
  UseStyle(false, false);
  ASSERT_TRUE(Frame(StartingList()).ok());
  const std::string path = Temp("start.brd");
  ASSERT_TRUE(WriteBoardFile(state, path).ok());
  std::string expected = "Chess Merida\r\n1222222223\r\n";
  const char* ranks[] = {"tMvWlVmT", "OoOoOoOo", "*+*+*+*+", "+*+*+*+*",
                         "*+*+*+*+", "+*+*+*+*", "pPpPpPpP", "RnBqKbNr"};
  for (int i = 0; i < 8; ++i) expected += Codes({199 - i}) + ranks[i] + "5\r\n";
  expected += "7" + Codes({200, 201, 202, 203, 204, 205, 206, 207}) + "9\r\n";
  EXPECT_EQ(Bytes(path), expected);
}

}  // namespace

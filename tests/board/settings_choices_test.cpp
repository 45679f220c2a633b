// Tests of the settings dialog's rules.
#include "board/settings_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_text.h"
#include "board/board_view.h"

namespace {

// The starting position's ranks 8..1 without their frame.
const std::vector<std::string> kRanks = {"tMvWlVmT", "OoOoOoOo", "*+*+*+*+", "+*+*+*+*",
                                         "*+*+*+*+", "+*+*+*+*", "pPpPpPpP", "RnBqKbNr"};

std::vector<std::string> Framed(const std::string& top, char left, char right, const std::string& bottom) {
  std::vector<std::string> lines = {top};
  for (const std::string& rank : kRanks) lines.push_back(left + rank + right);
  lines.push_back(bottom);
  return lines;
}

const std::vector<std::string> kSingleFramed = Framed("1222222223", '4', '5', "7888888889");
const std::vector<std::string> kDoubleFramed = Framed("!\"\"\"\"\"\"\"\"#", '$', '%', "/(((((((()");

class ApplySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.fonts.faces = {"Chess Alfonso-X", "Chess Cases", "Chess Merida"};
    state.fonts.files = {"ALFOCHES.TTF", "CASEFONT.TTF", "MERIFONT.TTF"};
    state.fonts.selected = 2;
    state.boardFontFace = "Chess Merida";
    ConnectViews(state.board, master, mirror);
  }

  // Frames the starting position in the current settings, as the window shows it.
  void ShowStartingPosition() {
    BuildGlyphTables(state.tables, state.settings.DoubleLines);
    std::vector<std::string> list = {"", "", "", "", "", "", "", "", "", ""};
    for (std::size_t i = 0; i < kRanks.size(); ++i) list[i + 1] = " " + kRanks[i] + " ";
    ASSERT_TRUE(FrameBoardText(state.board, state.tables.borders, state.settings, list).ok());
  }

  ProgramState state;
  MemoryView master;
  MemoryView mirror;
};

TEST_F(ApplySettingsTest, OkWithoutChangesFramesTheSameTextAgain) {
  state.settings.DoubleLines = false;
  state.settings.NotationBoxes = true;
  state.settings.FontIndex = 1;
  ShowStartingPosition();
  ASSERT_EQ(master.Lines(), kSingleFramed);
  const Settings before = state.settings;
  mirror.SetLines({"stale"});

  ASSERT_TRUE(ApplySettingsChoices(state, ChoicesFromSettings(state.settings, state.fonts.Count())).ok());
  EXPECT_EQ(state.settings, before);
  EXPECT_EQ(master.Lines(), kSingleFramed);
  EXPECT_EQ(mirror.Lines(), kSingleFramed);  // both views were written again
  EXPECT_EQ(state.boardFontFace, "Chess Cases");
}

TEST_F(ApplySettingsTest, DoubleLinesRedrawTheFrameAroundTheSamePieces) {
  state.settings.DoubleLines = false;
  ShowStartingPosition();
  SettingsChoices choices = ChoicesFromSettings(state.settings, state.fonts.Count());
  choices.doubleLines = true;

  ASSERT_TRUE(ApplySettingsChoices(state, choices).ok());
  EXPECT_TRUE(state.settings.DoubleLines);
  EXPECT_EQ(master.Lines(), kDoubleFramed);
  EXPECT_EQ(mirror.Lines(), kDoubleFramed);
  EXPECT_EQ(BorderGlyph(state.tables.borders, border::kTopLeft), '!');
}

TEST_F(ApplySettingsTest, NotationFromTheFontPutsCoordinatesIntoTheFrameAndHidesTheBoxes) {
  ShowStartingPosition();
  ASSERT_TRUE(state.board.boxes.visible);
  SettingsChoices choices = ChoicesFromSettings(state.settings, state.fonts.Count());
  choices.notationBoxes = false;
  choices.foreClr = RgbColour(0, 0, 100);
  choices.backClr = RgbColour(255, 255, 200);

  ASSERT_TRUE(ApplySettingsChoices(state, choices).ok());
  EXPECT_FALSE(state.board.boxes.visible);
  EXPECT_EQ(state.board.boxes.background, RgbColour(0, 0, 100));
  EXPECT_EQ(state.board.boxes.captionColour, RgbColour(255, 255, 200));
  EXPECT_EQ(state.settings.ForeClr, RgbColour(0, 0, 100));
  EXPECT_EQ(state.settings.BackClr, RgbColour(255, 255, 200));
  EXPECT_EQ(master.Line(1), "\xE7" + kRanks[0] + "%");  // rank 8
  const std::string files = "\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF";  // A..H in the double-line set
  EXPECT_EQ(master.Line(9), "/" + files + ")");
}

TEST_F(ApplySettingsTest, LinesTheMasterLacksAreFramedAsEmpty) {
  ShowStartingPosition();
  std::vector<std::string> cut = master.Lines();
  cut.resize(7);
  master.SetLines(cut);

  ASSERT_TRUE(ApplySettingsChoices(state, ChoicesFromSettings(state.settings, state.fonts.Count())).ok());
  ASSERT_EQ(master.LineCount(), 10);
  EXPECT_EQ(master.Line(6), kDoubleFramed[6]);
  EXPECT_EQ(master.Line(7), "$%");
  EXPECT_EQ(master.Line(9), kDoubleFramed[9]);
}

TEST_F(ApplySettingsTest, SizeIsTheListPositionPlusOne) {
  ShowStartingPosition();
  ASSERT_STREQ(kPointSizes[5], "24");
  SettingsChoices choices = ChoicesFromSettings(state.settings, state.fonts.Count());
  choices.sizePosition = 5;
  ASSERT_TRUE(ApplySettingsChoices(state, choices).ok());
  EXPECT_EQ(state.settings.Size, 6);
}

TEST_F(ApplySettingsTest, AFontIndexBeyondTheInstalledFontsOpensOnTheLastAndStoresIt) {
  state.settings.FontIndex = 5;
  ShowStartingPosition();
  const SettingsChoices choices = ChoicesFromSettings(state.settings, state.fonts.Count());
  EXPECT_EQ(choices.fontPosition, 2);
  EXPECT_EQ(state.settings.FontIndex, 5);

  ASSERT_TRUE(ApplySettingsChoices(state, choices).ok());
  EXPECT_EQ(state.settings.FontIndex, 2);
  EXPECT_EQ(state.boardFontFace, "Chess Merida");
}

TEST(SettingsDialogTables, ThePreviewShowsEveryPieceOnEitherShadeInCheckeredRows) {
  GlyphTables tables;
  BuildGlyphTables(tables, true);
  EXPECT_EQ(PreviewLines(tables.glyphs), (std::vector<std::string>{"lKwQtR", "VbMnOp", "kLqWrT", "BvNmPo"}));
}

TEST(SettingsDialogTables, SizesShowTheirPointSizes) {
  Settings settings;
  for (int size = kMinSize; size <= kMaxSize; ++size) {
    settings.Size = static_cast<std::uint8_t>(size);
    const int position = ChoicesFromSettings(settings, 1).sizePosition;
    EXPECT_STREQ(kPointSizes[static_cast<std::size_t>(position)],
                 (std::vector<const char*>{"08", "10", "12", "14", "18", "24", "36"})[static_cast<std::size_t>(size - 1)]);
  }
}

}  // namespace

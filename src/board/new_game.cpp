// Setting up the starting position.
#include "board/new_game.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/board_text.h"
#include "board/editor_position.h"
#include "board/glyphs.h"

namespace {

// The ranks 8 down to 1 as glyph-table indices: a back rank spelt out, or a pair of
// glyphs repeated across the rank.
struct StartingRank {
  int count;  // 8 glyphs, or 2 repeated four times
  std::array<int, 8> indices;
};

constexpr std::array<StartingRank, 8> kStartingRanks = {{
    {8, {12, 21, 16, 9, 4, 17, 20, 13}},
    {2, {25, 24}},
    {2, {0, 1}},
    {2, {1, 0}},
    {2, {0, 1}},
    {2, {1, 0}},
    {2, {22, 23}},
    {8, {11, 18, 15, 6, 3, 14, 19, 10}},
}};

std::string RankGlyphs(const GlyphTable& glyphs, const StartingRank& rank) {
  std::string text;
  for (int i = 0; i < rank.count; ++i) {
    const int index = rank.indices[static_cast<std::size_t>(i)];
    text += glyphs[static_cast<std::size_t>(index)].Glyph;
  }
  return rank.count == 2 ? RepeatChars(text, 4) : text;
}

}  // namespace

Status StartNewGame(ProgramState& state) {
  state.selection = SelectionState::Idle;
  state.webPageName.clear();

  // The spaces stand in for the frame, which FrameBoardText puts on.
  const std::string blankLine(kBoardLineLength, ' ');
  std::vector<std::string> list{blankLine};
  for (const StartingRank& rank : kStartingRanks) {
    // Appended, not "text" + std::string: GCC 12 warns falsely of overlapping copies there
    // (-Wrestrict) in optimized builds.
    list.push_back(std::string(" ").append(RankGlyphs(state.tables.glyphs, rank)).append(" "));
  }
  list.push_back(blankLine);

  if (Status status =
          FrameBoardText(state.board, state.tables.borders, state.settings, std::move(list));
      !status.ok()) {
    return status;
  }
  state.caption = kMainCaption;
  ResetPositionFields(state);
  return Status::Ok();
}

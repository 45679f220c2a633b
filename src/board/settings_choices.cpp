// What the settings dialog offers and what OK applies.
#include "board/settings_choices.h"

#include <cstdint>

std::vector<std::string> PreviewLines(const GlyphTable& table) {
  std::vector<std::string> lines;
  for (const auto& row : kPreviewEntries) {
    std::string line;
    for (int entry : row) line += table[static_cast<std::size_t>(entry)].Glyph;
    lines.push_back(line);
  }
  return lines;
}

int InitialFontPosition(int fontIndex, int fontCount) {
  return fontIndex < fontCount ? fontIndex : fontCount - 1;
}

SettingsChoices ChoicesFromSettings(const Settings& settings, int fontCount) {
  SettingsChoices choices;
  choices.fontPosition = InitialFontPosition(settings.FontIndex, fontCount);
  choices.foreClr = settings.ForeClr;
  choices.backClr = settings.BackClr;
  choices.sizePosition = settings.Size - 1;
  choices.doubleLines = settings.DoubleLines;
  choices.notationBoxes = settings.NotationBoxes;
  choices.intro = settings.Intro;
  choices.castling = settings.Castling;
  return choices;
}

Status ApplySettingsChoices(ProgramState& state, const SettingsChoices& choices) {
  std::vector<std::string> work;
  for (int line = 0; line < kBoardLines; ++line) work.push_back(ReadBoardLine(state.board, line));

  Settings& settings = state.settings;
  settings.Intro = choices.intro;
  settings.Castling = choices.castling;
  settings.DoubleLines = choices.doubleLines;
  settings.NotationBoxes = choices.notationBoxes;
  settings.ForeClr = choices.foreClr;
  settings.BackClr = choices.backClr;
  BuildGlyphTables(state.tables, settings.DoubleLines);

  Status framed = FrameBoardText(state.board, state.tables.borders, settings, std::move(work));
  if (!framed.ok()) return framed;

  settings.FontIndex = static_cast<std::uint8_t>(choices.fontPosition);
  if (choices.fontPosition >= 0 && choices.fontPosition < state.fonts.Count()) {
    state.boardFontFace = state.fonts.faces[static_cast<std::size_t>(choices.fontPosition)];
  }
  settings.Size = static_cast<std::uint8_t>(choices.sizePosition + 1);
  return Status::Ok();
}

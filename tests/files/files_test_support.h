// Test helpers for the file tests: state, fonts and scratch files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/board_view.h"
#include "board/program_state.h"
#include "settings/settings.h"

namespace files_test {

using TextLines = std::vector<std::string>;

inline std::string Fixture(const std::string& name) {
  return std::string(VELMORAN_FIXTURES) + "/files/" + name;
}

inline std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Codes(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) text += static_cast<char>(static_cast<unsigned char>(code));
  return text;
}

// The starting position as a new game hands it to the framing.
inline TextLines StartingList() {
  return {"          ", " tMvWlVmT ", " OoOoOoOo ", " *+*+*+*+ ", " +*+*+*+* ",
          " *+*+*+*+ ", " +*+*+*+* ", " pPpPpPpP ", " RnBqKbNr ", "          "};
}

// The five installed fonts the tests run with, "Chess Motif" fifth.
inline std::vector<std::string> FiveFonts() {
  return {"Chess Alfonso-X", "Chess Leipzig", "Chess Merida", "Chess Millennia-L", "Chess Motif"};
}

// A program state as the main window holds it, with memory views for the two text
// boxes, the default settings and the starting position shown in "Chess Merida".
class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseFonts(FiveFonts());
    state.settings = DefaultSettings(state.fonts.Count());
    Rebuild();
    ConnectViews(state.board, master, mirror);
    ASSERT_TRUE(Frame(StartingList()).ok());
    state.boardFontFace = "Chess Merida";

    char pattern[] = "/tmp/velmoran-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  void UseFonts(const std::vector<std::string>& faces) {
    state.fonts.faces = faces;
    state.fonts.files.assign(faces.size(), "FONT.TTF");
    state.fonts.selected = static_cast<int>(faces.size()) - 1;
  }
  // Changes the line style and notation as a confirmed settings dialog would.
  void UseStyle(bool doubleLines, bool notationBoxes) {
    state.settings.DoubleLines = doubleLines;
    state.settings.NotationBoxes = notationBoxes;
    Rebuild();
  }
  void Rebuild() { BuildGlyphTables(state.tables, state.settings.DoubleLines); }
  Status Frame(TextLines list) {
    return FrameBoardText(state.board, state.tables.borders, state.settings, std::move(list));
  }
  std::string Temp(const std::string& name) const { return dir + "/" + name; }

  ProgramState state;
  MemoryView master;
  MemoryView mirror;
  std::string dir;
};

}  // namespace files_test

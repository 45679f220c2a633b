// Turning the board to Black's side.
#include "board/diagram_view.h"

#include "board/board_text.h"

Position TurnedPosition(const Position& position) {
  Position turned;
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      turned.Put({9 - file, 9 - rank}, position.At({file, rank}));
    }
  }
  return turned;
}

std::vector<std::string> ViewedBoardText(const GlyphTables& tables, const Settings& settings,
                                         const Position& position, bool flipped) {
  if (!flipped) return FramedBoardText(tables, settings, position);
  std::vector<std::string> lines = FramedBoardText(tables, settings, TurnedPosition(position));
  if (settings.NotationBoxes) return lines;  // a plain frame reads the same either way
  // The coordinates are the font's own digit and letter glyphs, which read upright: they
  // are put in the reversed order, not turned.
  for (int line = 1; line <= 8; ++line) {
    lines[static_cast<std::size_t>(line)][0] = BorderGlyph(tables.borders, line);
  }
  std::string& bottom = lines[kBoardLines - 1];
  for (int file = 1; file <= 8; ++file) {
    bottom[static_cast<std::size_t>(file)] = BorderGlyph(tables.borders, border::kFileA + 8 - file);
  }
  return lines;
}

int SideToMoveLine(PieceColour side, bool flipped) {
  const int rank = side == PieceColour::Black ? 8 : 1;
  return flipped ? rank : LineOfRank(rank);
}

BoardCell CellOfSquare(Square square, bool flipped) {
  if (flipped) return {square.rank, 9 - square.file};
  return {LineOfRank(square.rank), square.file};
}

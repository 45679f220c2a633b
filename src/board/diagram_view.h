// How a picture of the board looks at the position: from which side, with which marks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/glyphs.h"
#include "settings/settings.h"

// The view a picture of a position is drawn in. The position itself (board files, FEN,
// the editor's page) never changes with it: only pictures and text diagrams follow it.
// Overlays drawn over the squares read it to find where a square's cell lies.
struct DiagramView {
  bool flipped = false;                   // seen from Black's side: rank 1 at the top, file h left
  std::optional<PieceColour> sideToMove;  // the marker beside the board; none when not shown
};

// The position turned by 180 degrees: what stands on A1 stands on H8, and so on.
Position TurnedPosition(const Position& position);

// The framed board text of the position as seen in the view: when flipped, built from
// the turned position, so that every piece is drawn for the shade of the square it now
// stands on (A1 stays dark), and with the frame's coordinate glyphs reversed.
std::vector<std::string> ViewedBoardText(const GlyphTables& tables, const Settings& settings,
                                         const Position& position, bool flipped);

// The line of the board text (1..8) beside which the marker of the side to move stands:
// that side's own first rank, which is the bottom one for the side the board is seen from.
int SideToMoveLine(PieceColour side, bool flipped);

// The cell of a square in the board text of the view: line and character, counted from 0.
struct BoardCell {
  int line;
  int column;
};
BoardCell CellOfSquare(Square square, bool flipped);

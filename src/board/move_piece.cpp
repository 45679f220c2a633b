// Moving a piece between two squares, castling included.
#include "board/move_piece.h"

#include <array>
#include <string>

#include "board/board_text.h"
#include "board/glyphs.h"

namespace {

// A castling move that completes itself: when a king goes from kingFrom to kingTo, the
// squares in mustBe all hold emptyGlyph after the move and kingTo held heldGlyph before
// it, the rook glyph lands on rookTo and the corner gets the empty glyph of its shade.
// Nothing checks that a rook stood in the corner.
struct CastlingCase {
  Square kingFrom;
  Square kingTo;
  std::array<Square, 2> mustBe;
  int mustBeCount;
  char emptyGlyph;
  char heldGlyph;
  Square rookTo;
  char rookGlyph;
  Square corner;
  char cornerGlyph;
};

// Tried in this order; each has its own pair of squares, so at most one applies.
constexpr std::array<CastlingCase, 4> kCastlingCases = {{
    // white, king side
    {{5, 1}, {7, 1}, {{{6, 1}, {6, 1}}}, 1, '*', '+', {6, 1}, 'r', {8, 1}, '*'},
    // white, queen side
    {{5, 1}, {3, 1}, {{{2, 1}, {4, 1}}}, 2, '*', '+', {4, 1}, 'r', {1, 1}, '+'},
    // black, king side
    {{5, 8}, {7, 8}, {{{6, 8}, {6, 8}}}, 1, '+', '*', {6, 8}, 'T', {8, 8}, '+'},
    // black, queen side
    {{5, 8}, {3, 8}, {{{2, 8}, {4, 8}}}, 2, '+', '*', {4, 8}, 'T', {1, 8}, '*'},
}};

bool Applies(const CastlingCase& c, const Board& board, Square from, Square to, char toHeld) {
  if (from != c.kingFrom || to != c.kingTo || toHeld != c.heldGlyph) return false;
  for (int i = 0; i < c.mustBeCount; ++i) {
    if (SquareAt(board, c.mustBe[static_cast<std::size_t>(i)]) != c.emptyGlyph) return false;
  }
  return true;
}

void SetWhereTheLineReaches(std::string& line, int file, char glyph) {
  if (static_cast<int>(line.size()) >= file + 1) line[static_cast<std::size_t>(file)] = glyph;
}

// Both squares lie on the king's rank, so the rook and the corner go in one write.
void MoveRook(Board& board, const CastlingCase& c) {
  const int index = LineOfRank(c.kingFrom.rank);
  std::string line = ReadBoardLine(board, index).substr(0, kBoardLineLength);
  SetWhereTheLineReaches(line, c.rookTo.file, c.rookGlyph);
  SetWhereTheLineReaches(line, c.corner.file, c.cornerGlyph);
  SyncGuardScope guard(board);
  board.master->SetLine(index, line);
  board.mirror->SetLine(index, line);
}

}  // namespace

void MovePiece(ProgramState& state, Square from, Square to) {
  const GlyphTable& glyphs = state.tables.glyphs;
  const GlyphEntry fromEntry = LookupGlyph(glyphs, SquareAt(state.board, from));
  const GlyphEntry toEntry = LookupGlyph(glyphs, SquareAt(state.board, to));

  // A from-square that held a non-glyph has no shade and is left dark.
  const char vacated = fromEntry.Shade == SquareShade::Light ? glyphs[0].Glyph : glyphs[1].Glyph;
  const char arriving = FindGlyph(glyphs, fromEntry.Kind, fromEntry.Colour, toEntry.Shade);
  {
    // From first: on a move within one rank the second write reads the first one back.
    SyncGuardScope guard(state.board);
    PutSquareGlyph(state.board, from, vacated);
    PutSquareGlyph(state.board, to, arriving);
  }

  if (fromEntry.Kind != PieceKind::King || !state.settings.Castling) return;
  for (const CastlingCase& c : kCastlingCases) {
    if (Applies(c, state.board, from, to, toEntry.Glyph)) {
      MoveRook(state.board, c);
      return;
    }
  }
}

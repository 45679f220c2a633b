// Arming, following and dropping a dragged piece.
#include "board/dragging.h"

#include <cstdlib>

#include "board/board_text.h"
#include "board/glyphs.h"
#include "board/pointer.h"
#include "board/selection.h"

namespace {

// The square under a position over the board's squares; nothing elsewhere.
bool BoardSquareAt(const ProgramState& state, Point position, Square& square) {
  return InBoardArea(state.boardOrigin, position) &&
         SquareFromPoint(state.boardOrigin, position, square).ok();
}

}  // namespace

void ArmDrag(ProgramState& state, Point position) {
  state.drag = {};
  Square square;
  if (!BoardSquareAt(state, position, square) || !(square == state.fromSquare)) return;
  const GlyphEntry entry = LookupGlyph(state.tables.glyphs, SquareAt(state.board, square));
  if (entry.Kind == PieceKind::Blank) return;
  state.drag.armed = true;
  state.drag.from = square;
  state.drag.pressedAt = position;
  state.drag.glyph = FindGlyph(state.tables.glyphs, entry.Kind, entry.Colour, SquareShade::Light);
}

bool DragMoved(ProgramState& state, Point position, int startDistance) {
  if (!state.drag.armed) return false;
  const int distance =
      std::abs(position.x - state.drag.pressedAt.x) + std::abs(position.y - state.drag.pressedAt.y);
  if (distance >= startDistance) state.drag.dragging = true;
  return state.drag.dragging;
}

bool DropPiece(ProgramState& state, Point position) {
  const PieceDrag drag = state.drag;
  state.drag = {};
  Square target;
  if (!drag.dragging || !BoardSquareAt(state, position, target) || target == drag.from)
    return false;
  ChooseSquare(state, MouseButton::Right, target);
  const bool moving = state.selection == SelectionState::ToPressed;
  EndChoice(state, MouseButton::Right);
  return moving;
}

void CancelDrag(ProgramState& state) {
  state.drag = {};
}

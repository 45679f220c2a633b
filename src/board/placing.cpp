// Adding or deleting a piece on the target square, and choosing the piece kind.
#include "board/placing.h"

#include "board/board_text.h"
#include "board/glyphs.h"
#include "board/square_labels.h"

namespace {

PieceKind ChosenKind(int pieceIndex) {
  return pieceIndex >= 0 && pieceIndex < kBlankItem ? static_cast<PieceKind>(pieceIndex)
                                                    : PieceKind::Blank;
}

PieceColour ChosenColour(PieceKind kind, int colourIndex) {
  if (kind == PieceKind::Blank) return PieceColour::NoColour;
  return colourIndex == 0 ? PieceColour::White : PieceColour::Black;
}

}  // namespace

void AddOrDeletePiece(ProgramState& state) {
  const PieceKind kind = ChosenKind(state.controls.pieceIndex);
  const PieceColour colour = ChosenColour(kind, state.controls.colourIndex);

  const Square* target = nullptr;
  if (state.selection == SelectionState::Idle) target = &state.toSquare;
  if (state.selection == SelectionState::FromChosen) target = &state.fromSquare;

  if (target != nullptr) PutPiece(state, *target, kind, colour);
  state.selection = SelectionState::Idle;
}

void PutPiece(ProgramState& state, Square square, PieceKind kind, PieceColour colour) {
  const SquareShade shade = LookupGlyph(state.tables.glyphs, SquareAt(state.board, square)).Shade;
  const char glyph = FindGlyph(state.tables.glyphs, kind, colour, shade);
  SyncGuardScope guard(state.board);
  PutSquareGlyph(state.board, square, glyph);
}

void ChoosePieceKind(ProgramState& state) {
  EditControls& controls = state.controls;
  const bool deleting = controls.pieceIndex == kBlankItem;
  controls.colourGroupEnabled = !deleting;
  controls.addButtonCaption = deleting ? kDeletePieceCaption : kAddPieceCaption;
  const LabelLook& target =
      state.selection == SelectionState::Idle ? controls.toLabel : controls.fromLabel;
  controls.pieceGroupCaption = TargetCaption(controls.pieceIndex, target);
}

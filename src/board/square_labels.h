// The square labels' highlight and the piece group's caption.
#pragma once

#include <string>

#include "board/edit_controls.h"

// The piece group's item that stands for deleting (PieceKind::Blank).
inline constexpr int kBlankItem = 6;

// Highlighting is a change relative to the label's current look, not a look of its
// own: a label highlighted twice without being released stays grown (or red) once more.
// Under Windows 3.x the label turns red; elsewhere it grows.
void HighlightLabel(LabelLook& label, bool isWin3x);
void UnhighlightLabel(LabelLook& label, bool isWin3x);

// The piece group's caption naming the square a label shows: " from: " when deleting
// is selected, else " to: ", then the label's caption and one space.
std::string TargetCaption(int pieceIndex, const LabelLook& label);

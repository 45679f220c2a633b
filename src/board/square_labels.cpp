// Highlighting the square labels and the piece group's caption.
#include "board/square_labels.h"

namespace {

constexpr Colour kHighlightColour = kRed;
constexpr int kHighlightPoints = 14;
constexpr int kPlainPoints = 9;
constexpr int kRise = 3;
constexpr int kGrowth = 4;

}  // namespace

void HighlightLabel(LabelLook& label, bool isWin3x) {
  if (isWin3x) {
    label.fontColour = kHighlightColour;
    return;
  }
  label.fontSize = kHighlightPoints;
  label.top -= kRise;
  label.height += kGrowth;
}

void UnhighlightLabel(LabelLook& label, bool isWin3x) {
  if (isWin3x) {
    label.fontColour = kBlack;
    return;
  }
  label.fontSize = kPlainPoints;
  label.top += kRise;
  label.height -= kGrowth;
}

std::string TargetCaption(int pieceIndex, const LabelLook& label) {
  const char* prefix = pieceIndex == kBlankItem ? " from: " : " to: ";
  return prefix + label.caption + " ";
}

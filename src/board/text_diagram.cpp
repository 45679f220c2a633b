// Writing a position as lines of Unicode chess symbols.
#include "board/text_diagram.h"

#include <array>

namespace {

// In PieceKind order, King to Pawn.
constexpr std::array<const char*, 6> kWhiteSymbols = {"\u2654", "\u2655", "\u2656",
                                                      "\u2657", "\u2658", "\u2659"};
constexpr std::array<const char*, 6> kBlackSymbols = {"\u265A", "\u265B", "\u265C",
                                                      "\u265D", "\u265E", "\u265F"};

const char* SquareSymbol(PlacedPiece piece, bool dark) {
  if (piece.kind == PieceKind::Blank || piece.colour == PieceColour::NoColour)
    return dark ? kDarkSquareMark : kLightSquareMark;
  const auto kind = static_cast<std::size_t>(piece.kind);
  return piece.colour == PieceColour::White ? kWhiteSymbols[kind] : kBlackSymbols[kind];
}

}  // namespace

std::string TextDiagram(const Position& position, const DiagramView& view) {
  std::string text;
  for (int line = 1; line <= 8; ++line) {
    const int rank = view.flipped ? line : 9 - line;
    text += static_cast<char>('0' + rank);
    for (int column = 1; column <= 8; ++column) {
      const int file = view.flipped ? 9 - column : column;
      text += ' ';
      text += SquareSymbol(position.At({file, rank}), (file + rank) % 2 == 0);
    }
    if (view.sideToMove && SideToMoveLine(*view.sideToMove, view.flipped) == line) {
      text += ' ';
      text += *view.sideToMove == PieceColour::Black ? kBlackToMoveMark : kWhiteToMoveMark;
    }
    text += '\n';
  }
  text += view.flipped ? "  h g f e d c b a\n" : "  a b c d e f g h\n";
  return text;
}

// Putting the position and its changes into words.
#include "board/position_words.h"

#include <array>

namespace {

constexpr std::array<const char*, 6> kKindNames = {"king",   "queen",  "rook",
                                                   "bishop", "knight", "pawn"};

GlyphEntry EntryAt(const GlyphTable& table, const Board& board, Square square) {
  return LookupGlyph(table, SquareAt(board, square));
}

std::string SideInWords(const GlyphTable& table, const Board& board, PieceColour colour) {
  std::string words = colour == PieceColour::White ? "White: " : "Black: ";
  bool any = false;
  for (int kind = 0; kind < static_cast<int>(kKindNames.size()); ++kind) {
    for (int file = 1; file <= 8; ++file) {
      for (int rank = 1; rank <= 8; ++rank) {
        const GlyphEntry entry = EntryAt(table, board, {file, rank});
        if (entry.Colour != colour || static_cast<int>(entry.Kind) != kind) continue;
        if (any) words += ", ";
        words += std::string(kKindNames[static_cast<std::size_t>(kind)]) + " " +
                 SpokenSquare({file, rank});
        any = true;
      }
    }
  }
  return any ? words : words + "no pieces";
}

}  // namespace

std::string SpokenSquare(Square square) {
  return {static_cast<char>('a' + square.file - 1), static_cast<char>('0' + square.rank)};
}

std::string PieceInWords(PieceKind kind, PieceColour colour) {
  if (kind == PieceKind::Blank || colour == PieceColour::NoColour) return {};
  return std::string(colour == PieceColour::White ? "white " : "black ") +
         kKindNames[static_cast<std::size_t>(kind)];
}

std::string PositionInWords(const GlyphTable& table, const Board& board,
                            std::optional<PieceColour> sideToMove) {
  std::string words = SideInWords(table, board, PieceColour::White) + "; " +
                      SideInWords(table, board, PieceColour::Black);
  if (sideToMove == PieceColour::White) words += "; White to move";
  if (sideToMove == PieceColour::Black) words += "; Black to move";
  return words;
}

std::string SquareInWords(const GlyphTable& table, const Board& board, Square square) {
  const GlyphEntry entry = EntryAt(table, board, square);
  const std::string piece = PieceInWords(entry.Kind, entry.Colour);
  return SpokenSquare(square) + ", " + (piece.empty() ? "empty" : piece);
}

std::string MoveInWords(Square from, Square to) {
  return SpokenSquare(from) + " to " + SpokenSquare(to);
}

std::string PlacementInWords(const GlyphTable& table, const Board& board, Square square) {
  const GlyphEntry entry = EntryAt(table, board, square);
  const std::string piece = PieceInWords(entry.Kind, entry.Colour);
  return piece.empty() ? SpokenSquare(square) + " emptied" : piece + " on " + SpokenSquare(square);
}

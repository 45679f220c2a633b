// The glyph and border tables built from the chess fonts' shared encoding.
#include "board/glyphs.h"

namespace {

// The 26 square glyphs in table order: empty light, empty dark, then each piece kind
// white-light, white-dark, black-light, black-dark.
constexpr std::array<char, kGlyphCount> kSquareGlyphs = {
    '*', '+', 'k', 'K', 'l', 'L', 'q', 'Q', 'w', 'W', 'r', 'R', 't',
    'T', 'b', 'B', 'v', 'V', 'n', 'N', 'm', 'M', 'p', 'P', 'o', 'O'};

constexpr std::array<char, 8> kSingleLinePlain = {'4', '8', '5', '2', '1', '3', '7', '9'};
constexpr std::array<char, 8> kDoubleLinePlain = {'$', '(', '%', '"', '!', '#', '/', ')'};

}  // namespace

void BuildGlyphTables(GlyphTables& tables, bool doubleLines) {
  const int rankBase = doubleLines ? 224 : 192;  // index 1..8
  const int fileBase = doubleLines ? 232 : 200;  // index 11..18
  const auto& plain = doubleLines ? kDoubleLinePlain : kSingleLinePlain;
  for (int k = 1; k <= 8; ++k) {
    tables.borders[k - 1] = Byte(rankBase + k - 1);
    tables.borders[10 + k - 1] = Byte(fileBase + k - 1);
  }
  tables.borders[border::kLeftPlain - 1] = plain[0];
  tables.borders[border::kBottomPlain - 1] = plain[1];
  for (int k = border::kRight; k <= border::kBottomRight; ++k) {
    tables.borders[k - 1] = plain[k - border::kRight + 2];
  }

  for (int j = 0; j < kGlyphCount; ++j) {
    GlyphEntry& entry = tables.glyphs[j];
    entry.Glyph = kSquareGlyphs[j];
    if (j < 2) {
      entry.Kind = PieceKind::Blank;
      entry.Colour = PieceColour::NoColour;
    } else {
      entry.Kind = static_cast<PieceKind>((j - 2) / 4);
      entry.Colour = (j / 2) % 2 == 1 ? PieceColour::White : PieceColour::Black;
    }
    entry.Shade = j % 2 == 0 ? SquareShade::Light : SquareShade::Dark;
  }
}

GlyphEntry LookupGlyph(const GlyphTable& table, char c) {
  for (const GlyphEntry& entry : table) {
    if (entry.Glyph == c) return entry;
  }
  return {c, PieceKind::Blank, PieceColour::NoColour, SquareShade::NoShade};
}

char FindGlyph(const GlyphTable& table, PieceKind kind, PieceColour colour, SquareShade shade) {
  for (const GlyphEntry& entry : table) {
    if (entry.Kind == kind && entry.Colour == colour && entry.Shade == shade) return entry.Glyph;
  }
  return ' ';
}

char BorderGlyph(const BorderSet& set, int index) { return set[static_cast<std::size_t>(index - 1)]; }

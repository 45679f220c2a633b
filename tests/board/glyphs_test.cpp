// Tests of the glyph and border tables.
#include "board/glyphs.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

GlyphTables Built(bool doubleLines) {
  GlyphTables tables;
  BuildGlyphTables(tables, doubleLines);
  return tables;
}

using K = PieceKind;
using C = PieceColour;
using S = SquareShade;

// The whole table as the encoding defines it, row by row.
const GlyphEntry kExpected[kGlyphCount] = {
    {'*', K::Blank, C::NoColour, S::Light}, {'+', K::Blank, C::NoColour, S::Dark},
    {'k', K::King, C::White, S::Light},     {'K', K::King, C::White, S::Dark},
    {'l', K::King, C::Black, S::Light},     {'L', K::King, C::Black, S::Dark},
    {'q', K::Queen, C::White, S::Light},    {'Q', K::Queen, C::White, S::Dark},
    {'w', K::Queen, C::Black, S::Light},    {'W', K::Queen, C::Black, S::Dark},
    {'r', K::Rook, C::White, S::Light},     {'R', K::Rook, C::White, S::Dark},
    {'t', K::Rook, C::Black, S::Light},     {'T', K::Rook, C::Black, S::Dark},
    {'b', K::Bishop, C::White, S::Light},   {'B', K::Bishop, C::White, S::Dark},
    {'v', K::Bishop, C::Black, S::Light},   {'V', K::Bishop, C::Black, S::Dark},
    {'n', K::Knight, C::White, S::Light},   {'N', K::Knight, C::White, S::Dark},
    {'m', K::Knight, C::Black, S::Light},   {'M', K::Knight, C::Black, S::Dark},
    {'p', K::Pawn, C::White, S::Light},     {'P', K::Pawn, C::White, S::Dark},
    {'o', K::Pawn, C::Black, S::Light},     {'O', K::Pawn, C::Black, S::Dark},
};

TEST(GlyphTable, HoldsEveryEntryOfTheEncoding) {
  const GlyphTables tables = Built(false);
  for (int j = 0; j < kGlyphCount; ++j) EXPECT_EQ(tables.glyphs[j], kExpected[j]) << "index " << j;
}

TEST(GlyphTable, GlyphsAndTriplesAreDistinct) {
  const GlyphTables tables = Built(true);
  std::set<char> glyphs;
  std::set<std::tuple<K, C, S>> triples;
  for (const GlyphEntry& e : tables.glyphs) {
    glyphs.insert(e.Glyph);
    triples.insert({e.Kind, e.Colour, e.Shade});
  }
  EXPECT_EQ(glyphs.size(), 26u);
  EXPECT_EQ(triples.size(), 26u);
}

TEST(GlyphTable, DoesNotDependOnTheLineStyle) {
  GlyphTables tables;
  BuildGlyphTables(tables, true);
  const GlyphTable first = tables.glyphs;
  BuildGlyphTables(tables, false);
  EXPECT_EQ(tables.glyphs, first);
}

TEST(LookupGlyph, FindsTableEntriesAndTreatsOthersAsNonGlyphs) {
  const GlyphTables tables = Built(false);
  EXPECT_EQ(LookupGlyph(tables.glyphs, 'K'), (GlyphEntry{'K', K::King, C::White, S::Dark}));
  EXPECT_EQ(LookupGlyph(tables.glyphs, 'o'), (GlyphEntry{'o', K::Pawn, C::Black, S::Light}));
  EXPECT_EQ(LookupGlyph(tables.glyphs, '*'), (GlyphEntry{'*', K::Blank, C::NoColour, S::Light}));
  for (char c : {' ', '1', Byte(192), 'x', '\0'}) {
    EXPECT_EQ(LookupGlyph(tables.glyphs, c), (GlyphEntry{c, K::Blank, C::NoColour, S::NoShade})) << int(c);
  }
}

TEST(FindGlyph, DrawsThePieceForTheShadeOrGivesASpace) {
  const GlyphTables tables = Built(false);
  EXPECT_EQ(FindGlyph(tables.glyphs, K::Rook, C::Black, S::Dark), 'T');
  EXPECT_EQ(FindGlyph(tables.glyphs, K::Queen, C::White, S::Light), 'q');
  EXPECT_EQ(FindGlyph(tables.glyphs, K::Blank, C::NoColour, S::Light), '*');
  EXPECT_EQ(FindGlyph(tables.glyphs, K::Blank, C::NoColour, S::Dark), '+');
  EXPECT_EQ(FindGlyph(tables.glyphs, K::King, C::White, S::NoShade), ' ');
  EXPECT_EQ(FindGlyph(tables.glyphs, K::Blank, C::NoColour, S::NoShade), ' ');
  EXPECT_EQ(FindGlyph(tables.glyphs, K::Pawn, C::NoColour, S::Light), ' ');
}

struct BorderRow {
  int index;
  int single;
  int doubled;
};

TEST(BorderGlyph, GivesEachIndexOfBothLineStyles) {
  const BorderRow rows[] = {
      {1, 192, 224}, {8, 199, 231},  {9, '4', '$'},  {10, '8', '('}, {11, 200, 232},
      {18, 207, 239}, {19, '5', '%'}, {20, '2', '"'}, {21, '1', '!'}, {22, '3', '#'},
      {23, '7', '/'}, {24, '9', ')'},
  };
  const GlyphTables single = Built(false);
  const GlyphTables doubled = Built(true);
  for (const BorderRow& row : rows) {
    EXPECT_EQ(BorderGlyph(single.borders, row.index), Byte(row.single)) << row.index;
    EXPECT_EQ(BorderGlyph(doubled.borders, row.index), Byte(row.doubled)) << row.index;
  }
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(BorderGlyph(single.borders, k), Byte(191 + k));
    EXPECT_EQ(BorderGlyph(single.borders, 10 + k), Byte(199 + k));
    EXPECT_EQ(BorderGlyph(doubled.borders, k), Byte(223 + k));
    EXPECT_EQ(BorderGlyph(doubled.borders, 10 + k), Byte(231 + k));
  }
}

}  // namespace

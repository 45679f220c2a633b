// Finding the glyph of each board byte in a chess font.
#include "render/board_glyph_lookup.h"

#include "base/cp1252.h"
#include "base/mac_roman.h"

namespace {

// The Mac Roman builds' file letter without a character of its own.
constexpr unsigned char kUnmappedLetterByte = 0xCA;

std::uint32_t GlyphForCharacter(const FontGlyphLookup& font, char32_t c) {
  return font.GlyphsForCharacters({c}).front();
}

bool HasOutline(const FontGlyphLookup& font, std::uint32_t glyph) {
  return glyph != 0 && font.HasOutline(glyph);
}

}  // namespace

FontLayout DetectLayout(const FontGlyphLookup& font) {
  if (!font.IsValid()) return FontLayout::Windows1252;
  for (unsigned char byte = 0xC4; byte <= 0xC7; ++byte) {
    if (font.SupportsCharacter(Cp1252ToUnicode(byte))) return FontLayout::Windows1252;
    if (!font.SupportsCharacter(MacRomanToUnicode(byte))) return FontLayout::Windows1252;
  }
  return FontLayout::MacRoman;
}

std::uint32_t UnreachedOutlinedGlyph(const FontGlyphLookup& font) {
  const std::uint32_t count = font.GlyphCount();
  if (count == 0) return 0;
  // Every character of the basic plane but the surrogates, in one lookup.
  std::vector<char32_t> characters;
  characters.reserve(0x10000 - 0x800);
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) characters.push_back(c);
  }
  const std::vector<std::uint32_t> glyphs = font.GlyphsForCharacters(characters);
  std::vector<bool> reached(count, false);
  for (const std::uint32_t glyph : glyphs) {
    if (glyph < count) reached[glyph] = true;
  }
  std::uint32_t unreached = 0;
  for (std::uint32_t glyph = 1; glyph < count; ++glyph) {
    if (reached[glyph] || !HasOutline(font, glyph)) continue;
    if (unreached != 0) return 0;  // more than one: no telling which draws the letter
    unreached = glyph;
  }
  return unreached;
}

BoardGlyphs::BoardGlyphs(const FontGlyphLookup& font) {
  if (!font.IsValid()) return;
  layout_ = DetectLayout(font);
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<unsigned char>(byte);
    glyphs_[code] = GlyphForCharacter(
        font, layout_ == FontLayout::MacRoman ? MacRomanToUnicode(code) : Cp1252ToUnicode(code));
  }
  if (layout_ == FontLayout::MacRoman && !HasOutline(font, glyphs_[kUnmappedLetterByte])) {
    if (const std::uint32_t letter = UnreachedOutlinedGlyph(font); letter != 0) glyphs_[kUnmappedLetterByte] = letter;
  }
}

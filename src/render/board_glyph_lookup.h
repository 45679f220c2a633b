// The glyph a chess font draws each board byte with, found through any font reader.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Where a chess font keeps the glyphs of the board bytes: at their Windows-1252
// characters, as the board text means them, or at their Mac Roman characters, as
// old copies of the freely distributed builds do.
enum class FontLayout { Windows1252, MacRoman };

// What finding the board's glyphs asks of a font: the toolkit's raw font in the editor,
// a font opened with FreeType in the converter. The answers are those of text drawn in
// the font: a character's glyph, 0 for none.
class FontGlyphLookup {
 public:
  virtual ~FontGlyphLookup() = default;
  virtual bool IsValid() const = 0;
  virtual bool SupportsCharacter(char32_t character) const = 0;
  // The glyphs of characters looked up one after another, in their order.
  virtual std::vector<std::uint32_t> GlyphsForCharacters(const std::vector<char32_t>& characters) const = 0;
  // Whether the glyph draws anything.
  virtual bool HasOutline(std::uint32_t glyph) const = 0;
  // The number of glyphs the font declares.
  virtual std::uint32_t GlyphCount() const = 0;
};

// Windows-1252 unless the font lacks the characters of the rank edges 5..8 (bytes
// 0xC4..0xC7) there and has them at their Mac Roman characters.
FontLayout DetectLayout(const FontGlyphLookup& font);

// The one glyph with an outline, glyph 0 aside, that no character of the font's
// Unicode map reaches; 0 when there is none or more than one.
std::uint32_t UnreachedOutlinedGlyph(const FontGlyphLookup& font);

// The glyph index each board byte is drawn with in a font. In the Mac Roman builds
// byte 0xCA, a file letter, sits at an empty no-break space while the letter's glyph
// is left unmapped: that byte takes the one outlined glyph no character reaches, the
// glyph the install script's repair maps it to.
class BoardGlyphs {
 public:
  BoardGlyphs() = default;
  explicit BoardGlyphs(const FontGlyphLookup& font);

  FontLayout Layout() const { return layout_; }
  // 0 when the font has no glyph for the byte.
  std::uint32_t Glyph(unsigned char byte) const { return glyphs_[byte]; }

 private:
  FontLayout layout_ = FontLayout::Windows1252;
  std::array<std::uint32_t, 256> glyphs_{};
};

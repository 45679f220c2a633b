// The glyph a chess font draws each board byte with, and one line of board text drawn so.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <string>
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
  virtual std::vector<quint32> GlyphsForCharacters(const std::vector<char32_t>& characters) const = 0;
  // Whether the glyph draws anything.
  virtual bool HasOutline(quint32 glyph) const = 0;
  // The number of glyphs the font declares.
  virtual quint32 GlyphCount() const = 0;
};

// Windows-1252 unless the font lacks the characters of the rank edges 5..8 (bytes
// 0xC4..0xC7) there and has them at their Mac Roman characters.
FontLayout DetectLayout(const FontGlyphLookup& font);
FontLayout DetectLayout(const QRawFont& font);

// The one glyph with an outline, glyph 0 aside, that no character of the font's
// Unicode map reaches; 0 when there is none or more than one.
quint32 UnreachedOutlinedGlyph(const FontGlyphLookup& font);
quint32 UnreachedOutlinedGlyph(const QRawFont& font);

// The glyph index each board byte is drawn with in a font. In the Mac Roman builds
// byte 0xCA, a file letter, sits at an empty no-break space while the letter's glyph
// is left unmapped: that byte takes the one outlined glyph no character reaches, the
// glyph the install script's repair maps it to.
class BoardGlyphs {
 public:
  BoardGlyphs() = default;
  explicit BoardGlyphs(const FontGlyphLookup& font);
  explicit BoardGlyphs(const QRawFont& font);

  FontLayout Layout() const { return layout_; }
  // 0 when the font has no glyph for the byte.
  quint32 Glyph(unsigned char byte) const { return glyphs_[byte]; }

 private:
  FontLayout layout_ = FontLayout::Windows1252;
  std::array<quint32, 256> glyphs_{};
};

// Draws one line of board text as a single glyph run, each byte the font has a glyph for
// on the baseline of its cell: the line's first cell has its top-left corner at
// topLeft, and cells are cell units wide. Bytes without a glyph are left empty.
void DrawBoardLine(QPainter& painter, const QRawFont& font, const BoardGlyphs& glyphs,
                   const std::string& line, QPointF topLeft, qreal cell);

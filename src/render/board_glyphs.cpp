// Finding the glyph of each board byte in a chess font, and drawing lines of them.
#include "render/board_glyphs.h"

#include <QByteArray>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <vector>

#include "base/cp1252.h"
#include "base/mac_roman.h"

namespace {

// The Mac Roman builds' file letter without a character of its own.
constexpr unsigned char kUnmappedLetterByte = 0xCA;

// The toolkit's raw font asked as drawing text in it would ask.
class RawFontLookup final : public FontGlyphLookup {
 public:
  explicit RawFontLookup(const QRawFont& font) : font_(font) {}
  bool IsValid() const override { return font_.isValid(); }
  bool SupportsCharacter(char32_t character) const override {
    return font_.supportsCharacter(static_cast<uint>(character));
  }
  std::vector<quint32> GlyphsForCharacters(const std::vector<char32_t>& characters) const override {
    QList<QChar> units;
    units.reserve(static_cast<qsizetype>(characters.size()));
    for (const char32_t c : characters) units.append(QChar(static_cast<char16_t>(c)));
    std::vector<quint32> glyphs(characters.size(), 0);
    int found = static_cast<int>(glyphs.size());
    if (!font_.glyphIndexesForChars(units.constData(), static_cast<int>(units.size()),
                                    glyphs.data(), &found) ||
        found != static_cast<int>(glyphs.size())) {
      return std::vector<quint32>(characters.size(), 0);
    }
    return glyphs;
  }
  bool HasOutline(quint32 glyph) const override { return !font_.pathForGlyph(glyph).isEmpty(); }
  // From the font's maximum-profile table.
  quint32 GlyphCount() const override {
    const QByteArray maxp = font_.fontTable("maxp");
    if (maxp.size() < 6) return 0;
    return static_cast<quint32>(static_cast<unsigned char>(maxp[4])) << 8 |
           static_cast<unsigned char>(maxp[5]);
  }

 private:
  const QRawFont& font_;
};

quint32 GlyphForCharacter(const FontGlyphLookup& font, char32_t c) {
  return font.GlyphsForCharacters({c}).front();
}

bool HasOutline(const FontGlyphLookup& font, quint32 glyph) {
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

FontLayout DetectLayout(const QRawFont& font) { return DetectLayout(RawFontLookup(font)); }

quint32 UnreachedOutlinedGlyph(const FontGlyphLookup& font) {
  const quint32 count = font.GlyphCount();
  if (count == 0) return 0;
  // Every character of the basic plane but the surrogates, in one lookup.
  std::vector<char32_t> characters;
  characters.reserve(0x10000 - 0x800);
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) characters.push_back(c);
  }
  const std::vector<quint32> glyphs = font.GlyphsForCharacters(characters);
  std::vector<bool> reached(count, false);
  for (const quint32 glyph : glyphs) {
    if (glyph < count) reached[glyph] = true;
  }
  quint32 unreached = 0;
  for (quint32 glyph = 1; glyph < count; ++glyph) {
    if (reached[glyph] || !HasOutline(font, glyph)) continue;
    if (unreached != 0) return 0;  // more than one: no telling which draws the letter
    unreached = glyph;
  }
  return unreached;
}

quint32 UnreachedOutlinedGlyph(const QRawFont& font) { return UnreachedOutlinedGlyph(RawFontLookup(font)); }

BoardGlyphs::BoardGlyphs(const FontGlyphLookup& font) {
  if (!font.IsValid()) return;
  layout_ = DetectLayout(font);
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<unsigned char>(byte);
    glyphs_[code] = GlyphForCharacter(
        font, layout_ == FontLayout::MacRoman ? MacRomanToUnicode(code) : Cp1252ToUnicode(code));
  }
  if (layout_ == FontLayout::MacRoman && !HasOutline(font, glyphs_[kUnmappedLetterByte])) {
    if (const quint32 letter = UnreachedOutlinedGlyph(font); letter != 0) glyphs_[kUnmappedLetterByte] = letter;
  }
}

BoardGlyphs::BoardGlyphs(const QRawFont& font) : BoardGlyphs(RawFontLookup(font)) {}

void DrawBoardLine(QPainter& painter, const QRawFont& font, const BoardGlyphs& glyphs,
                   const std::string& line, QPointF topLeft, qreal cell) {
  QList<quint32> indexes;
  QList<QPointF> positions;
  const qreal ascent = font.ascent();
  for (std::size_t column = 0; column < line.size(); ++column) {
    const quint32 glyph = glyphs.Glyph(static_cast<unsigned char>(line[column]));
    if (glyph == 0) continue;
    indexes << glyph;
    positions << topLeft + QPointF(static_cast<qreal>(column) * cell, ascent);
  }
  if (indexes.isEmpty()) return;
  QGlyphRun run;
  run.setRawFont(font);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  painter.drawGlyphRun(QPointF(0, 0), run);
}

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

quint32 GlyphForCharacter(const QRawFont& font, char32_t c) {
  const QChar unit(static_cast<char16_t>(c));
  quint32 glyph = 0;
  int count = 1;
  if (!font.glyphIndexesForChars(&unit, 1, &glyph, &count) || count != 1) return 0;
  return glyph;
}

bool HasOutline(const QRawFont& font, quint32 glyph) {
  return glyph != 0 && !font.pathForGlyph(glyph).isEmpty();
}

// The number of glyphs, from the font's maximum-profile table.
quint32 GlyphCount(const QRawFont& font) {
  const QByteArray maxp = font.fontTable("maxp");
  if (maxp.size() < 6) return 0;
  return static_cast<quint32>(static_cast<unsigned char>(maxp[4])) << 8 |
         static_cast<unsigned char>(maxp[5]);
}

}  // namespace

FontLayout DetectLayout(const QRawFont& font) {
  if (!font.isValid()) return FontLayout::Windows1252;
  for (unsigned char byte = 0xC4; byte <= 0xC7; ++byte) {
    if (font.supportsCharacter(static_cast<uint>(Cp1252ToUnicode(byte)))) return FontLayout::Windows1252;
    if (!font.supportsCharacter(static_cast<uint>(MacRomanToUnicode(byte)))) return FontLayout::Windows1252;
  }
  return FontLayout::MacRoman;
}

quint32 UnreachedOutlinedGlyph(const QRawFont& font) {
  const quint32 count = GlyphCount(font);
  if (count == 0) return 0;
  // Every character of the basic plane but the surrogates, in one lookup.
  QList<QChar> characters;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) characters.append(QChar(static_cast<char16_t>(c)));
  }
  std::vector<quint32> glyphs(static_cast<std::size_t>(characters.size()));
  int found = static_cast<int>(glyphs.size());
  if (!font.glyphIndexesForChars(characters.constData(), static_cast<int>(characters.size()),
                                 glyphs.data(), &found)) {
    return 0;
  }
  std::vector<bool> reached(count, false);
  for (int i = 0; i < found; ++i) {
    if (glyphs[static_cast<std::size_t>(i)] < count) reached[glyphs[static_cast<std::size_t>(i)]] = true;
  }
  quint32 unreached = 0;
  for (quint32 glyph = 1; glyph < count; ++glyph) {
    if (reached[glyph] || !HasOutline(font, glyph)) continue;
    if (unreached != 0) return 0;  // more than one: no telling which draws the letter
    unreached = glyph;
  }
  return unreached;
}

BoardGlyphs::BoardGlyphs(const QRawFont& font) {
  if (!font.isValid()) return;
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

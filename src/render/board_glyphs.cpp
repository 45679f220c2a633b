// The board's glyphs in the toolkit's raw fonts, and lines of them drawn.
#include "render/board_glyphs.h"

#include <QByteArray>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <vector>

namespace {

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

}  // namespace

FontLayout DetectLayout(const QRawFont& font) { return DetectLayout(RawFontLookup(font)); }

quint32 UnreachedOutlinedGlyph(const QRawFont& font) { return UnreachedOutlinedGlyph(RawFontLookup(font)); }

BoardGlyphs BoardGlyphsOf(const QRawFont& font) { return BoardGlyphs(RawFontLookup(font)); }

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

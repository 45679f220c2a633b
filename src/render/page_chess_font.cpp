// A chess font for pages, at the size of each page's cells.
#include "render/page_chess_font.h"

PageChessFont::PageChessFont(const QFont& font)
    : raw_(QRawFont::fromFont(font)), glyphs_(BoardGlyphsOf(raw_)) {}

PageChessFont::PageChessFont(const QRawFont& raw) : raw_(raw), glyphs_(BoardGlyphsOf(raw_)) {}

QRawFont PageChessFont::At(qreal cell) const {
  QRawFont raw = raw_;
  raw.setPixelSize(cell);
  return raw;
}

// A chess font ready for PDF pages and printers: its raw font and board glyphs.
#pragma once

#include <QFont>
#include <QRawFont>

#include "render/board_glyphs.h"

// A chess font ready for pages: the raw font the painter draws with, and the glyph of
// each board byte in it. The QFont must name a font the font database knows (an
// installed or application font): only such fonts are embedded in PDF files.
class PageChessFont {
 public:
  explicit PageChessFont(const QFont& font);
  // A font read from its data alone: drawn as outlines, since nothing names its file.
  explicit PageChessFont(const QRawFont& raw);
  bool IsValid() const { return raw_.isValid(); }
  // The raw font at this many device units per cell.
  QRawFont At(qreal cell) const;
  const BoardGlyphs& Glyphs() const { return glyphs_; }

 private:
  QRawFont raw_;
  BoardGlyphs glyphs_;
};

// Reading a chess font file: its layout, glyph outlines and family name.
#include "render/chess_font.h"

#include <QByteArray>

#include <cstdio>

#include "board/glyphs.h"
#include "platform/file_io.h"
#include "settings/font_file_check.h"

Status ChessFont::Load(const std::string& path, ChessFont& font) {
  std::string data;
  if (Status read = ReadWholeFile(path, data); !read.ok()) return read;
  if (Status whole = CheckFontBytes(data); !whole.ok()) return whole;
  QRawFont raw(QByteArray(data.data(), static_cast<qsizetype>(data.size())), 32);
  if (!raw.isValid()) return Status::Fail(std::string(kUnreadableFont) + ": no font in it");
  // A font that would draw a square or a piece as nothing would give blank diagrams.
  const BoardGlyphs glyphs(raw);
  GlyphTables tables;
  BuildGlyphTables(tables, false);
  for (const GlyphEntry& entry : tables.glyphs) {
    const auto byte = static_cast<unsigned char>(entry.Glyph);
    const quint32 glyph = glyphs.Glyph(byte);
    if (glyph == 0 || raw.pathForGlyph(glyph).isEmpty()) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", byte);
      return Status::Fail(std::string(kUnreadableFont) + ": it draws nothing for the board's '" +
                          std::string(1, entry.Glyph) + "' (" + code + ")");
    }
  }
  font.raw_ = raw;
  font.glyphs_ = glyphs;
  font.data_ = std::move(data);
  font.path_ = path;
  font.cell_ = 32;
  font.MakeOutlines();
  return Status::Ok();
}

void ChessFont::SetCellSize(int pixels) {
  if (pixels == cell_) return;
  cell_ = pixels;
  raw_.setPixelSize(pixels);
  MakeOutlines();
}

const std::vector<OutlineIsland>& ChessFont::Islands(unsigned char byte) const {
  std::call_once(islands_->made[byte],
                 [&] { islands_->islands[byte] = OutlineIslands(outlines_[byte]); });
  return islands_->islands[byte];
}

void ChessFont::MakeOutlines() {
  islands_ = std::make_unique<IslandCache>();
  ascent_ = raw_.ascent();
  for (int byte = 0; byte < 256; ++byte) {
    QPainterPath& outline = outlines_[static_cast<std::size_t>(byte)];
    outline = QPainterPath();
    const quint32 glyph = glyphs_.Glyph(static_cast<unsigned char>(byte));
    if (glyph == 0) continue;
    outline = raw_.pathForGlyph(glyph);
    // TrueType outlines are filled by the nonzero winding rule: a contour drawn twice
    // with the same turn (Chess Line's black rook) stays filled.
    outline.setFillRule(Qt::WindingFill);
  }
}

// Reading a chess font file: its layout, glyph outlines and family name.
#include "render/chess_font.h"

#include <QByteArray>

#include "platform/file_io.h"

Status ChessFont::Load(const std::string& path, ChessFont& font) {
  std::string data;
  if (Status read = ReadWholeFile(path, data); !read.ok()) return read;
  QRawFont raw(QByteArray(data.data(), static_cast<qsizetype>(data.size())), 32);
  if (!raw.isValid()) return Status::Fail("not a font file that can be read");
  font.raw_ = raw;
  font.glyphs_ = BoardGlyphs(raw);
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

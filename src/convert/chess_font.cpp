#include "convert/chess_font.h"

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
  font.outlines_ = {};
  return Status::Ok();
}

void ChessFont::SetCellSize(int pixels) {
  if (pixels == cell_) return;
  cell_ = pixels;
  raw_.setPixelSize(pixels);
  outlines_ = {};
}

const QPainterPath& ChessFont::Outline(unsigned char byte) const {
  std::optional<QPainterPath>& outline = outlines_[byte];
  if (!outline) {
    outline = QPainterPath();
    if (const quint32 glyph = glyphs_.Glyph(byte); glyph != 0) outline = raw_.pathForGlyph(glyph);
  }
  return *outline;
}

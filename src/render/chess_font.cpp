// Reading a chess font file: its layout, glyph outlines and family name.
#include "render/chess_font.h"

#include <cstdio>

#include "board/glyphs.h"
#include "platform/file_io.h"
#include "settings/font_file_check.h"

namespace {

// The font's answers for finding the board's glyphs; a glyph draws something when its
// outline at the size the font is first read at is not empty.
class FreeTypeLookup final : public FontGlyphLookup {
 public:
  FreeTypeLookup(const FreeTypeFont& font, int pixels) : font_(font), pixels_(pixels) {}
  bool IsValid() const override { return font_.IsOpen(); }
  bool SupportsCharacter(char32_t character) const override { return font_.SupportsCharacter(character); }
  std::vector<quint32> GlyphsForCharacters(const std::vector<char32_t>& characters) const override {
    std::vector<quint32> glyphs;
    glyphs.reserve(characters.size());
    for (const char32_t c : characters) glyphs.push_back(font_.GlyphForCharacter(c));
    return glyphs;
  }
  bool HasOutline(quint32 glyph) const override { return !font_.Outline(glyph, pixels_).isEmpty(); }
  quint32 GlyphCount() const override { return font_.GlyphCount(); }

 private:
  const FreeTypeFont& font_;
  int pixels_;
};

constexpr int kFirstCell = 32;

}  // namespace

Status ChessFont::Load(const std::string& path, ChessFont& font) {
  std::string data;
  if (Status read = ReadWholeFile(path, data); !read.ok()) return read;
  if (Status whole = CheckFontBytes(data); !whole.ok()) return whole;
  ChessFont loaded;
  if (!loaded.face_->Open(std::move(data)))
    return Status::Fail(std::string(kUnreadableFont) + ": no font in it");
  loaded.glyphs_ = BoardGlyphs(FreeTypeLookup(*loaded.face_, kFirstCell));
  loaded.family_ = loaded.face_->FamilyName();
  loaded.path_ = path;
  loaded.cell_ = kFirstCell;
  loaded.ascent_ = loaded.face_->Ascent(kFirstCell);
  // A font that would draw a square or a piece as nothing would give blank diagrams.
  GlyphTables tables;
  BuildGlyphTables(tables, false);
  for (const GlyphEntry& entry : tables.glyphs) {
    const auto byte = static_cast<unsigned char>(entry.Glyph);
    if (loaded.glyphs_.Glyph(byte) == 0 || loaded.Outline(byte).isEmpty()) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", byte);
      return Status::Fail(std::string(kUnreadableFont) + ": it draws nothing for the board's '" +
                          std::string(1, entry.Glyph) + "' (" + code + ")");
    }
  }
  font = std::move(loaded);
  return Status::Ok();
}

void ChessFont::SetCellSize(int pixels) {
  if (pixels == cell_) return;
  cell_ = pixels;
  ascent_ = face_->Ascent(pixels);
  prepared_ = std::make_unique<Prepared>();
}

const QPainterPath& ChessFont::Outline(unsigned char byte) const {
  Prepared& prepared = *prepared_;
  std::call_once(prepared.outlined[byte], [&] {
    const quint32 glyph = glyphs_.Glyph(byte);
    if (glyph == 0) return;
    QPainterPath outline = face_->Outline(glyph, cell_);
    // TrueType outlines are filled by the nonzero winding rule: a contour drawn twice
    // with the same turn (Chess Line's black rook) stays filled.
    outline.setFillRule(Qt::WindingFill);
    prepared.outlines[byte] = std::move(outline);
  });
  return prepared.outlines[byte];
}

const std::vector<OutlineIsland>& ChessFont::Islands(unsigned char byte) const {
  Prepared& prepared = *prepared_;
  std::call_once(prepared.split[byte], [&] { prepared.islands[byte] = OutlineIslands(Outline(byte)); });
  return prepared.islands[byte];
}

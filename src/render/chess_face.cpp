// Reading a chess font file for drawing: its layout, family and glyph outlines.
#include "render/chess_face.h"

#include <cstdio>

#include "board/glyphs.h"
#include "platform/file_io.h"
#include "render/outline_builder.h"
#include "settings/font_file_check.h"

namespace {

// The font's answers for finding the board's glyphs; a glyph draws something when its
// outline at the size the font is first read at is not empty.
class FreeTypeLookup final : public FontGlyphLookup {
 public:
  FreeTypeLookup(const FreeTypeFont& font, int pixels) : font_(font), pixels_(pixels) {}
  bool IsValid() const override { return font_.IsOpen(); }
  bool SupportsCharacter(char32_t character) const override { return font_.SupportsCharacter(character); }
  std::vector<std::uint32_t> GlyphsForCharacters(const std::vector<char32_t>& characters) const override {
    std::vector<std::uint32_t> glyphs;
    glyphs.reserve(characters.size());
    for (const char32_t c : characters) glyphs.push_back(font_.GlyphForCharacter(c));
    return glyphs;
  }
  bool HasOutline(std::uint32_t glyph) const override {
    return !IsEmptyOutline(font_.Outline(glyph, pixels_));
  }
  std::uint32_t GlyphCount() const override { return font_.GlyphCount(); }

 private:
  const FreeTypeFont& font_;
  int pixels_;
};

constexpr int kFirstCell = 32;

}  // namespace

Status ChessFace::Load(const std::string& path, ChessFace& face) {
  std::string data;
  if (Status read = ReadWholeFile(path, data); !read.ok()) return read;
  if (Status whole = CheckFontBytes(data); !whole.ok()) return whole;
  ChessFace loaded;
  if (!loaded.font_->Open(std::move(data)))
    return Status::Fail(std::string(kUnreadableFont) + ": no font in it");
  loaded.glyphs_ = BoardGlyphs(FreeTypeLookup(*loaded.font_, kFirstCell));
  loaded.family_ = loaded.font_->FamilyName();
  loaded.path_ = path;
  loaded.cell_ = kFirstCell;
  loaded.ascent_ = loaded.font_->Ascent(kFirstCell);
  // A font that would draw a square or a piece as nothing would give blank diagrams.
  GlyphTables tables;
  BuildGlyphTables(tables, false);
  for (const GlyphEntry& entry : tables.glyphs) {
    const auto byte = static_cast<unsigned char>(entry.Glyph);
    if (loaded.glyphs_.Glyph(byte) == 0 || IsEmptyOutline(loaded.Outline(byte))) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", byte);
      return Status::Fail(std::string(kUnreadableFont) + ": it draws nothing for the board's '" +
                          std::string(1, entry.Glyph) + "' (" + code + ")");
    }
  }
  face = std::move(loaded);
  return Status::Ok();
}

void ChessFace::SetCellSize(int pixels) {
  if (pixels == cell_) return;
  cell_ = pixels;
  ascent_ = font_->Ascent(pixels);
  prepared_ = std::make_unique<Prepared>();
}

const GlyphOutline& ChessFace::Outline(unsigned char byte) const {
  Prepared& prepared = *prepared_;
  std::call_once(prepared.outlined[byte], [&] {
    const std::uint32_t glyph = glyphs_.Glyph(byte);
    if (glyph != 0) prepared.outlines[byte] = font_->Outline(glyph, cell_);
  });
  return prepared.outlines[byte];
}

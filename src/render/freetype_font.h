// A font file opened with FreeType alone: its characters, glyph outlines and metrics.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/glyph_outline.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_CharMapRec_;

// A font held in memory and opened with FreeType, without the toolkit's font database:
// reading a font this way needs no GUI application and leaves the system's font
// configuration unread. Its answers are the ones Qt's raw font of the same bytes gives
// on this system (the glyph of a character, the outline of a glyph, the ascent at a
// pixel size), so that a diagram drawn from them has the same pixels. Several threads
// may ask at once.
class FreeTypeFont {
 public:
  FreeTypeFont();
  ~FreeTypeFont();
  FreeTypeFont(const FreeTypeFont&) = delete;
  FreeTypeFont& operator=(const FreeTypeFont&) = delete;

  // Opens the bytes of a font file, kept here; false when FreeType reads no font in them.
  bool Open(std::string data);
  bool IsOpen() const { return face_ != nullptr; }
  const std::string& Data() const { return data_; }

  // The family name the font gives itself, in UTF-8.
  std::string FamilyName() const;
  // The number of glyphs the font's maximum-profile table declares; 0 without one.
  std::uint32_t GlyphCount() const;

  // The glyph a character is drawn with in a line of text, 0 for none: a symbol font's
  // characters are looked for in its symbol map too, and for a character of Latin-1 at
  // the symbol area's U+F0xx, and a missing no-break space or tab is drawn as a space.
  std::uint32_t GlyphForCharacter(char32_t character) const;
  // Whether the font has a glyph of its own for the character, as asked of a font
  // before drawing it.
  bool SupportsCharacter(char32_t character) const;

  // The glyph's outline at a pixel size, in pixels, with its origin on the baseline;
  // empty for a glyph without one.
  GlyphOutline Outline(std::uint32_t glyph, int pixelSize) const;
  // From the top of a text line to its baseline at a pixel size, to 1/64 pixel: the
  // ascent Qt gives a font drawn with light or no hinting (Debian's default), whatever
  // the system's font configuration says, so that pictures are the same everywhere.
  double Ascent(int pixelSize) const;

 private:
  // Characters below this are looked up once and remembered, as the toolkit does: the
  // face's character map can change between lookups of a symbol font without a Unicode
  // map, and the remembered glyphs keep the answers those lookups gave.
  static constexpr char32_t kRememberedCharacters = 0x200;

  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  std::string data_;  // FreeType reads the face from these bytes for as long as it is open
  FT_CharMapRec_* textMap_ = nullptr;    // Unicode, else Apple Roman or Adobe Latin-1
  FT_CharMapRec_* symbolMap_ = nullptr;
  bool symbol_ = false;
  mutable std::mutex mutex_;  // a FreeType face serves one caller at a time
  mutable std::vector<std::uint32_t> remembered_ = std::vector<std::uint32_t>(kRememberedCharacters, 0);
  mutable long charWidth_ = 0;   // the face's character size now, in 1/64 pixel
  mutable long charHeight_ = 0;
  // A glyph as loaded and hinted at one pixel to the font unit, in 1/64 of a unit: its
  // outline at every pixel size is scaled from this, so that it is loaded once.
  struct HintedGlyph {
    bool outlined = false;  // false for a glyph that failed to load or is no outline
    std::vector<long> x;
    std::vector<long> y;
    std::vector<int> tags;
    std::vector<int> ends;  // the last point of each contour
  };
  mutable std::unordered_map<std::uint32_t, HintedGlyph> hinted_;

  const HintedGlyph& Hinted(std::uint32_t glyph) const;

  std::uint32_t InSymbolMap(char32_t character) const;
  // The bytes of one of the font's tables, empty when it has none.
  std::string Table(unsigned long tag) const;
  void SetCharSize(long width, long height, bool always) const;
};

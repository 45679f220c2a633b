// Opening a font with FreeType: character lookup, outlines, ascent.
#include "render/freetype_font.h"

#include "render/outline_builder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_TYPE1_TABLES_H

#include <cmath>
#include <type_traits>

namespace {

constexpr char32_t kNoBreakSpace = 0xA0;
constexpr char32_t kTab = 0x09;
constexpr char32_t kSpace = 0x20;
// Where a symbol font's cmap keeps the characters of Latin-1.
constexpr char32_t kSymbolArea = 0xF000;

// An outline whose points are already in 1/64 pixel, as painter path elements: on-curve
// points joined by lines, a run of quadratic control points split at their midpoints and
// each piece raised to a cubic, and a cubic's two control points taken as they are. A
// contour that starts off the curve starts at the midpoint of its last and first points,
// or at its last point when that one is on the curve.
void AddOutline(const FT_Outline& outline, OutlineBuilder& path) {
  const OutlinePoint origin{0, 0};
  const auto at = [&](int i) {
    return OutlinePoint{static_cast<double>(outline.points[i].x) / 64.0,
                        static_cast<double>(-outline.points[i].y) / 64.0};
  };
  const auto point = [&](int i) { return origin + at(i); };
  const auto raised = [](OutlinePoint from, OutlinePoint control, OutlinePoint to, OutlinePoint (&cubic)[4]) {
    cubic[3] = to;
    cubic[2] = (2 * control + to) / 3;
    cubic[1] = (2 * control + from) / 3;
  };
  int i = 0;
  for (int contour = 0; contour < outline.n_contours; ++contour) {
    const int last = outline.contours[contour];
    OutlinePoint start = at(i);
    if ((outline.tags[i] & 1) == 0) {
      start = (outline.tags[last] & 1) == 0 ? (at(last) + start) / 2.0 : at(last);
      --i;  // the first point is then a control point of the first segment
    }
    start = start + origin;
    path.MoveTo(start);
    // held[0] is where the segment being gathered starts; held[1..count-1] its points.
    OutlinePoint held[4];
    held[0] = start;
    int count = 1;
    while (i < last) {
      ++i;
      held[count++] = point(i);
      const int tag = outline.tags[i] & 3;
      if (tag == FT_CURVE_TAG_CUBIC) {
        if (count < 4) continue;
        // A third cubic control point in a row: the curve ends midway between the
        // last two, and the last starts the next curve.
        held[3] = (held[3] + held[2]) / 2;
        --i;
      } else if (tag == FT_CURVE_TAG_CONIC) {
        if (count < 3) continue;
        // Two quadratic control points in a row: the curve ends midway between them.
        const OutlinePoint middle = (held[1] + held[2]) / 2;
        raised(held[0], held[1], middle, held);
        --i;
      } else if (count == 2) {
        path.LineTo(held[1]);
        held[0] = held[1];
        count = 1;
        continue;
      } else if (count == 3) {
        raised(held[0], held[1], held[2], held);
      }
      path.CubicTo(held[1], held[2], held[3]);
      held[0] = held[3];
      count = 1;
    }
    if (count == 1) {
      path.CloseSubpath();
    } else {
      // The contour's last control points curve back to its start.
      if (count == 2) {
        raised(held[0], held[1], start, held);
      } else {
        held[3] = start;
      }
      path.CubicTo(held[1], held[2], held[3]);
    }
    ++i;
  }
}

}  // namespace

FreeTypeFont::FreeTypeFont() = default;

FreeTypeFont::~FreeTypeFont() {
  if (face_ != nullptr) FT_Done_Face(face_);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

bool FreeTypeFont::Open(std::string data) {
  if (face_ != nullptr || data.empty()) return false;
  if (library_ == nullptr) {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      return false;
    }
    // The toolkit turns the CFF driver's stem darkening on, which changes the hinted
    // outlines of CFF fonts; so do we, for the same outlines.
    FT_Bool noStemDarkening = 0;
    FT_Property_Set(library_, "cff", "no-stem-darkening", &noStemDarkening);
  }
  data_ = std::move(data);
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(data_.data()),
                         static_cast<FT_Long>(data_.size()), 0, &face) != 0) {
    data_.clear();
    return false;
  }
  face_ = face;
  // Text is looked up in the Unicode map, else in a map of a Latin-1 code; a symbol
  // font's own map is where characters not found there are looked for next.
  for (int i = 0; i < face->num_charmaps; ++i) {
    FT_CharMap map = face->charmaps[i];
    switch (map->encoding) {
      case FT_ENCODING_UNICODE:
        textMap_ = map;
        break;
      case FT_ENCODING_APPLE_ROMAN:
      case FT_ENCODING_ADOBE_LATIN_1:
        if (textMap_ == nullptr || textMap_->encoding != FT_ENCODING_UNICODE) textMap_ = map;
        break;
      case FT_ENCODING_ADOBE_CUSTOM:
      case FT_ENCODING_MS_SYMBOL:
        if (symbolMap_ == nullptr) symbolMap_ = map;
        break;
      default:
        break;
    }
  }
  FT_Set_Charmap(face, textMap_);
  // A Type 1 font with a symbol map is no symbol font for the U+F0xx lookup.
  PS_FontInfoRec info;
  symbol_ = symbolMap_ != nullptr && FT_Get_PS_Font_Info(face, &info) != 0;
  return true;
}

std::string FreeTypeFont::FamilyName() const {
  std::string name;
  if (face_ == nullptr || face_->family_name == nullptr) return name;
  // The name is read as Latin-1.
  for (const char* c = face_->family_name; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte < 0x80) {
      name += static_cast<char>(byte);
    } else {
      name += static_cast<char>(0xC0 | (byte >> 6));
      name += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return name;
}

std::uint32_t FreeTypeFont::GlyphCount() const {
  if (face_ == nullptr) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string maxp = Table(TTAG_maxp);
  if (maxp.size() < 6) return 0;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(maxp[4])) << 8 |
         static_cast<unsigned char>(maxp[5]);
}

std::uint32_t FreeTypeFont::InSymbolMap(char32_t character) const {
  FT_Set_Charmap(face_, symbolMap_);
  FT_UInt glyph = FT_Get_Char_Index(face_, character);
  FT_Set_Charmap(face_, textMap_);
  if (glyph == 0 && symbol_ && character < 0x100)
    glyph = FT_Get_Char_Index(face_, character + kSymbolArea);
  return glyph;
}

std::uint32_t FreeTypeFont::GlyphForCharacter(char32_t character) const {
  if (face_ == nullptr) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  if (character < kRememberedCharacters && remembered_[character] != 0) return remembered_[character];
  FT_UInt glyph = FT_Get_Char_Index(face_, character);
  if (glyph == 0 && (character == kNoBreakSpace || character == kTab)) {
    character = kSpace;
    glyph = FT_Get_Char_Index(face_, character);
  }
  if (glyph == 0 && symbolMap_ != nullptr) glyph = InSymbolMap(character);
  if (character < kRememberedCharacters) remembered_[character] = glyph;
  return glyph;
}

bool FreeTypeFont::SupportsCharacter(char32_t character) const {
  if (face_ == nullptr) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  if (character < kRememberedCharacters && remembered_[character] != 0) return true;
  FT_UInt glyph = FT_Get_Char_Index(face_, character);
  if (glyph == 0) {
    if (character == kNoBreakSpace || character == kTab) {
      glyph = FT_Get_Char_Index(face_, kSpace);
    } else if (symbolMap_ != nullptr) {
      glyph = InSymbolMap(character);
    }
  }
  if (character < kRememberedCharacters) remembered_[character] = glyph;
  return glyph != 0;
}

void FreeTypeFont::SetCharSize(long width, long height, bool always) const {
  if (!always && width == charWidth_ && height == charHeight_) return;
  if (FT_Set_Char_Size(face_, width, height, 0, 0) == 0) {
    charWidth_ = width;
    charHeight_ = height;
  }
}

const FreeTypeFont::HintedGlyph& FreeTypeFont::Hinted(std::uint32_t glyph) const {
  const auto [kept, added] = hinted_.try_emplace(glyph);
  HintedGlyph& hinted = kept->second;
  if (!added) return hinted;
  // The glyph is loaded at one pixel to the font unit, hinted as its own instructions
  // say (some fonts place their parts by hinting), and scaled down for each size. The
  // size is set again only when another was set since, as the toolkit sets it: setting
  // it runs the font's own size program, the most of a glyph's load.
  const long unscaled = static_cast<long>(face_->units_per_EM) << 6;
  SetCharSize(unscaled, unscaled, false);
  // A glyph that fails to load (its data cut short, an index past the last glyph)
  // draws nothing.
  if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_BITMAP) != 0) return hinted;
  const FT_GlyphSlot slot = face_->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return hinted;
  const FT_Outline& outline = slot->outline;
  hinted.outlined = true;
  hinted.x.reserve(static_cast<std::size_t>(outline.n_points));
  hinted.y.reserve(static_cast<std::size_t>(outline.n_points));
  for (int i = 0; i < outline.n_points; ++i) {
    hinted.x.push_back(outline.points[i].x);
    hinted.y.push_back(outline.points[i].y);
  }
  hinted.tags.assign(outline.tags, outline.tags + outline.n_points);
  hinted.ends.assign(outline.contours, outline.contours + outline.n_contours);
  return hinted;
}

GlyphOutline FreeTypeFont::Outline(std::uint32_t glyph, int pixelSize) const {
  if (face_ == nullptr) return {};
  std::lock_guard<std::mutex> lock(mutex_);
  const HintedGlyph& hinted = Hinted(glyph);
  if (!hinted.outlined) return {};
  const FT_Fixed scale = FT_MulDiv(static_cast<FT_Long>(pixelSize) * 64, 1 << 10, face_->units_per_EM);
  std::vector<FT_Vector> points(hinted.x.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i].x = FT_MulFix(hinted.x[i], scale);
    points[i].y = FT_MulFix(hinted.y[i], scale);
  }
  // FreeType's own types for the tags and contour ends, which its versions spell apart.
  using Tag = std::remove_pointer_t<decltype(FT_Outline::tags)>;
  using End = std::remove_pointer_t<decltype(FT_Outline::contours)>;
  std::vector<Tag> tags(hinted.tags.size());
  for (std::size_t i = 0; i < tags.size(); ++i) tags[i] = static_cast<Tag>(hinted.tags[i]);
  std::vector<End> ends(hinted.ends.size());
  for (std::size_t i = 0; i < ends.size(); ++i) ends[i] = static_cast<End>(hinted.ends[i]);
  FT_Outline outline{};
  outline.n_contours = static_cast<decltype(outline.n_contours)>(ends.size());
  outline.n_points = static_cast<decltype(outline.n_points)>(points.size());
  outline.points = points.data();
  outline.tags = tags.data();
  outline.contours = ends.data();
  OutlineBuilder path;
  AddOutline(outline, path);
  return path.Take();
}

std::string FreeTypeFont::Table(unsigned long tag) const {
  std::string table;
  if (!FT_IS_SFNT(face_)) return table;
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face_, tag, 0, nullptr, &length) != 0 || length == 0) return table;
  table.resize(length);
  if (FT_Load_Sfnt_Table(face_, tag, 0, reinterpret_cast<FT_Byte*>(table.data()), &length) != 0)
    table.clear();
  return table;
}

double FreeTypeFont::Ascent(int pixelSize) const {
  if (face_ == nullptr) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  const long size = static_cast<long>(pixelSize) * 64;
  SetCharSize(size, size, false);
  FT_Pos ascender = face_->size->metrics.ascender;
  // A font with a bitmap strike of exactly this size has that strike's ascent.
  if (FT_IS_SCALABLE(face_)) {
    for (int i = 0; i < face_->num_fixed_sizes; ++i) {
      if (size != face_->available_sizes[i].x_ppem || size != face_->available_sizes[i].y_ppem) continue;
      face_->face_flags &= ~FT_FACE_FLAG_SCALABLE;
      FT_Select_Size(face_, i);
      if (face_->size->metrics.ascender + face_->size->metrics.descender > 0)
        ascender = face_->size->metrics.ascender;
      FT_Set_Char_Size(face_, size, size, 0, 0);
      face_->face_flags |= FT_FACE_FLAG_SCALABLE;
      break;
    }
  }
  if (!Table(TTAG_EBLC).empty() || !Table(TTAG_CBLC).empty() || !Table(TTAG_bdat).empty())
    return static_cast<double>(ascender) / 64.0;
  // A font of outlines alone: the ascent its tables give, the horizontal header's and
  // then the OS/2 table's (its typographic ascender when it says to use those, else its
  // Windows ascent), to the nearest 1/64 pixel and not to whole pixels, as for a font
  // drawn with light or no hinting (the system's font configuration has no say in it).
  const auto field = [](const std::string& table, std::size_t at) {
    return static_cast<int>(static_cast<unsigned char>(table[at])) << 8 |
           static_cast<unsigned char>(table[at + 1]);
  };
  const auto pixels = [&](int units) {
    const double exact = units * static_cast<double>(pixelSize) / face_->units_per_EM;
    return std::floor(exact * 64 + 0.5) / 64;
  };
  double ascent = static_cast<double>(ascender) / 64.0;
  if (const std::string hhea = Table(TTAG_hhea); hhea.size() >= 10) {
    const auto rise = static_cast<std::int16_t>(field(hhea, 4));
    const auto fall = static_cast<std::int16_t>(field(hhea, 6));
    if (rise != 0 || fall != 0) ascent = pixels(rise);
  }
  if (const std::string os2 = Table(TTAG_OS2); os2.size() >= 78) {
    constexpr int kUseTypoMetrics = 0x80;
    if ((field(os2, 62) & kUseTypoMetrics) != 0) {
      const auto rise = static_cast<std::int16_t>(field(os2, 68));
      const auto fall = static_cast<std::int16_t>(field(os2, 70));
      if (rise != 0 || fall != 0) ascent = pixels(rise);
    } else {
      const auto rise = static_cast<std::uint16_t>(field(os2, 74));
      const auto fall = static_cast<std::uint16_t>(field(os2, 76));
      if (rise != 0 || fall != 0) ascent = pixels(rise);
    }
  }
  return ascent;
}

// A font opened with FreeType alone against Qt's raw font of the same bytes, in every test font.
#include "render/freetype_font.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPainterPath>
#include <QRawFont>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/board_glyphs.h"
#include "render/chess_font.h"
#include "test_font_files.h"
#include "render/outline_builder.h"

namespace {

QByteArray ReadFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each element of the outline and the path, the same kind at the same point, bit for
// bit; and the path made of the outline is the same path again.
void ExpectSameOutline(const GlyphOutline& ours, const QPainterPath& qt, const std::string& what) {
  ASSERT_EQ(static_cast<int>(ours.size()), qt.elementCount()) << what;
  const QPainterPath made = PainterPathOf(ours);
  ASSERT_EQ(made.elementCount(), qt.elementCount()) << what;
  for (int i = 0; i < qt.elementCount(); ++i) {
    const OutlineElement& a = ours[static_cast<std::size_t>(i)];
    const QPainterPath::Element b = qt.elementAt(i);
    const QPainterPath::Element c = made.elementAt(i);
    ASSERT_EQ(static_cast<int>(a.kind), static_cast<int>(b.type)) << what << " element " << i;
    ASSERT_EQ(a.x, b.x) << what << " element " << i;
    ASSERT_EQ(a.y, b.y) << what << " element " << i;
    ASSERT_EQ(c.type, b.type) << what << " element " << i;
    ASSERT_EQ(c.x, b.x) << what << " element " << i;
    ASSERT_EQ(c.y, b.y) << what << " element " << i;
  }
  EXPECT_EQ(IsEmptyOutline(ours), qt.isEmpty()) << what;
}

// A lookup through the FreeType font, as the converter asks it.
class Lookup final : public FontGlyphLookup {
 public:
  explicit Lookup(const FreeTypeFont& font) : font_(font) {}
  bool IsValid() const override { return font_.IsOpen(); }
  bool SupportsCharacter(char32_t c) const override { return font_.SupportsCharacter(c); }
  std::vector<quint32> GlyphsForCharacters(const std::vector<char32_t>& characters) const override {
    std::vector<quint32> glyphs;
    for (const char32_t c : characters) glyphs.push_back(font_.GlyphForCharacter(c));
    return glyphs;
  }
  bool HasOutline(quint32 glyph) const override { return !IsEmptyOutline(font_.Outline(glyph, 32)); }
  quint32 GlyphCount() const override { return font_.GlyphCount(); }

 private:
  const FreeTypeFont& font_;
};

// The name, the glyph count, the glyph of every character of the basic plane, and so
// the board's glyph table and layout, are Qt's.
TEST(FreeTypeFontTest, CharactersAndNamesAreThoseOfQtsRawFont) {
  const std::vector<std::string> files = TestFontFiles();
  if (files.empty()) GTEST_SKIP() << "VELMORAN_TEST_FONTS is unset: this test needs real chess fonts";
  for (const std::string& file : files) {
    const QByteArray data = ReadFile(file);
    ASSERT_FALSE(data.isEmpty()) << file;
    const QRawFont raw(data, 32);
    ASSERT_TRUE(raw.isValid()) << file;
    FreeTypeFont font;
    ASSERT_TRUE(font.Open(data.toStdString())) << file;
    EXPECT_EQ(font.FamilyName(), raw.familyName().toStdString()) << file;
    const QByteArray maxp = raw.fontTable("maxp");
    ASSERT_GE(maxp.size(), 6) << file;
    EXPECT_EQ(font.GlyphCount(), static_cast<quint32>(static_cast<unsigned char>(maxp[4])) << 8 |
                                     static_cast<unsigned char>(maxp[5]))
        << file;
    const BoardGlyphs ours{Lookup(font)};
    const BoardGlyphs qt = BoardGlyphsOf(raw);
    EXPECT_EQ(ours.Layout(), qt.Layout()) << file;
    for (int byte = 0; byte < 256; ++byte)
      EXPECT_EQ(ours.Glyph(static_cast<unsigned char>(byte)), qt.Glyph(static_cast<unsigned char>(byte)))
          << file << " byte " << byte;
    for (char32_t c = 0; c < 0x10000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const QChar unit(static_cast<char16_t>(c));
      quint32 glyph = 0;
      int count = 1;
      ASSERT_TRUE(raw.glyphIndexesForChars(&unit, 1, &glyph, &count));
      ASSERT_EQ(font.GlyphForCharacter(c), glyph) << file << " U+" << std::hex << static_cast<unsigned>(c);
      ASSERT_EQ(font.SupportsCharacter(c), raw.supportsCharacter(static_cast<uint>(c)))
          << file << " U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

// Every glyph's outline and the ascent at the sizes a picture's cell may take, from
// the smallest through the odd and even sizes to the largest.
TEST(FreeTypeFontTest, OutlinesAndAscentAreThoseOfQtsRawFont) {
  const std::vector<std::string> files = TestFontFiles();
  if (files.empty()) GTEST_SKIP() << "VELMORAN_TEST_FONTS is unset: this test needs real chess fonts";
  for (const std::string& file : files) {
    const QByteArray data = ReadFile(file);
    QRawFont raw(data, 32);
    ASSERT_TRUE(raw.isValid()) << file;
    FreeTypeFont font;
    ASSERT_TRUE(font.Open(data.toStdString())) << file;
    const quint32 count = font.GlyphCount();
    ASSERT_GT(count, 0u) << file;
    // Every cell size a picture may take.
    for (int pixels = 4; pixels <= 1024; ++pixels) {
      raw.setPixelSize(pixels);
      ASSERT_EQ(font.Ascent(pixels), raw.ascent()) << file << " at " << pixels;
    }
    for (const int pixels : {4, 5, 9, 17, 24, 31, 32, 33, 45, 64, 65, 100, 255, 512, 1024}) {
      raw.setPixelSize(pixels);
      for (quint32 glyph = 0; glyph < count; ++glyph) {
        ExpectSameOutline(font.Outline(glyph, pixels), raw.pathForGlyph(glyph),
                       file + " glyph " + std::to_string(glyph) + " at " + std::to_string(pixels));
      }
    }
  }
}

TEST(FreeTypeFontTest, BytesThatHoldNoFontDoNotOpen) {
  FreeTypeFont font;
  EXPECT_FALSE(font.Open(std::string()));
  EXPECT_FALSE(font.Open(std::string(4096, 'x')));
  EXPECT_FALSE(font.IsOpen());
  EXPECT_EQ(font.GlyphForCharacter(U'a'), 0u);
  EXPECT_TRUE(IsEmptyOutline(font.Outline(1, 32)));
}

}  // namespace

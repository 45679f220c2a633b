// The chess fonts the install script leaves in the test folder: every board byte must
// be drawn at its Windows-1252 character, with an outline, through each of the font's
// Unicode maps, as browsers and other programs read them. Beside them, in as-shipped/,
// the package's builds as they come: the editor's own lookup must find in those the
// very glyphs their repaired copies map.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPainterPath>
#include <QRawFont>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/glyphs.h"
#include "base/cp1252.h"
#include "render/board_glyphs.h"

namespace {

std::string TestFontFolder() {
  const char* folder = std::getenv("VELMORAN_TEST_FONTS");
  return folder != nullptr && *folder != '\0' ? std::string(folder) : std::string();
}

constexpr const char* kNoTestFonts =
    "VELMORAN_TEST_FONTS is unset: this test needs real chess fonts (scripts/test fills "
    "build/test-fonts with ./scripts/install-fonts)";

// The bytes of the 26 square glyphs and of both frame sets with their coordinates.
std::set<unsigned char> BoardBytes() {
  std::set<unsigned char> bytes;
  for (bool doubleLines : {false, true}) {
    GlyphTables tables;
    BuildGlyphTables(tables, doubleLines);
    for (const GlyphEntry& entry : tables.glyphs) bytes.insert(static_cast<unsigned char>(entry.Glyph));
    for (char border : tables.borders) bytes.insert(static_cast<unsigned char>(border));
  }
  return bytes;
}

QStringList FontFiles(const QString& folder) {
  return QDir(folder).entryList({"*.TTF", "*.ttf"}, QDir::Files, QDir::Name);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

unsigned Read16(const QByteArray& data, qsizetype at) {
  if (at < 0 || at + 2 > data.size()) return 0;
  return static_cast<unsigned>(static_cast<unsigned char>(data[at])) << 8 | static_cast<unsigned char>(data[at + 1]);
}

unsigned long Read32(const QByteArray& data, qsizetype at) {
  return static_cast<unsigned long>(Read16(data, at)) << 16 | Read16(data, at + 2);
}

// One Unicode subtable of a font's character map, read for itself rather than through
// the one map a font library picks.
struct UnicodeMap {
  unsigned platform = 0;
  unsigned encoding = 0;
  QByteArray table;  // the whole cmap table
  qsizetype at = 0;  // where the subtable starts

  unsigned Format() const { return Read16(table, at); }

  // The glyph of a character in a segment-mapped (format 4) subtable; 0 when unmapped.
  unsigned Glyph(char32_t c) const {
    const unsigned segments = Read16(table, at + 6) / 2;
    const qsizetype ends = at + 14;
    const qsizetype starts = ends + 2 * segments + 2;
    const qsizetype deltas = starts + 2 * segments;
    const qsizetype offsets = deltas + 2 * segments;
    for (unsigned i = 0; i < segments; ++i) {
      if (Read16(table, ends + 2 * i) < c) continue;
      const unsigned start = Read16(table, starts + 2 * i);
      if (start > c) return 0;
      const unsigned delta = Read16(table, deltas + 2 * i);
      const unsigned offset = Read16(table, offsets + 2 * i);
      if (offset == 0) return (c + delta) & 0xFFFF;
      const unsigned glyph = Read16(table, offsets + 2 * i + offset + 2 * (c - start));
      return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
    }
    return 0;
  }
};

std::vector<UnicodeMap> UnicodeMaps(const QRawFont& font) {
  const QByteArray cmap = font.fontTable("cmap");
  std::vector<UnicodeMap> maps;
  const unsigned count = Read16(cmap, 2);
  for (unsigned i = 0; i < count; ++i) {
    const qsizetype record = 4 + 8 * static_cast<qsizetype>(i);
    UnicodeMap map{Read16(cmap, record), Read16(cmap, record + 2), cmap,
                   static_cast<qsizetype>(Read32(cmap, record + 4))};
    if (map.platform == 0 || (map.platform == 3 && (map.encoding == 1 || map.encoding == 10))) {
      maps.push_back(map);
    }
  }
  return maps;
}

class InstalledFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = TestFontFolder();
    if (folder.empty()) GTEST_SKIP() << kNoTestFonts;
    fonts = QString::fromStdString(folder);
    ASSERT_FALSE(FontFiles(fonts).isEmpty()) << "no chess fonts in " << folder;
  }

  QString fonts;
};

TEST_F(InstalledFontsTest, EveryBoardByteIsAnOutlinedGlyphAtItsWindows1252Character) {
  const std::set<unsigned char> bytes = BoardBytes();
  ASSERT_EQ(bytes.size(), 26u + 24u + 24u);
  for (const QString& file : FontFiles(fonts)) {
    const QRawFont font(ReadFile(fonts + "/" + file), 32);
    ASSERT_TRUE(font.isValid()) << file.toStdString();
    const std::vector<UnicodeMap> maps = UnicodeMaps(font);
    bool windows = false;
    for (const UnicodeMap& map : maps) windows = windows || map.platform == 3;
    EXPECT_TRUE(windows) << file.toStdString() << " has no Windows Unicode map";
    for (const UnicodeMap& map : maps) {
      ASSERT_EQ(map.Format(), 4u) << file.toStdString() << " map " << map.platform << "," << map.encoding;
      for (unsigned char byte : bytes) {
        const unsigned glyph = map.Glyph(Cp1252ToUnicode(byte));
        EXPECT_TRUE(glyph != 0 && !font.pathForGlyph(glyph).isEmpty())
            << file.toStdString() << " map " << map.platform << "," << map.encoding << ": byte 0x"
            << std::hex << static_cast<int>(byte) << " draws nothing";
      }
    }
  }
}

class AsShippedFontsTest : public InstalledFontsTest {
 protected:
  void SetUp() override {
    InstalledFontsTest::SetUp();
    if (IsSkipped()) return;
    shipped = fonts + "/as-shipped";
    if (FontFiles(shipped).isEmpty()) {
      GTEST_SKIP() << "no fonts in " << shipped.toStdString()
                   << " (scripts/test puts them there with ./scripts/install-fonts --as-shipped)";
    }
  }

  QString shipped;
};

// The repair changes only the character maps, so glyph indexes mean the same glyph in
// a build and in its repaired copy.
TEST_F(AsShippedFontsTest, TheEditorFindsTheGlyphsOfTheRepairedCopy) {
  const std::set<unsigned char> bytes = BoardBytes();
  int macRoman = 0;
  for (const QString& file : FontFiles(shipped)) {
    const QByteArray original = ReadFile(shipped + "/" + file);
    const QByteArray repairedData = ReadFile(fonts + "/" + file);
    ASSERT_FALSE(repairedData.isEmpty()) << file.toStdString() << " was not installed";
    const QRawFont asShipped(original, 32);
    const QRawFont repaired(repairedData, 32);
    const BoardGlyphs glyphs = BoardGlyphsOf(asShipped);
    EXPECT_EQ(BoardGlyphsOf(repaired).Layout(), FontLayout::Windows1252) << file.toStdString();
    if (glyphs.Layout() == FontLayout::MacRoman) {
      ++macRoman;
    } else {
      EXPECT_EQ(original, repairedData) << file.toStdString() << " was already right, yet rewritten";
    }
    for (unsigned char byte : bytes) {
      const QChar character(static_cast<char16_t>(Cp1252ToUnicode(byte)));
      quint32 expected = 0;
      int count = 1;
      ASSERT_TRUE(repaired.glyphIndexesForChars(&character, 1, &expected, &count));
      EXPECT_EQ(glyphs.Glyph(byte), expected)
          << file.toStdString() << ": byte 0x" << std::hex << static_cast<int>(byte);
    }
  }
  EXPECT_GT(macRoman, 0) << "no Mac Roman build among the fonts as shipped";
}

TEST(UnreachedGlyphTest, NoneInAFontWhoseOutlinesAreAllMapped) {
  const std::string folder = TestFontFolder();
  if (folder.empty()) GTEST_SKIP() << kNoTestFonts;
  const QString fonts = QString::fromStdString(folder);
  for (const QString& file : FontFiles(fonts)) {
    const QRawFont font(ReadFile(fonts + "/" + file), 32);
    EXPECT_EQ(UnreachedOutlinedGlyph(font), 0u) << file.toStdString();
  }
}

}  // namespace

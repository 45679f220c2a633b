// The PNG encoder on pictures of every colour type it writes: the file is well formed (each
// chunk's checksum, an image data stream that zlib inflates to the rows the header implies)
// and reads back through Qt with every pixel as it was.
#include "render/png_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QColor>
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

struct Chunk {
  std::string type;
  std::string data;
  bool checksumRight = false;
};

// The file's chunks after the signature, each with whether its CRC matches.
std::vector<Chunk> Chunks(const std::string& png) {
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = BigEndian(png, at);
    if (at + 12 + length > png.size()) break;
    Chunk chunk{png.substr(at + 4, 4), png.substr(at + 8, length)};
    const auto* typed = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    chunk.checksumRight = crc32(0, typed, length + 4) == BigEndian(png, at + 8 + length);
    chunks.push_back(chunk);
    at += 12 + length;
  }
  return chunks;
}

// A picture whose pixel (x, y) is colour(x, y).
QImage Picture(int width, int height, const std::function<QRgb(int, int)>& colour) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, colour(x, y));
  }
  return image;
}

// The colour at index i of n colours, none of them grey.
QRgb Tint(int i) { return qRgb(40 + (i * 37) % 200, 10 + (i * 11) % 240, 250 - (i * 53) % 230); }

struct PictureRow {
  const char* name;
  QImage image;
  int colourType;  // as the header gives it
  int bits;
};

std::vector<PictureRow> Pictures() {
  // Odd widths leave part of each row's last byte unused at 1, 2 and 4 bits a pixel.
  return {
      {"TwoColours", Picture(37, 9, [](int x, int y) { return Tint((x + y) % 2); }), 3, 1},
      {"FourColours", Picture(35, 7, [](int x, int y) { return Tint((x * y) % 4); }), 3, 2},
      {"SixteenColours", Picture(33, 16, [](int x, int y) { return Tint((x + 3 * y) % 16); }), 3, 4},
      {"TwoHundredColours", Picture(40, 40, [](int x, int y) { return Tint((x * 40 + y) % 200); }), 3, 8},
      {"EveryGrey", Picture(64, 64, [](int x, int y) { return qRgb((x * 4 + y) % 256, (x * 4 + y) % 256, (x * 4 + y) % 256); }), 0, 8},
      {"FullColour", Picture(50, 30, [](int x, int y) { return qRgb(x * 5, y * 8, (x * y) % 256); }), 2, 8},
      {"OnePixel", Picture(1, 1, [](int, int) { return qRgb(1, 2, 3); }), 3, 1},
      // A diagram's kind of picture: flat ground, rows repeated, antialiased edges.
      {"Diagram", Picture(320, 320, [](int x, int y) {
         const int edge = ((x / 32 + y / 32) % 3 == 0) ? std::abs((x % 32) - (y % 32)) * 8 : 255;
         const int grey = edge > 255 ? 255 : edge;
         return qRgb(grey, grey, grey);
       }), 0, 8},
  };
}

TEST(PngEncoderTest, EveryColourTypeIsWellFormedAndReadsBackExactly) {
  for (const PictureRow& row : Pictures()) {
    SCOPED_TRACE(row.name);
    const std::string png = EncodePng(row.image);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    const std::vector<Chunk> chunks = Chunks(png);
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    std::string imageData;
    for (const Chunk& chunk : chunks) {
      EXPECT_TRUE(chunk.checksumRight) << chunk.type;
      if (chunk.type == "IDAT") imageData += chunk.data;
    }
    const std::string& header = chunks.front().data;
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(BigEndian(header, 0), static_cast<std::uint32_t>(row.image.width()));
    EXPECT_EQ(BigEndian(header, 4), static_cast<std::uint32_t>(row.image.height()));
    EXPECT_EQ(header[8], static_cast<char>(row.bits));
    EXPECT_EQ(header[9], static_cast<char>(row.colourType));

    // zlib, a decoder other than the one that compressed it, checks the stream's own
    // checksum as it inflates.
    const std::size_t channels = row.colourType == 2 ? 3 : 1;
    const std::size_t rowBytes = (static_cast<std::size_t>(row.image.width()) * channels * row.bits + 7) / 8;
    const std::size_t expected = static_cast<std::size_t>(row.image.height()) * (rowBytes + 1);
    std::string rows(expected + 16, '\0');
    uLongf size = rows.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                         reinterpret_cast<const Bytef*>(imageData.data()), imageData.size()),
              Z_OK);
    EXPECT_EQ(size, expected);

    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
    decoded = decoded.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), row.image.size());
    int differing = 0;
    for (int y = 0; y < decoded.height(); ++y) {
      for (int x = 0; x < decoded.width(); ++x) differing += decoded.pixel(x, y) != row.image.pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

// One thread's compressor serves picture after picture: a later picture's file does not
// depend on what was encoded before it.
TEST(PngEncoderTest, TheSamePictureGivesTheSameBytesWhateverCameBefore) {
  const std::vector<PictureRow> pictures = Pictures();
  const std::string first = EncodePng(pictures.back().image);
  for (const PictureRow& row : pictures) static_cast<void>(EncodePng(row.image));
  EXPECT_EQ(EncodePng(pictures.back().image), first);
}

}  // namespace

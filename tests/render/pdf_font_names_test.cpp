// Subset tags given to the font dictionaries of a PDF in memory and in a file.
#include "render/pdf_font_names.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// A document with text on a few pages; with noise first, a picture that does not
// compress, so that the fonts at its end come after the first mebibyte.
QByteArray Document(bool noise) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    if (noise) {
      QImage picture(1600, 1600, QImage::Format_RGB32);
      QRandomGenerator random(29);
      for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) line[x] = random.generate() | 0xFF000000u;
      }
      painter.drawImage(QRectF(0, 0, 2000, 2000), picture);
      writer.newPage();
    }
    for (int page = 0; page < 3; ++page) {
      if (page > 0) writer.newPage();
      painter.drawText(QPointF(100, 100), QStringLiteral("Page %1: 1. e4 e5 2. Nf3").arg(page + 1));
    }
  }
  return buffer.data();
}

int TaggedFonts(const QByteArray& pdf) {
  return static_cast<int>(
      QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/BaseFont /[A-Z]{6}\\+"))));
}

// The fonts are tagged wherever they lie, in a small document and after a mebibyte.
TEST(PdfFontNamesTest, FontsAreTaggedWhereverTheyLie) {
  for (const bool noise : {false, true}) {
    SCOPED_TRACE(noise ? "fonts after the first mebibyte" : "a small document");
    const QByteArray plain = Document(noise);
    if (noise) {
      ASSERT_GT(plain.indexOf("/FontName /"), 1 << 20);
    }
    const QByteArray tagged = WithSubsetTags(plain);
    ASSERT_EQ(TaggedFonts(plain), 0);
    ASSERT_GT(TaggedFonts(tagged), 0);
  }
}

}  // namespace

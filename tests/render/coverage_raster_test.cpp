// The coverage filled without the toolkit against the toolkit's own fill, pixel for pixel.
#include "render/coverage_raster.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "render/chess_font.h"
#include "test_font_files.h"

namespace {

GlyphOutline ToOutline(const QPainterPath& path) {
  GlyphOutline outline;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    OutlineElement::Kind kind = OutlineElement::Kind::MoveTo;
    if (e.type == QPainterPath::LineToElement) kind = OutlineElement::Kind::LineTo;
    if (e.type == QPainterPath::CurveToElement) kind = OutlineElement::Kind::CurveTo;
    if (e.type == QPainterPath::CurveToDataElement) kind = OutlineElement::Kind::CurveToData;
    outline.push_back({kind, e.x, e.y});
  }
  return outline;
}

// The path moved by the offset filled as the glyph cells fill a glyph, on a transparent
// picture, against RasterizeOutline: the first pixel where the picture's alpha and the
// mask's coverage differ, or where the mask strays off the picture; empty when they agree.
std::string FirstDifference(const QPainterPath& path, QPointF offset, QImage& picture) {
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::black));
    painter.drawPath(path.translated(offset));
  }
  const CoverageMask mask =
      RasterizeOutline(ToOutline(path), offset.x(), offset.y(), picture.width(), picture.height());
  if (!mask.Empty() && (mask.left < 0 || mask.top < 0 || mask.left + mask.width > picture.width() ||
                        mask.top + mask.height > picture.height()))
    return "the mask reaches beyond the picture";
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const int toolkit = qAlpha(row[x]);
      const int ours = mask.At(x, y);
      if (toolkit != ours)
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): the toolkit " +
               std::to_string(toolkit) + ", ours " + std::to_string(ours);
    }
  }
  return {};
}

// Every glyph of every test font at the cell sizes pictures take, in cells of a picture
// three cells square: at its top left and bottom right corners, where the picture's edges
// cut the glyphs' overhang, at its middle, and at the top right.
TEST(CoverageRasterTest, GlyphsAreFilledAsTheToolkitFillsThem) {
  const std::vector<std::string> files = TestFontFiles();
  if (files.empty())
    GTEST_SKIP() << "VELMORAN_TEST_FONTS is unset: this test needs real chess fonts";
  constexpr int kCells = 3;
  const QPoint places[] = {{0, 0}, {1, 1}, {2, 2}, {2, 0}};
  for (const std::string& file : files) {
    ChessFont font;
    ASSERT_TRUE(ChessFont::Load(file, font).ok()) << file;
    for (const int cell : {8, 16, 24, 32, 45, 64, 128}) {
      font.SetCellSize(cell);
      QImage picture(kCells * cell, kCells * cell, QImage::Format_ARGB32_Premultiplied);
      for (int byte = 0; byte < 256; ++byte) {
        const QPainterPath& outline = font.Outline(static_cast<unsigned char>(byte));
        if (outline.isEmpty()) continue;
        for (const QPoint place : places) {
          const QPointF offset(place.x() * cell, place.y() * cell + font.Ascent());
          const std::string difference = FirstDifference(outline, offset, picture);
          ASSERT_EQ(difference, "") << file << " byte " << byte << " in cells of " << cell
                                    << " at column " << place.x() << ", row " << place.y();
        }
      }
    }
  }
}

QPainterPath Polygon(const std::vector<QPointF>& points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
  path.closeSubpath();
  return path;
}

struct SyntheticCase {
  const char* name;
  QSize picture;
  std::function<QPainterPath()> path;
};

// Shapes that take the paths the glyphs may not: windings that add up, crossings,
// shapes smaller than a pixel, shapes cut by the picture's edges or wholly off it.
TEST(CoverageRasterTest, ShapesAreFilledAsTheToolkitFillsThem) {
  const SyntheticCase cases[] = {
      {"a square drawn twice stays filled once",
       {20, 20},
       [] {
         QPainterPath path = Polygon({{2.3, 2.7}, {15.1, 2.7}, {15.1, 14.9}, {2.3, 14.9}});
         path.addPath(Polygon({{2.3, 2.7}, {15.1, 2.7}, {15.1, 14.9}, {2.3, 14.9}}));
         path.setFillRule(Qt::WindingFill);
         return path;
       }},
      {"a hole wound the other way",
       {24, 24},
       [] {
         QPainterPath path = Polygon({{1.5, 1.5}, {22.25, 1.5}, {22.25, 22.75}, {1.5, 22.75}});
         path.addPath(Polygon({{6.1, 6.1}, {6.1, 17.3}, {17.6, 17.3}, {17.6, 6.1}}));
         path.setFillRule(Qt::WindingFill);
         return path;
       }},
      {"a star crossing itself",
       {40, 40},
       [] {
         QPainterPath path =
             Polygon({{20.2, 1.3}, {31.7, 37.1}, {1.1, 14.6}, {38.9, 14.6}, {8.7, 37.1}});
         path.setFillRule(Qt::WindingFill);
         return path;
       }},
      {"a bow tie",
       {16, 16},
       [] {
         return Polygon({{1.2, 1.1}, {14.8, 14.6}, {14.8, 1.1}, {1.2, 14.6}});
       }},
      {"a triangle within one pixel",
       {4, 4},
       [] {
         return Polygon({{1.1, 1.2}, {1.8, 1.3}, {1.4, 1.9}});
       }},
      {"a sliver across pixels",
       {12, 6},
       [] {
         return Polygon({{0.4, 2.5}, {11.6, 2.9}, {11.6, 2.95}});
       }},
      {"a dot of a curve",
       {5, 5},
       [] {
         QPainterPath path;
         path.addEllipse(QPointF(2.3, 2.6), 0.35, 0.3);
         return path;
       }},
      {"points on sixty-fourths and halves of them",
       {6, 6},
       [] {
         return Polygon({{1.0 / 128, 0.5 / 64},
                         {4.5 / 64 + 3, -0.5 / 64},
                         {5.0 - 1.5 / 64, 5.5 / 64 + 4},
                         {-2.5 / 64, 3.0 + 0.5 / 64}});
       }},
      {"a curved shape cut by the top left corner",
       {30, 30},
       [] {
         QPainterPath path;
         path.addEllipse(QPointF(1.3, 2.2), 9.6, 7.1);
         return path;
       }},
      {"a curved shape cut by the bottom right corner",
       {30, 30},
       [] {
         QPainterPath path;
         path.addEllipse(QPointF(27.5, 28.4), 9.6, 7.1);
         return path;
       }},
      {"a bar taller than the picture",
       {10, 10},
       [] {
         return Polygon({{3.3, -12.7}, {6.6, -12.7}, {6.6, 23.1}, {3.3, 23.1}});
       }},
      {"a bar wider than the picture",
       {10, 10},
       [] {
         return Polygon({{-14.2, 3.4}, {25.7, 3.1}, {25.7, 6.9}, {-14.2, 6.6}});
       }},
      {"curves left of the picture carry their winding in",
       {20, 20},
       [] {
         QPainterPath path;
         path.moveTo(-30, 2.5);
         path.lineTo(10.5, 2.5);
         path.lineTo(10.5, 17.5);
         path.lineTo(-30, 17.5);
         path.cubicTo(-60, 12, -50, 6, -30, 2.5);
         return path;
       }},
      {"a curve bulging far off the picture, cut into its most lines",
       {10, 10},
       [] {
         QPainterPath path;
         path.moveTo(2.2, 3.1);
         path.cubicTo(-40000, 60000, 40000, 60000, 7.9, 3.4);
         path.closeSubpath();
         return path;
       }},
      {"a shape wholly left of the picture",
       {10, 10},
       [] {
         return Polygon({{-8.5, 1.5}, {-0.5, 1.5}, {-0.5, 8.5}, {-8.5, 8.5}});
       }},
      {"a shape wholly below the picture",
       {10, 10},
       [] {
         return Polygon({{1.5, 10.5}, {8.5, 10.5}, {8.5, 18.5}});
       }},
      {"a large circle of many lines",
       {260, 260},
       [] {
         QPainterPath path;
         path.addEllipse(QPointF(130.3, 129.7), 127.2, 126.9);
         return path;
       }},
  };
  for (const SyntheticCase& c : cases) {
    QImage picture(c.picture, QImage::Format_ARGB32_Premultiplied);
    const QPainterPath path = c.path();
    EXPECT_EQ(FirstDifference(path, {0, 0}, picture), "") << c.name;
    EXPECT_EQ(FirstDifference(path, {0.3, -0.7}, picture), "") << c.name << ", moved";
  }
}

}  // namespace

// Splitting an outline into groups of contours that can be filled apart.
#include "render/outline_islands.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

namespace {

QPainterPath Box(qreal left, qreal top, qreal size, bool clockwise = true) {
  QPainterPath box;
  box.moveTo(left, top);
  if (clockwise) {
    box.lineTo(left + size, top);
    box.lineTo(left + size, top + size);
    box.lineTo(left, top + size);
  } else {
    box.lineTo(left, top + size);
    box.lineTo(left + size, top + size);
    box.lineTo(left + size, top);
  }
  box.closeSubpath();
  return box;
}

QPainterPath Joined(const std::vector<QPainterPath>& contours) {
  QPainterPath joined;
  joined.setFillRule(Qt::WindingFill);
  for (const QPainterPath& contour : contours) joined.addPath(contour);
  return joined;
}

QImage Filled(const std::vector<QPainterPath>& paths) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (const QPainterPath& path : paths) painter.fillPath(path, Qt::black);
  return image;
}

// A piece outline with a hole cut in it (the other way round) and a strip beside it
// that stays clear of it; a strip crossing a box (same winding, overlapping).
TEST(OutlineIslandsTest, KeepsHolesAndOverlapsWithTheirContourAndSplitsTheRest) {
  const QPainterPath piece = Box(2, 2, 16);
  const QPainterPath hole = Box(6, 6, 8, false);
  const QPainterPath strip = Box(24, 2, 6);
  const QPainterPath crossing = Box(26, 6, 10);
  const QPainterPath outline = Joined({piece, strip, hole, crossing});

  const std::vector<OutlineIsland> islands = OutlineIslands(outline);
  ASSERT_EQ(islands.size(), 2u);
  EXPECT_EQ(islands[0].path.elementCount(), piece.elementCount() + hole.elementCount());
  EXPECT_EQ(islands[1].path.elementCount(), strip.elementCount() + crossing.elementCount());

  // Filled one by one, the islands paint what the outline paints.
  std::vector<QPainterPath> apart;
  for (const OutlineIsland& island : islands) apart.push_back(island.path);
  EXPECT_EQ(Filled(apart), Filled({outline}));
}

TEST(OutlineIslandsTest, TheSameContoursAtTheSamePlacesHaveTheSameKey) {
  const QPainterPath piece = Box(2, 2, 16);
  const QPainterPath hole = Box(6, 6, 8, false);
  const std::vector<OutlineIsland> one = OutlineIslands(Joined({piece, hole, Box(24, 2, 6)}));
  const std::vector<OutlineIsland> other = OutlineIslands(Joined({Box(24, 30, 6), hole, piece}));
  ASSERT_EQ(one.size(), 2u);
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(one[0].key, other[1].key);  // in another order of contours
  EXPECT_NE(one[1].key, other[0].key);  // the same strip elsewhere
  EXPECT_TRUE(OutlineIslands(QPainterPath()).empty());
}

}  // namespace

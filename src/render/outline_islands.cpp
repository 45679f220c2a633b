// Splitting a glyph outline into islands of contours that can be filled apart.
#include "render/outline_islands.h"

#include <QRectF>
#include <algorithm>
#include <numeric>

#include "render/svg_path_data.h"

namespace {

std::vector<QPainterPath> Contours(const QPainterPath& outline) {
  std::vector<QPainterPath> contours;
  const int count = outline.elementCount();
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element e = outline.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        contours.emplace_back();
        contours.back().setFillRule(Qt::WindingFill);
        contours.back().moveTo(e.x, e.y);
        break;
      case QPainterPath::LineToElement:
        if (!contours.empty()) contours.back().lineTo(e.x, e.y);
        break;
      case QPainterPath::CurveToElement:
        if (i + 2 < count && !contours.empty()) {
          contours.back().cubicTo(e, outline.elementAt(i + 1), outline.elementAt(i + 2));
        }
        i += 2;
        break;
      case QPainterPath::CurveToDataElement:
        break;
    }
  }
  return contours;
}

std::size_t Root(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

std::vector<OutlineIsland> OutlineIslands(const QPainterPath& outline) {
  const std::vector<QPainterPath> contours = Contours(outline);
  std::vector<QRectF> bounds;
  bounds.reserve(contours.size());
  for (const QPainterPath& contour : contours) bounds.push_back(contour.boundingRect());

  // Contours whose filled areas meet, or of which one holds the other (a hole in its
  // outline), are joined into one island.
  std::vector<std::size_t> parent(contours.size());
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  for (std::size_t i = 0; i < contours.size(); ++i) {
    for (std::size_t j = i + 1; j < contours.size(); ++j) {
      if (Root(parent, i) == Root(parent, j)) continue;
      // Closed rectangles, so that contours that only touch are joined too.
      const QRectF& a = bounds[i];
      const QRectF& b = bounds[j];
      if (a.right() < b.left() || b.right() < a.left() || a.bottom() < b.top() ||
          b.bottom() < a.top())
        continue;
      if (contours[i].intersects(contours[j])) parent[Root(parent, j)] = Root(parent, i);
    }
  }

  std::vector<OutlineIsland> islands;
  std::vector<std::size_t> islandOf(contours.size(), contours.size());
  std::vector<std::vector<std::string>> keys;
  for (std::size_t i = 0; i < contours.size(); ++i) {
    const std::size_t root = Root(parent, i);
    if (islandOf[root] == contours.size()) {
      islandOf[root] = islands.size();
      islands.emplace_back();
      islands.back().path.setFillRule(Qt::WindingFill);
      keys.emplace_back();
    }
    const std::size_t at = islandOf[root];
    islands[at].path.addPath(contours[i]);
    keys[at].push_back(SvgPathData(contours[i]));  // each contour at its own place
  }
  for (std::size_t at = 0; at < islands.size(); ++at) {
    std::sort(keys[at].begin(), keys[at].end());
    for (const std::string& key : keys[at]) islands[at].key += key;
  }
  return islands;
}

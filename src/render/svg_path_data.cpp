// Writing outlines as compact SVG path data.
#include "render/svg_path_data.h"

#include <cmath>
#include <cstdlib>

namespace {

// Coordinates are written in tenths of a unit: far below what shows, and exact for
// every point FreeType makes.
using Tenths = long long;

Tenths ToTenths(qreal pixels) { return std::llround(pixels * kSvgUnitsPerPixel * 10); }

struct Point {
  Tenths x = 0;
  Tenths y = 0;
  bool operator==(const Point&) const = default;
};

Point ToTenths(const QPainterPath::Element& e) { return {ToTenths(e.x), ToTenths(e.y)}; }

class PathText {
 public:
  // A command letter, left out when it repeats the one before (SVG repeats it for
  // further numbers); a move is never repeated, since numbers after it draw lines.
  void Command(char command) {
    if (command != last_ || command == 'm' || command == 'z') {
      text_ += command;
      last_ = command;
      afterNumber_ = false;
    }
  }

  void Number(Tenths tenths) {
    const Tenths whole = std::llabs(tenths) / 10;
    const Tenths tenth = std::llabs(tenths) % 10;
    // A minus sign separates numbers by itself.
    if (tenths < 0) {
      text_ += '-';
    } else if (afterNumber_) {
      text_ += ' ';
    }
    text_ += std::to_string(whole);
    if (tenth != 0) {
      text_ += '.';
      text_ += static_cast<char>('0' + tenth);
    }
    afterNumber_ = true;
  }

  void Step(const Point& from, const Point& to) {
    Number(to.x - from.x);
    Number(to.y - from.y);
  }

  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  char last_ = 0;
  bool afterNumber_ = false;
};

}  // namespace

std::string SvgPathData(const QPainterPath& path) {
  PathText text;
  Point current;
  Point start;
  bool open = false;
  const int count = path.elementCount();
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement: {
        if (open) {
          text.Command('z');
          current = start;
        }
        const Point to = ToTenths(e);
        text.Command('m');
        text.Step(current, to);
        current = start = to;
        open = true;
        break;
      }
      case QPainterPath::LineToElement: {
        const Point to = ToTenths(e);
        const bool closing = i + 1 == count || path.elementAt(i + 1).type ==
                                                   QPainterPath::MoveToElement;
        // Nothing to draw, or the line back to the start that "z" draws anyway.
        if (to == current || (closing && to == start)) break;
        if (to.x == current.x) {
          text.Command('v');
          text.Number(to.y - current.y);
        } else if (to.y == current.y) {
          text.Command('h');
          text.Number(to.x - current.x);
        } else {
          text.Command('l');
          text.Step(current, to);
        }
        current = to;
        break;
      }
      case QPainterPath::CurveToElement: {
        if (i + 2 >= count) break;
        const QPainterPath::Element c1 = e;
        const QPainterPath::Element c2 = path.elementAt(i + 1);
        const Point to = ToTenths(path.elementAt(i + 2));
        i += 2;
        // A quadratic curve with control point q is the cubic whose control points lie
        // two thirds of the way from each end to q; both ends then point back to q.
        const qreal x0 = static_cast<qreal>(current.x) / 10 / kSvgUnitsPerPixel;
        const qreal y0 = static_cast<qreal>(current.y) / 10 / kSvgUnitsPerPixel;
        const qreal x3 = path.elementAt(i).x;
        const qreal y3 = path.elementAt(i).y;
        const qreal qx1 = x0 + 1.5 * (c1.x - x0);
        const qreal qy1 = y0 + 1.5 * (c1.y - y0);
        const qreal qx2 = x3 + 1.5 * (c2.x - x3);
        const qreal qy2 = y3 + 1.5 * (c2.y - y3);
        constexpr qreal kSame = 0.1 / kSvgUnitsPerPixel;
        if (std::abs(qx1 - qx2) < kSame && std::abs(qy1 - qy2) < kSame) {
          text.Command('q');
          text.Step(current, {ToTenths((qx1 + qx2) / 2), ToTenths((qy1 + qy2) / 2)});
        } else {
          text.Command('c');
          text.Step(current, ToTenths(c1));
          text.Step(current, ToTenths(c2));
        }
        text.Step(current, to);
        current = to;
        break;
      }
      case QPainterPath::CurveToDataElement:
        break;
    }
  }
  if (open) text.Command('z');
  return text.Take();
}

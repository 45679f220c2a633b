// Filling a glyph outline with antialiasing, in the toolkit raster engine's own arithmetic.
#include "render/coverage_raster.h"

#include <cmath>
#include <cstddef>
#include <utility>

// The picture must be the toolkit's to the last bit, so every step below keeps the order
// of operations and the rounding of its raster engine: curves are cut into lines in
// floating point with its flatness test, the points rounded to 26.6 fixed point, and the
// lines swept into cells of 1/256 pixel precision whose signed area gives the coverage.

namespace {

struct PointF {
  double x;
  double y;
};

// A cubic curve by its start, its two control points and its end.
struct Cubic {
  double x[4];
  double y[4];
};

// One coordinate of a curve's halves at t = 1/2 (de Casteljau); the second half may be
// stored over the whole.
void HalveCoordinate(const double* whole, double* first, double* second) {
  const double p1 = whole[0];
  const double p2 = whole[1];
  const double p3 = whole[2];
  const double p4 = whole[3];
  const double m12 = (p1 + p2) * 0.5;
  const double m23 = (p2 + p3) * 0.5;
  const double m34 = (p3 + p4) * 0.5;
  const double m123 = (m12 + m23) * 0.5;
  const double m234 = (m23 + m34) * 0.5;
  const double centre = (m123 + m234) * 0.5;
  first[0] = p1;
  first[1] = m12;
  first[2] = m123;
  first[3] = centre;
  second[0] = centre;
  second[1] = m234;
  second[2] = m34;
  second[3] = p4;
}

double Abs(double v) {
  return v >= 0 ? v : -v;
}

// Appends the curve's points after its start as lines: halved until both control points
// lie within a quarter pixel (by a Manhattan measure) of the chord, at most nine times.
void AppendFlattened(const Cubic& curve, std::vector<PointF>& points) {
  constexpr double kFlatness = 0.25;
  Cubic stack[10];
  int levels[10];
  stack[0] = curve;
  levels[0] = 9;
  int top = 0;
  while (top >= 0) {
    Cubic& b = stack[top];
    const double dy = b.y[3] - b.y[0];
    const double dx = b.x[3] - b.x[0];
    double length = Abs(dx) + Abs(dy);
    double deviation;
    if (length > 1.) {
      deviation = Abs(dx * (b.y[0] - b.y[1]) - dy * (b.x[0] - b.x[1])) +
                  Abs(dx * (b.y[0] - b.y[2]) - dy * (b.x[0] - b.x[2]));
    } else {
      deviation =
          Abs(b.x[0] - b.x[1]) + Abs(b.y[0] - b.y[1]) + Abs(b.x[0] - b.x[2]) + Abs(b.y[0] - b.y[2]);
      length = 1.;
    }
    if (deviation < kFlatness * length || levels[top] == 0) {
      points.push_back({b.x[3], b.y[3]});
      --top;
    } else {
      // The first half goes on top, so that the points come out in order.
      HalveCoordinate(b.x, stack[top + 1].x, b.x);
      HalveCoordinate(b.y, stack[top + 1].y, b.y);
      levels[top + 1] = --levels[top];
      ++top;
    }
  }
}

// A rectangle as the toolkit's floating-point rectangle tests it: from (left, top), of
// a width and a height that are not negative.
struct RectF {
  double left;
  double top;
  double width;
  double height;

  bool Contains(PointF p) const {
    const double right = left + width;
    const double bottom = top + height;
    if (left == right || top == bottom) return false;
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  // Whether the two overlap in more than an edge; a rectangle of no width or height
  // meets nothing.
  bool Intersects(const RectF& r) const {
    const double right = left + width;
    const double otherRight = r.left + r.width;
    if (left == right || r.left == otherRight) return false;
    if (left >= otherRight || r.left >= right) return false;
    const double bottom = top + height;
    const double otherBottom = r.top + r.height;
    if (top == bottom || r.top == otherBottom) return false;
    if (top >= otherBottom || r.top >= bottom) return false;
    return true;
  }
};

RectF ControlBounds(const Cubic& c) {
  double xmin = c.x[0];
  double xmax = c.x[0];
  double ymin = c.y[0];
  double ymax = c.y[0];
  for (int i = 1; i < 4; ++i) {
    if (c.x[i] < xmin) {
      xmin = c.x[i];
    } else if (c.x[i] > xmax) {
      xmax = c.x[i];
    }
    if (c.y[i] < ymin) {
      ymin = c.y[i];
    } else if (c.y[i] > ymax) {
      ymax = c.y[i];
    }
  }
  return {xmin, ymin, xmax - xmin, ymax - ymin};
}

// A point in 26.6 fixed point, rounded half away from zero.
long ToFixed(double v) {
  const double scaled = v * 64;
  return static_cast<long>(static_cast<int>(scaled + std::copysign(0.5, scaled)));
}

// The outline as closed polygons in 26.6 fixed point: its points, and the index just past
// each contour's last point.
struct Polygons {
  std::vector<long> xs;
  std::vector<long> ys;
  std::vector<std::size_t> ends;
};

Polygons Flatten(const GlyphOutline& outline, double dx, double dy, int width, int height) {
  using Kind = OutlineElement::Kind;
  // A curve wholly off the picture stands as its chord: the pixels on the picture are
  // covered just the same.
  const RectF picture{0, 0, static_cast<double>(width), static_cast<double>(height)};
  std::vector<PointF> points;
  std::vector<std::size_t> ends;
  const std::size_t count = outline.size();
  for (std::size_t i = 0; i < count; ++i) {
    const OutlineElement& e = outline[i];
    const PointF at{e.x + dx, e.y + dy};
    switch (e.kind) {
      case Kind::MoveTo:
        if (i == count - 1) break;  // a last move draws nothing
        if (i != 0) ends.push_back(points.size());
        points.push_back(at);
        break;
      case Kind::LineTo:
        points.push_back(at);
        break;
      case Kind::CurveTo: {
        if (i + 2 >= count || points.empty()) {
          i += 2;
          break;
        }
        const OutlineElement& c2 = outline[i + 1];
        const OutlineElement& end = outline[i + 2];
        const PointF to{end.x + dx, end.y + dy};
        const Cubic curve{{points.back().x, at.x, c2.x + dx, to.x},
                          {points.back().y, at.y, c2.y + dy, to.y}};
        if (!picture.Contains(to) && !ControlBounds(curve).Intersects(picture)) {
          points.push_back(to);
        } else {
          AppendFlattened(curve, points);
        }
        i += 2;
        break;
      }
      case Kind::CurveToData:
        break;  // only ever read with its curve
    }
  }
  ends.push_back(points.size());
  Polygons polygons;
  polygons.xs.reserve(points.size());
  polygons.ys.reserve(points.size());
  for (const PointF& p : points) {
    polygons.xs.push_back(ToFixed(p.x));
    polygons.ys.push_back(ToFixed(p.y));
  }
  polygons.ends = std::move(ends);
  return polygons;
}

// Positions within the picture in 1/256 pixel.
constexpr int kPixelBits = 8;
constexpr long kOnePixel = 1L << kPixelBits;

long Trunc(long v) {
  return v >> kPixelBits;
}
long Fract(long v) {
  return v & (kOnePixel - 1);
}
long Upscale(long fixed) {
  return fixed * (kOnePixel >> 6);
}

// A quotient rounded down with the remainder that goes with it, never negative.
void DivMod(long dividend, long divisor, long& quotient, long& remainder) {
  quotient = dividend / divisor;
  remainder = dividend % divisor;
  if (remainder < 0) {
    --quotient;
    remainder += divisor;
  }
}

// What the lines through one pixel leave in it: how far they go down through it (its
// cover) and twice the area they mark off to its right, both in 1/256 pixel.
struct Cell {
  long cover = 0;
  long area = 0;
};

// Sweeps the polygons' lines into the cells of the pixels within a box of the picture,
// from the left edge of the box onwards: everything left of the box lands in one column
// of cells just left of it, which carries its cover on into the box.
class CellSweep {
 public:
  CellSweep(long minX, long minY, long maxX, long maxY)
      : minEx_(minX),
        minEy_(minY),
        maxEx_(maxX),
        maxEy_(maxY),
        countEx_(maxX - minX),
        countEy_(maxY - minY),
        cells_(static_cast<std::size_t>((countEx_ + 1) * countEy_)) {}

  void MoveTo(long fixedX, long fixedY) {
    if (!invalid_) Record();
    const long x = Upscale(fixedX);
    const long y = Upscale(fixedY);
    StartCell(Trunc(x), Trunc(y));
    x_ = x;
    y_ = y;
  }

  void LineTo(long fixedX, long fixedY) { RenderLine(Upscale(fixedX), Upscale(fixedY)); }

  void Finish() {
    if (!invalid_) Record();
  }

  // The coverage of the box's pixels, row by row.
  std::vector<unsigned char> Coverage() const {
    std::vector<unsigned char> values(static_cast<std::size_t>(countEx_ * countEy_));
    const std::size_t stride = static_cast<std::size_t>(countEx_ + 1);
    for (long row = 0; row < countEy_; ++row) {
      const Cell* cell = &cells_[static_cast<std::size_t>(row) * stride];
      long cover = cell->cover;  // from left of the box
      unsigned char* out = &values[static_cast<std::size_t>(row * countEx_)];
      for (long x = 0; x < countEx_; ++x) {
        ++cell;
        cover += cell->cover;
        out[x] = CoverageOf(cover * (kOnePixel * 2) - cell->area);
      }
    }
    return values;
  }

 private:
  // The share of a pixel an area stands for, by the nonzero rule: the magnitude of the
  // area over 512, rounded towards minus infinity before the sign is dropped, and a
  // whole pixel (256) given as 255.
  static unsigned char CoverageOf(long area) {
    long coverage = area >> (kPixelBits * 2 + 1 - 8);
    if (coverage < 0) coverage = -coverage;
    if (coverage >= 256) coverage = 255;
    return static_cast<unsigned char>(coverage);
  }

  void Record() {
    Cell& cell = cells_[static_cast<std::size_t>(ey_ * (countEx_ + 1) + ex_ + 1)];
    cell.cover += cover_;
    cell.area += area_;
  }

  // Moves to the cell of pixel (ex, ey), keeping what the one left holds; cells right of
  // the box, above it or below it are dropped, cells left of it are one.
  void SetCell(long ex, long ey) {
    ey -= minEy_;
    if (ex > maxEx_) ex = maxEx_;
    ex -= minEx_;
    if (ex < 0) ex = -1;
    if (ex != ex_ || ey != ey_) {
      if (!invalid_) Record();
      area_ = 0;
      cover_ = 0;
      ex_ = ex;
      ey_ = ey;
    }
    invalid_ = ey < 0 || ey >= countEy_ || ex >= countEx_;
  }

  void StartCell(long ex, long ey) {
    if (ex > maxEx_) ex = maxEx_;
    if (ex < minEx_) ex = minEx_ - 1;
    area_ = 0;
    cover_ = 0;
    ex_ = ex - minEx_;
    ey_ = ey - minEy_;
    invalid_ = false;
    SetCell(ex, ey);
  }

  // A piece of a line within one row of pixels, from (x1, y1) to (x2, y2), the y
  // counted from the row's top.
  void RenderScanline(long ey, long x1, long y1, long x2, long y2) {
    long ex1 = Trunc(x1);
    const long ex2 = Trunc(x2);
    if (y1 == y2) {
      SetCell(ex2, ey);
      return;
    }
    long fx1 = Fract(x1);
    const long fx2 = Fract(x2);
    if (ex1 != ex2) {
      long dx = x2 - x1;
      const long dy = y2 - y1;
      long p;
      long first;
      long incr;
      if (dx > 0) {
        p = (kOnePixel - fx1) * dy;
        first = kOnePixel;
        incr = 1;
      } else {
        p = fx1 * dy;
        first = 0;
        incr = -1;
        dx = -dx;
      }
      long delta;
      long mod;
      DivMod(p, dx, delta, mod);
      area_ += (fx1 + first) * delta;
      cover_ += delta;
      y1 += delta;
      ex1 += incr;
      SetCell(ex1, ey);
      if (ex1 != ex2) {
        long lift;
        long rem;
        DivMod(kOnePixel * dy, dx, lift, rem);
        do {
          delta = lift;
          mod += rem;
          if (mod >= dx) {
            mod -= dx;
            ++delta;
          }
          area_ += kOnePixel * delta;
          cover_ += delta;
          y1 += delta;
          ex1 += incr;
          SetCell(ex1, ey);
        } while (ex1 != ex2);
      }
      fx1 = kOnePixel - first;
    }
    const long dy = y2 - y1;
    area_ += (fx1 + fx2) * dy;
    cover_ += dy;
  }

  void RenderLine(long toX, long toY) {
    long ey1 = Trunc(y_);
    const long ey2 = Trunc(toY);
    // Lines wholly above or below the box leave nothing in it.
    if ((ey1 >= maxEy_ && ey2 >= maxEy_) || (ey1 < minEy_ && ey2 < minEy_)) {
      x_ = toX;
      y_ = toY;
      return;
    }
    const long fy1 = Fract(y_);
    const long fy2 = Fract(toY);
    if (ey1 == ey2) {
      RenderScanline(ey1, x_, fy1, toX, fy2);
    } else if (toX == x_) {
      RenderVertical(ey1, ey2, fy1, fy2, toY > y_);
    } else {
      RenderSlanted(ey1, ey2, fy1, fy2, toX, toY);
    }
    x_ = toX;
    y_ = toY;
  }

  // A vertical line over several rows, its rows outside the box skipped over.
  void RenderVertical(long ey1, long ey2, long fy1, long fy2, bool down) {
    const long ex = Trunc(x_);
    const long twoFx = Fract(x_) << 1;
    const long first = down ? kOnePixel : 0;
    long delta = first - fy1;
    area_ += twoFx * delta;
    cover_ += delta;
    delta = first + first - kOnePixel;
    const long rowArea = twoFx * delta;
    const long end = countEy_ + minEy_;
    if (!down) {
      if (ey1 > end) {
        ey1 = end > ey2 ? end : ey2;
      } else {
        --ey1;
      }
      SetCell(ex, ey1);
      while (ey1 > ey2 && ey1 >= minEy_) {
        area_ += rowArea;
        cover_ += delta;
        --ey1;
        SetCell(ex, ey1);
      }
    } else {
      if (ey1 < minEy_) {
        ey1 = minEy_ < ey2 ? minEy_ : ey2;
      } else {
        ++ey1;
      }
      SetCell(ex, ey1);
      while (ey1 < ey2 && ey1 < end) {
        area_ += rowArea;
        cover_ += delta;
        ++ey1;
        SetCell(ex, ey1);
      }
    }
    if (ey1 != ey2) {
      ey1 = ey2;
      SetCell(ex, ey1);
    }
    delta = fy2 - kOnePixel + first;
    area_ += twoFx * delta;
    cover_ += delta;
  }

  // Any other line over several rows, cut at each row's edge with the exact remainder
  // carried on, so that the cuts add up to the whole line.
  void RenderSlanted(long ey1, long ey2, long fy1, long fy2, long toX, long toY) {
    const long dx = toX - x_;
    long dy = toY - y_;
    long p;
    long first;
    long incr;
    if (dy > 0) {
      p = (kOnePixel - fy1) * dx;
      first = kOnePixel;
      incr = 1;
    } else {
      p = fy1 * dx;
      first = 0;
      incr = -1;
      dy = -dy;
    }
    long delta;
    long mod;
    DivMod(p, dy, delta, mod);
    long x = x_ + delta;
    RenderScanline(ey1, x_, fy1, x, first);
    ey1 += incr;
    SetCell(Trunc(x), ey1);
    if (ey1 != ey2) {
      long lift;
      long rem;
      DivMod(kOnePixel * dx, dy, lift, rem);
      do {
        delta = lift;
        mod += rem;
        if (mod >= dy) {
          mod -= dy;
          ++delta;
        }
        const long x2 = x + delta;
        RenderScanline(ey1, x, kOnePixel - first, x2, first);
        x = x2;
        ey1 += incr;
        SetCell(Trunc(x), ey1);
      } while (ey1 != ey2);
    }
    RenderScanline(ey1, x, kOnePixel - first, toX, fy2);
  }

  const long minEx_;
  const long minEy_;
  const long maxEx_;
  const long maxEy_;
  const long countEx_;
  const long countEy_;
  std::vector<Cell> cells_;  // by row, from the column left of the box
  long ex_ = 0;
  long ey_ = 0;
  long area_ = 0;
  long cover_ = 0;
  bool invalid_ = true;
  long x_ = 0;  // where the pen is, in 1/256 pixel
  long y_ = 0;
};

}  // namespace

CoverageMask RasterizeOutline(const GlyphOutline& outline, double dx, double dy, int width,
                              int height) {
  CoverageMask mask;
  if (outline.empty() || width <= 0 || height <= 0) return mask;
  const Polygons polygons = Flatten(outline, dx, dy, width, height);
  if (polygons.xs.empty()) return mask;
  // The box of the points in whole pixels, cut to the picture.
  long minX = polygons.xs[0];
  long maxX = minX;
  long minY = polygons.ys[0];
  long maxY = minY;
  for (std::size_t i = 1; i < polygons.xs.size(); ++i) {
    if (polygons.xs[i] < minX) minX = polygons.xs[i];
    if (polygons.xs[i] > maxX) maxX = polygons.xs[i];
    if (polygons.ys[i] < minY) minY = polygons.ys[i];
    if (polygons.ys[i] > maxY) maxY = polygons.ys[i];
  }
  minX >>= 6;
  minY >>= 6;
  maxX = (maxX + 63) >> 6;
  maxY = (maxY + 63) >> 6;
  if (maxX <= 0 || minX >= width || maxY <= 0 || minY >= height) return mask;
  if (minX < 0) minX = 0;
  if (minY < 0) minY = 0;
  if (maxX > width) maxX = width;
  if (maxY > height) maxY = height;

  CellSweep sweep(minX, minY, maxX, maxY);
  std::size_t start = 0;
  for (const std::size_t end : polygons.ends) {
    if (end == start) continue;
    sweep.MoveTo(polygons.xs[start], polygons.ys[start]);
    for (std::size_t i = start + 1; i < end; ++i) sweep.LineTo(polygons.xs[i], polygons.ys[i]);
    sweep.LineTo(polygons.xs[start], polygons.ys[start]);  // the contour closes itself
    start = end;
  }
  sweep.Finish();

  std::vector<unsigned char> values = sweep.Coverage();
  bool inked = false;
  for (const unsigned char v : values) inked = inked || v != 0;
  if (!inked) return mask;
  mask.left = static_cast<int>(minX);
  mask.top = static_cast<int>(minY);
  mask.width = static_cast<int>(maxX - minX);
  mask.height = static_cast<int>(maxY - minY);
  mask.values = std::move(values);
  return mask;
}

// Test helpers for comparing diagram pictures cell by cell.
#pragma once

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Pictures of diagrams as the tests compare them: how much of each pixel is ink.

// 0 where a pixel has the background colour, 1 where it has the foreground colour,
// in between for the antialiased edges.
inline double Coverage(QRgb pixel, const QColor& foreground, const QColor& background) {
  const double dr = background.red() - foreground.red();
  const double dg = background.green() - foreground.green();
  const double db = background.blue() - foreground.blue();
  const double along = (background.red() - qRed(pixel)) * dr +
                       (background.green() - qGreen(pixel)) * dg +
                       (background.blue() - qBlue(pixel)) * db;
  return std::clamp(along / (dr * dr + dg * dg + db * db), 0.0, 1.0);
}

// The coverage of a cell of an image, pixel by pixel, from its top-left corner.
inline std::vector<double> CellCoverage(const QImage& image, int left, int top, int cell,
                                        const QColor& foreground, const QColor& background) {
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(cell * cell));
  for (int y = top; y < top + cell; ++y) {
    for (int x = left; x < left + cell; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < image.width() && y < image.height();
      values.push_back(inside ? Coverage(image.pixel(x, y), foreground, background) : 0.0);
    }
  }
  return values;
}

inline double MeanAbsoluteDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::abs(a[i] - b[i]);
  return a.empty() ? 0 : sum / static_cast<double>(a.size());
}

inline double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// The smallest rectangle holding every pixel with more than half coverage.
inline QRect InkBounds(const QImage& image, const QColor& foreground, const QColor& background) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Coverage(image.pixel(x, y), foreground, background) > 0.5) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// How far a screenshot's diagram of rows x columns cells is from a picture of it, cell
// by cell: the largest difference of a cell's mean ink, after lining the two up by their
// ink's bounds; 1 when the bounds differ in size by more than two pixels.
inline double LargestCellDifference(const QImage& shot, const QImage& picture, int cell, int rows,
                                    int columns, const QColor& ink, const QColor& ground) {
  const QRect inShot = InkBounds(shot, ink, ground);
  const QRect inPicture = InkBounds(picture, ink, ground);
  if (inShot.isEmpty() || std::abs(inShot.width() - inPicture.width()) > 2 ||
      std::abs(inShot.height() - inPicture.height()) > 2) {
    return 1;
  }
  const QPoint offset = inShot.topLeft() - inPicture.topLeft();
  double largest = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int left = column * cell;
      const int top = row * cell;
      const double expected = Mean(CellCoverage(picture, left, top, cell, ink, ground));
      const double shown =
          Mean(CellCoverage(shot, left + offset.x(), top + offset.y(), cell, ink, ground));
      largest = std::max(largest, std::abs(expected - shown));
    }
  }
  return largest;
}

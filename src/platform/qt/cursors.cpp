// Drawing the hand and cross cursors.
#include "platform/qt/cursors.h"

#include <QBitmap>
#include <QPainter>

namespace {

// Draws a 32 x 32 monochrome cursor: black outline and shape in the bitmap, the mask
// marking every pixel that is drawn at all.
QCursor MonochromeCursor(const char* const rows[32], int hotX, int hotY) {
  QImage image(32, 32, QImage::Format_Mono);
  QImage mask(32, 32, QImage::Format_Mono);
  image.fill(0);
  mask.fill(0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32 && rows[y][x] != '\0'; ++x) {
      const char c = rows[y][x];
      if (c == '#') image.setPixel(x, y, 1);
      if (c == '#' || c == '.') mask.setPixel(x, y, 1);
    }
  }
  return QCursor(QBitmap::fromImage(image), QBitmap::fromImage(mask), hotX, hotY);
}

// '#' black, '.' white, ' ' transparent.
const char* const kHand[32] = {
    "    ##",        "   #..#",       "   #..#",       "   #..#",        "   #..#",
    "   #..###",     "   #..#..###",  "   #..#..#..##", "   #..#..#..#.#", "## #..#..#..#..#",
    "#..#........#..#", "#...#..........#", " #..#..........#", "  #............#",
    "  #...........#", "   #..........#", "   #..........#", "    #........#",
    "    #........#", "    ##########", "", "", "", "", "", "", "", "", "", "", "", ""};

// A plus sign three pixels thick over a 13-pixel span, centred on (6, 6), with a
// black shadow one pixel down and right.
QCursor CrossCursor() {
  QImage image(32, 32, QImage::Format_Mono);
  QImage mask(32, 32, QImage::Format_Mono);
  image.fill(0);
  mask.fill(0);
  auto onPlus = [](int x, int y, int shift) {
    x -= shift;
    y -= shift;
    return (x >= 5 && x <= 7 && y >= 0 && y <= 12) || (y >= 5 && y <= 7 && x >= 0 && x <= 12);
  };
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (onPlus(x, y, 0)) {
        mask.setPixel(x, y, 1);  // white body
      } else if (onPlus(x, y, 1)) {
        mask.setPixel(x, y, 1);
        image.setPixel(x, y, 1);  // black shadow
      }
    }
  }
  return QCursor(QBitmap::fromImage(image), QBitmap::fromImage(mask), 6, 6);
}

}  // namespace

QCursor ProgramCursor(int number) {
  static const QCursor hand = MonochromeCursor(kHand, 5, 0);
  static const QCursor cross = CrossCursor();
  switch (number) {
    case 1:
      return hand;
    case 2:
      return cross;
    default:
      return QCursor(Qt::ArrowCursor);
  }
}

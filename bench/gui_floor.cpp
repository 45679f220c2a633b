// The floor of one picture per process: a program linked with Qt GUI, as the converter
// is, that fills a picture of a diagram's size and ends. What it takes is what loading
// and relocating Qt GUI with the libraries it needs costs every process that draws.
#include <QColor>
#include <QImage>

int main() {
  QImage picture(320, 320, QImage::Format_RGB32);
  picture.fill(QColor(Qt::white));
  return picture.pixel(0, 0) == QColor(Qt::white).rgb() ? 0 : 1;
}

// The entry of the drawing part when it is loaded as a module of its own.
#include "convert/qt_drawing.h"

extern "C" __attribute__((visibility("default"))) const ConverterDrawing* velmoran_converter_drawing() {
  QuietToolkitMessages();
  return &LinkedDrawing();
}

// The toolkit's images handed to the PNG encoder as rows.
#include "render/png_encoder.h"

std::string EncodePng(const QImage& source) {
  const QImage image = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
  const PictureRows rows{image.width(), image.height(),
                         reinterpret_cast<const std::uint32_t*>(image.constBits()),
                         static_cast<std::size_t>(image.bytesPerLine()) / sizeof(std::uint32_t)};
  return EncodePng(rows);
}

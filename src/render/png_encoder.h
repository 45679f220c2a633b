// The PNG encoder of the converter's pictures, for the toolkit's images.
#pragma once

#include <QImage>
#include <string>

#include "render/png_encoding.h"

// The image as EncodePng writes its rows (converted to 32-bit RGB first when it is not).
std::string EncodePng(const QImage& image);

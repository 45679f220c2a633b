// Encoding an opaque picture's rows as a PNG file.
#pragma once

#include <string>

#include "render/picture_rows.h"

// The picture as a PNG file, lossless and small: the smallest colour type its colours
// allow (greyscale when every pixel is grey, else a palette of the fewest bits when there
// are at most 256 colours, else RGB), the row filters that suit that type, and the image
// data compressed whole by libdeflate (render/png_deflate.h). Opaque pictures only: the
// alpha channel is not written. Empty when memory runs out.
std::string EncodePng(const PictureRows& picture);

// zlib alone on a picture's rows, as the floor under PNG encoding.
#pragma once

#include <string>

// Compresses rows (each a filter byte and its pixels) at the PNG encoder's settings into
// out, which must be large enough; answers the compressed size.
std::size_t DeflateAtEncoderSettings(std::string& rows, std::string& out);

// zlib alone on a picture's rows, a floor under PNG encoding to compare with libdeflate's.
#pragma once

#include <string>

// Compresses rows (each a filter byte and its pixels) at the settings the PNG encoder used
// with zlib into out, which must be large enough; answers the compressed size.
std::size_t DeflateAtEncoderSettings(std::string& rows, std::string& out);

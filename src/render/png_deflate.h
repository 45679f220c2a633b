// The compression of a PNG file's image data, and the checksum of its chunks, by libdeflate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// libdeflate's level for a picture's rows. Measured on 512 diagrams (32 positions in each of
// the 16 chess fonts, 32-pixel squares) beside zlib at its strongest with the search cut to
// 256 candidates (the compressor before): level 7 makes the image data 1.8 % larger (1.2 % to
// 3.9 % by font; the starting position in Chess Merida 1.1 %) in 0.47 of the time. Level 8
// gives zlib's size (+0.8 %) in the same time as zlib, level 9 0.1 % more than zlib in 1.5
// times its time, level 6 4.8 % more in 0.31 of it.
inline constexpr int kPngDeflateLevel = 7;

// The rows (each a filter byte and its pixels) as one zlib stream, the contents of a PNG
// file's IDAT chunk; empty when no memory could be had for the compressor.
std::string DeflatePngRows(const std::string& rows);

// The CRC-32 of size bytes, as a PNG chunk ends with it.
std::uint32_t PngCrc32(const char* bytes, std::size_t size);

// libdeflate alone on a picture's rows at the PNG encoder's level.
#include "deflate_floor.h"

#include <libdeflate.h>

#include "render/png_deflate.h"

DeflateFloor::DeflateFloor() : compressor_(libdeflate_alloc_compressor(kPngDeflateLevel)) {}

DeflateFloor::~DeflateFloor() { libdeflate_free_compressor(compressor_); }

std::size_t DeflateFloor::Deflate(const std::string& rows, std::string& out) {
  return libdeflate_zlib_compress(compressor_, rows.data(), rows.size(), out.data(), out.size());
}

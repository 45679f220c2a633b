// A PNG file's image data compressed whole by libdeflate, one compressor a thread.
#include "render/png_deflate.h"

#include <libdeflate.h>

#include <memory>

namespace {

struct FreeCompressor {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// A compressor holds its match finder's tables, some hundreds of kilobytes: made once for
// each thread that encodes, rather than for every picture.
libdeflate_compressor* ThreadCompressor() {
  thread_local std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor;
  if (!compressor) compressor.reset(libdeflate_alloc_compressor(kPngDeflateLevel));
  return compressor.get();
}

}  // namespace

std::string DeflatePngRows(const std::string& rows) {
  libdeflate_compressor* compressor = ThreadCompressor();
  if (compressor == nullptr) return {};
  std::string out(libdeflate_zlib_compress_bound(compressor, rows.size()), '\0');
  // Within the bound the stream always fits; nought would mean it had not.
  const std::size_t size = libdeflate_zlib_compress(compressor, rows.data(), rows.size(), out.data(), out.size());
  out.resize(size);
  return out;
}

std::uint32_t PngCrc32(const char* bytes, std::size_t size) {
  return libdeflate_crc32(0, bytes, size);
}

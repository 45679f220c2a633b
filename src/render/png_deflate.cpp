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
  // Room for the bound left as it comes, not cleared: a stream is a tenth of it or less,
  // and a picture on its own would otherwise fault in every page of it.
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor, rows.size());
  const auto room = std::make_unique_for_overwrite<char[]>(bound);
  // Within the bound the stream always fits; nought would mean it had not.
  const std::size_t size =
      libdeflate_zlib_compress(compressor, rows.data(), rows.size(), room.get(), bound);
  return std::string(room.get(), size);
}

std::uint32_t PngCrc32(const char* bytes, std::size_t size) {
  return libdeflate_crc32(0, bytes, size);
}

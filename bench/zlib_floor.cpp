// zlib alone on a picture's rows at the settings the PNG encoder used before libdeflate, a
// floor to compare with. A file of its own: zlib's Byte type and the board's Byte() cannot
// share one.
#include "zlib_floor.h"

#include <zlib.h>

std::size_t DeflateAtEncoderSettings(std::string& rows, std::string& out) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY);
  // the search cut from 4,096 candidates to 256, and to a quarter once a match of 4 is in hand
  deflateTune(&stream, 4, 258, 258, 256);
  stream.next_in = reinterpret_cast<Bytef*>(rows.data());
  stream.avail_in = static_cast<uInt>(rows.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  const std::size_t size = stream.total_out;
  deflateEnd(&stream);
  return size;
}

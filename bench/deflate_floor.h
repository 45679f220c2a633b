// libdeflate alone on a picture's rows, as the floor under PNG encoding with the compressor
// the encoder uses.
#pragma once

#include <cstddef>
#include <string>

struct libdeflate_compressor;

// A compressor at the PNG encoder's level, made once and reused, as the encoder reuses its own.
class DeflateFloor {
 public:
  DeflateFloor();
  ~DeflateFloor();
  DeflateFloor(const DeflateFloor&) = delete;
  DeflateFloor& operator=(const DeflateFloor&) = delete;

  // Compresses rows (each a filter byte and its pixels) into out, which must be large enough;
  // answers the compressed size.
  std::size_t Deflate(const std::string& rows, std::string& out);

 private:
  libdeflate_compressor* compressor_;
};

// The FEN line reader fed any bytes in any pieces: the same lines as fed at once, each
// within its bound, numbered one after another, and an overlong line never held.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/fen_file.h"
#include "fuzz_support.h"

namespace {

struct Line {
  int number;
  std::string text;
  bool tooLong;
  bool operator==(const Line&) const = default;
};

// The lines of the bytes, fed in pieces whose sizes the bytes give (all at once when
// step is 0).
std::vector<Line> LinesOf(std::string_view bytes, std::size_t step) {
  std::vector<Line> lines;
  FenLineReader reader([&lines](int number, const std::string& text, bool tooLong) {
    lines.push_back({number, text, tooLong});
  });
  if (step == 0) {
    reader.Feed(bytes);
  } else {
    std::size_t at = 0;
    while (at < bytes.size()) {
      const std::string_view piece = bytes.substr(at, step);
      reader.Feed(piece);
      at += piece.size();
      step = static_cast<unsigned char>(piece.back()) % 97 + 1;
    }
  }
  reader.Finish();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the first piece's size; the rest is the file.
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<Line> whole = LinesOf(bytes, 0);
  fuzz::Check(LinesOf(bytes, data[0] % 31 + 1) == whole);
  fuzz::Check(LinesOf(bytes, 1) == whole);
  int expected = 1;
  for (const Line& line : whole) {
    fuzz::Check(line.number == expected++);
    fuzz::Check(line.text.size() <= kMaxFenLineBytes);
    if (line.tooLong) fuzz::Check(line.text.empty());
    fuzz::Check(line.text.find('\n') == std::string::npos);
  }
  // A text pasted as one position is refused exactly when one of its lines is too long.
  bool anyTooLong = false;
  for (const Line& line : whole) anyTooLong = anyTooLong || line.tooLong;
  if (bytes.size() < 3 || bytes.substr(0, 3) != "\xEF\xBB\xBF") {
    fuzz::Check(CheckFenLineLengths(bytes).ok() == !anyTooLong);
  }
  return 0;
}

// Reading FEN text line by line within a bound.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "base/status.h"

// A FEN record is well under a hundred bytes; a line longer than this is no FEN line
// and is refused unread, so that no input makes the reader hold or parse more.
inline constexpr std::size_t kMaxFenLineBytes = 4096;

// "line 3 is longer than 4096 bytes".
std::string FenLineTooLong(int number);

// A .fen file's lines as they are read in pieces: lines end at LF (a CR before it is
// dropped), a UTF-8 byte-order mark at the start of the file is skipped, and a line is
// kept only up to kMaxFenLineBytes bytes. Each complete line goes to the sink with its
// number (from 1) and either its text or, for a longer line, tooLong set and no text.
class FenLineReader {
 public:
  using Sink = std::function<void(int number, const std::string& line, bool tooLong)>;
  explicit FenLineReader(Sink sink) : sink_(std::move(sink)) {}

  void Feed(std::string_view bytes);
  // The last line, when the file does not end with a line end.
  void Finish();

 private:
  void EndLine();

  Sink sink_;
  std::string line_;
  std::size_t length_ = 0;  // bytes of the line so far, kept or not
  int number_ = 1;
  std::size_t taken_ = 0;   // bytes fed so far, for the mark at the start
  bool lastCr_ = false;     // the line's last byte so far is a CR
  bool open_ = false;       // bytes have come since the last line end
};

// Text pasted as a FEN position: refused with FenLineTooLong when any of its lines is
// longer than kMaxFenLineBytes, before anything parses it.
Status CheckFenLineLengths(std::string_view text);

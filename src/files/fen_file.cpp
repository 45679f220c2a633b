// FEN lines within a bound, from files and pasted text.
#include "files/fen_file.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length that counts: a CR before the line end is no part of the line.
std::size_t CountedLength(std::size_t length, bool endsWithCr) {
  return endsWithCr ? length - 1 : length;
}

}  // namespace

std::string FenLineTooLong(int number) {
  return "line " + std::to_string(number) + " is longer than " + std::to_string(kMaxFenLineBytes) +
         " bytes";
}

void FenLineReader::Feed(std::string_view bytes) {
  // The mark may arrive split over pieces; only the file's first three bytes count.
  while (taken_ < kByteOrderMark.size() && !bytes.empty()) {
    if (bytes.front() != kByteOrderMark[taken_]) {
      // Not a mark after all: what was taken of it belongs to the first line.
      const std::string_view begun = kByteOrderMark.substr(0, taken_);
      taken_ = kByteOrderMark.size();
      Feed(begun);
      break;
    }
    bytes.remove_prefix(1);
    ++taken_;
  }
  if (bytes.empty()) return;
  taken_ = std::max(taken_, kByteOrderMark.size());
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    const std::size_t room = kMaxFenLineBytes + 1 - std::min(line_.size(), kMaxFenLineBytes + 1);
    line_.append(bytes.substr(0, std::min(end, room)));  // one byte over, for a CR
    length_ += end;
    if (end > 0) lastCr_ = bytes[end - 1] == '\r';
    open_ = true;
    if (end == bytes.size()) return;
    EndLine();
    bytes.remove_prefix(end + 1);
  }
}

void FenLineReader::EndLine() {
  const bool tooLong = CountedLength(length_, lastCr_) > kMaxFenLineBytes;
  if (!tooLong && lastCr_) line_.pop_back();
  sink_(number_, tooLong ? std::string() : line_, tooLong);
  ++number_;
  line_.clear();
  length_ = 0;
  lastCr_ = false;
  open_ = false;
}

void FenLineReader::Finish() {
  if (taken_ < kByteOrderMark.size()) {
    // A file shorter than the mark: its bytes are the first line.
    const std::string_view begun = kByteOrderMark.substr(0, taken_);
    taken_ = kByteOrderMark.size();
    if (!begun.empty()) Feed(begun);
  }
  if (open_) EndLine();
}

Status CheckFenLineLengths(std::string_view text) {
  int number = 1;
  while (true) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const bool cr = end > 0 && text[end - 1] == '\r';
    if (CountedLength(end, cr) > kMaxFenLineBytes) return Status::Fail(FenLineTooLong(number));
    if (end == text.size()) return Status::Ok();
    text.remove_prefix(end + 1);
    ++number;
  }
}

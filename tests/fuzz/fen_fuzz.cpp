// The FEN reader on any line: a position it reads, remark, arrows and marks included,
// is written out and read back to the same record, and the placement reader agrees.

#include <cstddef>
#include <cstdint>
#include <string>

#include "board/annotations.h"
#include "board/fen.h"
#include "board/position.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  ChessPosition position;
  const Status read = ReadFen(text, position);
  if (read.ok()) {
    // What is written reads back as itself: nothing is lost or gained on the way.
    const std::string written = FormatFen(position);
    ChessPosition again;
    fuzz::Check(ReadFen(written, again).ok());
    fuzz::Check(FormatFen(again) == written);
  } else {
    fuzz::Check(!read.message().empty());
  }

  // The placement reader takes what the whole reader takes, and keeps the notes only
  // when it succeeds.
  Position placement;
  FenNotes notes;
  notes.comment = "untouched";
  const Status parsed = ParseFen(text, placement, notes);
  if (read.ok()) fuzz::Check(parsed.ok());
  if (!parsed.ok()) {
    fuzz::Check(notes.comment == "untouched" && !notes.sideToMove);
    return 0;
  }
  // The remark's commands: read or refused with a reason, the rest kept as text.
  RemarkAnnotations remark;
  const std::string error = ReadRemarkAnnotations(notes.comment, remark);
  if (error.empty()) {
    fuzz::Check(remark.rest.size() <= notes.comment.size());
    const std::string commands = FormatRemarkAnnotations(remark.annotations);
    RemarkAnnotations back;
    fuzz::Check(ReadRemarkAnnotations(commands, back).empty());
    fuzz::Check(FormatRemarkAnnotations(back.annotations) == commands);
  }
  return 0;
}

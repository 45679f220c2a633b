// FEN records on any text: reading never half-changes a position, what is read is written
// as a record that reads back with the same fields, and the warnings leave a record whose
// castling rights and en passant square the placement bears out.

#include <cstddef>
#include <cstdint>
#include <string>

#include "board/fen.h"
#include "board/position.h"
#include "board/position_warnings.h"
#include "chess/check_warning.h"
#include "fuzz_support.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ChessPosition sentinel;
  sentinel.sideToMove = PieceColour::Black;
  sentinel.moveNumber = 77;
  ChessPosition position = sentinel;
  if (!ReadFen(text, position).ok()) {
    Check(position == sentinel);
    return 0;
  }
  const std::string written = FormatFen(position);
  ChessPosition again;
  Check(ReadFen(written, again).ok());
  // The remark may read otherwise the second time (the brackets either side of a command
  // that was cut out meet); the fields never do.
  Check(again.placement == position.placement && again.sideToMove == position.sideToMove &&
        again.castling == position.castling && again.enPassant == position.enPassant &&
        again.halfmoveClock == position.halfmoveClock && again.moveNumber == position.moveNumber);

  (void)PositionWarnings(position);
  ChessPosition checked;
  Check(ReadFen(FormatFen(position), checked).ok());
  for (const std::string& warning : CheckPlacement(checked))
    Check(warning.find("dropped") == std::string::npos);
  return 0;
}

// The board-file reader on any bytes: the record stays within its limits, reading the
// bytes in pieces gives the same record as reading them at once, and the framing
// takes whatever the reader gives. A record written back and read again is unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_text.h"
#include "board/board_view.h"
#include "board/glyphs.h"
#include "files/board_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The bytes in pieces whose sizes come from the bytes themselves, so that piece ends
// fall between a CR and its LF, on a Ctrl-Z and everywhere else.
BoardFileRecord ParseInPieces(std::string_view bytes) {
  BoardFileParser parser;
  std::size_t at = 0;
  std::size_t step = bytes.empty() ? 1 : static_cast<unsigned char>(bytes[0]) % 7 + 1;
  while (at < bytes.size()) {
    const std::string_view piece = bytes.substr(at, step);
    at += piece.size();
    if (!parser.Feed(piece)) break;
    step = static_cast<unsigned char>(piece.back()) % 13 + 1;
  }
  return parser.Finish();
}

void FrameRecord(const BoardFileRecord& record, bool doubleLines, bool notationBoxes) {
  GlyphTables tables;
  BuildGlyphTables(tables, doubleLines);
  Settings settings;
  settings.DoubleLines = doubleLines;
  settings.NotationBoxes = notationBoxes;
  Board board;
  MemoryView master;
  MemoryView mirror;
  ConnectViews(board, master, mirror);

  const Status framed = FrameBoardText(board, tables.borders, settings, record.lines);
  if (record.lines.size() < static_cast<std::size_t>(kBoardLines)) {
    Check(!framed.ok() && framed.message() == kListIndexError);
    Check(master.LineCount() == 0 && mirror.LineCount() == 0);
    return;
  }
  Check(framed.ok());
  Check(master.Lines() == mirror.Lines());
  Check(master.LineCount() == static_cast<int>(record.lines.size()));
  for (int i = 0; i < master.LineCount(); ++i) {
    const std::string& from = record.lines[static_cast<std::size_t>(i)];
    const std::string shown = master.Line(i);
    if (i >= kBoardLines) {
      Check(shown == from);
    } else if (i >= 1 && i <= 8) {
      // The squares pass through; the edges are the frame's own.
      Check(shown.size() <= static_cast<std::size_t>(kBoardLineLength));
      Check(shown.substr(1, shown.size() - 2) ==
            (from.size() >= 2 ? from.substr(1, 8) : std::string()));
      for (int file = 1; file <= 8; ++file) {
        const std::size_t at = static_cast<std::size_t>(file);
        Check(SquareAt(board, {file, 9 - i}) == (at < shown.size() ? shown[at] : ' '));
      }
    } else {
      Check(shown.size() == static_cast<std::size_t>(kBoardLineLength));
    }
  }

  // Saved and read back, the ten lines come back as shown.
  std::vector<std::string> ten = master.Lines();
  ten.resize(static_cast<std::size_t>(kBoardLines));
  const BoardFileRecord again = ParseBoardFile(FormatBoardFile(record.faceName, ten));
  Check(again.faceName == record.faceName);
  Check(again.lines == ten);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const BoardFileRecord record = ParseBoardFile(bytes);

  Check(record.faceName.size() <= kFaceNameKept);
  Check(record.lines.size() <= kMaxBoardLinesKept);
  Check(record.faceName.find_first_of("\r\x1A") == std::string::npos);
  for (const std::string& line : record.lines) {
    Check(line.size() <= kBoardLineKept);
    Check(line.find_first_of("\r\x1A") == std::string::npos);
  }
  Check(ParseInPieces(bytes) == record);

  const unsigned char style = size > 0 ? static_cast<unsigned char>(bytes[size - 1]) : 0;
  FrameRecord(record, (style & 1) != 0, (style & 2) != 0);
  return 0;
}

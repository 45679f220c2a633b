// Reading and writing board files.
#include "files/board_file.h"

#include <algorithm>
#include <utility>

#include "board/board_text.h"
#include "board/editor_position.h"
#include "files/file_names.h"
#include "platform/file_io.h"

namespace {

constexpr char kCarriageReturn = '\x0D';
constexpr char kLineFeed = '\x0A';
constexpr char kEndOfFile = '\x1A';
constexpr const char* kLineEnd = "\r\n";

}  // namespace

bool BoardFileParser::Feed(std::string_view bytes) {
  if (complete_) return false;
  const bool lastBytes = bytes.size() >= kMaxBoardFileBytes - taken_;
  bytes = bytes.substr(0, kMaxBoardFileBytes - taken_);
  taken_ += bytes.size();
  for (std::size_t at = 0; at < bytes.size();) {
    if (afterCr_) {
      afterCr_ = false;
      if (bytes[at] == kLineFeed) {
        ++at;
        continue;
      }
    }
    if (bytes[at] == kEndOfFile) {
      complete_ = true;
      return false;
    }
    if (!inLine_) {
      // A byte after a line end begins the next line: the end of the file is tested
      // before each line, so a last CR LF adds no empty line.
      if (record_.lines.size() >= kMaxBoardLinesKept) {
        complete_ = true;
        return false;
      }
      inLine_ = true;
    }
    const std::size_t end = std::min(bytes.find_first_of("\r\x1A", at), bytes.size());
    const std::size_t keep = faceRead_ ? kBoardLineKept : kFaceNameKept;
    line_.append(bytes.substr(at, std::min(end - at, keep - line_.size())));
    at = end;
    if (at < bytes.size() && bytes[at] == kCarriageReturn) {
      EndLine();
      afterCr_ = true;
      ++at;
    }
  }
  if (lastBytes) complete_ = true;
  return !complete_;
}

void BoardFileParser::EndLine() {
  if (faceRead_) {
    record_.lines.push_back(std::move(line_));
  } else {
    record_.faceName = std::move(line_);
    faceRead_ = true;
  }
  line_.clear();
  inLine_ = false;
}

BoardFileRecord BoardFileParser::Finish() {
  if (inLine_) EndLine();
  complete_ = true;
  return std::move(record_);
}

BoardFileRecord ParseBoardFile(std::string_view bytes) {
  BoardFileParser parser;
  parser.Feed(bytes);
  return parser.Finish();
}

std::string FormatBoardFile(const std::string& faceName, const std::vector<std::string>& lines) {
  std::string bytes = faceName + kLineEnd;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kBoardLines); ++i) {
    if (i < lines.size()) bytes += lines[i];
    bytes += kLineEnd;
  }
  return bytes;
}

int ChooseBoardFont(const InstalledFonts& fonts, const std::string& faceName) {
  for (int i = 0; i < fonts.Count(); ++i) {
    if (fonts.faces[static_cast<std::size_t>(i)] == faceName) return i;
  }
  return fonts.Count() - 1;
}

Status LoadBoardFile(ProgramState& state, const std::string& path) {
  state.webPageName = WebPageNameFor(path);

  BoardFileParser parser;
  const auto feed = [&parser](std::string_view piece) { return parser.Feed(piece); };
  if (Status read = ReadFileInPieces(path, feed); !read.ok()) return read;
  BoardFileRecord record = parser.Finish();

  const int font = ChooseBoardFont(state.fonts, record.faceName);
  if (font >= 0) {
    state.settings.FontIndex = static_cast<std::uint8_t>(font);
    state.boardFontFace = state.fonts.faces[static_cast<std::size_t>(font)];
  }

  if (Status framed = FrameBoardText(state.board, state.tables.borders, state.settings,
                                     std::move(record.lines));
      !framed.ok()) {
    return framed;
  }

  state.caption = FileCaption(path);
  // The file has no place for the side to move: White is.
  ResetPositionFields(state);
  return Status::Ok();
}

Status WriteBoardFile(const ProgramState& state, const std::string& path) {
  std::vector<std::string> lines;
  for (int i = 0; i < kBoardLines; ++i) lines.push_back(ReadBoardLine(state.board, i));
  return WriteWholeFile(path, FormatBoardFile(state.boardFontFace, lines));
}

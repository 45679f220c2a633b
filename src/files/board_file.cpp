#include "files/board_file.h"

#include <algorithm>
#include <utility>

#include "board/board_text.h"
#include "files/file_names.h"
#include "platform/file_io.h"

namespace {

constexpr char kCarriageReturn = '\x0D';
constexpr char kLineFeed = '\x0A';
constexpr char kEndOfFile = '\x1A';
constexpr const char* kLineEnd = "\r\n";

// Reads one line from at, keeping at most keep characters and skipping the rest up to
// and including its line end.
std::string ReadLine(std::string_view bytes, std::size_t& at, std::size_t keep) {
  const std::size_t end = std::min(bytes.find(kCarriageReturn, at), bytes.size());
  std::string line(bytes.substr(at, std::min(end - at, keep)));
  at = end;
  if (at < bytes.size()) ++at;  // the CR
  if (at < bytes.size() && bytes[at] == kLineFeed) ++at;
  return line;
}

}  // namespace

BoardFileRecord ParseBoardFile(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find(kEndOfFile));
  BoardFileRecord record;
  std::size_t at = 0;
  record.faceName = ReadLine(bytes, at, kFaceNameKept);
  while (at < bytes.size()) record.lines.push_back(ReadLine(bytes, at, kBoardLineKept));
  return record;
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

  std::string bytes;
  if (Status read = ReadWholeFile(path, bytes); !read.ok()) return read;
  BoardFileRecord record = ParseBoardFile(bytes);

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
  return Status::Ok();
}

Status WriteBoardFile(const ProgramState& state, const std::string& path) {
  std::vector<std::string> lines;
  for (int i = 0; i < kBoardLines; ++i) lines.push_back(ReadBoardLine(state.board, i));
  return WriteFileAtomically(path, FormatBoardFile(state.boardFontFace, lines));
}

// Writing and reading the board kept at quit.
#include "files/kept_board.h"

#include <charconv>

#include "board/fen.h"
#include "platform/file_io.h"
#include "platform/private_folder.h"

namespace {

constexpr std::string_view kFirstLine = "Velmoran kept board\n";

void AddRecord(std::string& out, std::string_view name, std::string_view value) {
  out.append(name);
  out += ' ';
  out += std::to_string(value.size());
  out += '\n';
  out.append(value);
  out += '\n';
}

// Takes one record off the front of rest; false when what is left is not a record.
bool TakeRecord(std::string_view& rest, std::string_view& name, std::string_view& value) {
  const std::size_t space = rest.find(' ');
  const std::size_t end = rest.find('\n');
  if (space == std::string_view::npos || end == std::string_view::npos || space > end) return false;
  name = rest.substr(0, space);
  const std::string_view digits = rest.substr(space + 1, end - space - 1);
  std::size_t length = 0;
  const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
  if (error != std::errc() || stop != digits.data() + digits.size() || digits.empty()) return false;
  rest.remove_prefix(end + 1);
  if (rest.size() < length + 1 || rest[length] != '\n') return false;
  value = rest.substr(0, length);
  rest.remove_prefix(length + 1);
  return true;
}

}  // namespace

std::string KeptBoardPath(EnvironmentBlock environment) {
  return StateHome(environment) + "/velmoran/last-session.board";
}

std::string FormatKeptBoard(const BoardSnapshot& board) {
  std::string out(kFirstLine);
  AddRecord(out, "borders", std::string_view(board.borders.data(), board.borders.size()));
  AddRecord(out, "notation", board.notationBoxes ? "1" : "0");
  for (const std::string& line : board.lines) AddRecord(out, "line", line);
  AddRecord(out, "position", FormatFen(board.position));
  return out;
}

std::optional<BoardSnapshot> ParseKeptBoard(std::string_view bytes) {
  if (bytes.size() > kMaxKeptBoardBytes || bytes.substr(0, kFirstLine.size()) != kFirstLine)
    return std::nullopt;
  std::string_view rest = bytes.substr(kFirstLine.size());
  BoardSnapshot board;
  bool framed = false;
  bool notation = false;
  while (!rest.empty()) {
    std::string_view name;
    std::string_view value;
    if (!TakeRecord(rest, name, value)) return std::nullopt;
    if (name == "borders") {
      if (value.size() != board.borders.size()) return std::nullopt;
      value.copy(board.borders.data(), board.borders.size());
      framed = true;
    } else if (name == "notation") {
      if (value != "0" && value != "1") return std::nullopt;
      board.notationBoxes = value == "1";
      notation = true;
    } else if (name == "line") {
      board.lines.emplace_back(value);
    } else if (name == "position") {
      if (!ReadFen(std::string(value), board.position).ok()) return std::nullopt;
    }
  }
  if (!framed || !notation || board.lines.empty()) return std::nullopt;
  return board;
}

Status KeepBoard(const std::string& path, const BoardSnapshot& board) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakePrivateFolder(path.substr(0, slash)))
    return Status::Fail("Unable to write to " + path);
  return WriteWholeFile(path, FormatKeptBoard(board));
}

std::optional<BoardSnapshot> ReadKeptBoard(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  std::string bytes;
  bool tooLarge = false;
  const Status read = ReadFileInPieces(path, [&](std::string_view piece) {
    bytes.append(piece);
    tooLarge = bytes.size() > kMaxKeptBoardBytes;
    return !tooLarge;
  });
  if (!read.ok() || tooLarge) return std::nullopt;
  return ParseKeptBoard(bytes);
}

// The board kept at quit for the next start, and its file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/history.h"
#include "platform/environment.h"
#include "base/status.h"

// Where the board is kept: last-session.board in the user's state folder for the
// program, $XDG_STATE_HOME/velmoran (~/.local/state/velmoran when unset).
std::string KeptBoardPath(EnvironmentBlock environment);

// The file: a first line naming it, then records of a name, a space, the length of the
// value in bytes and a line end, followed by the value's bytes and a line end. The
// lengths let a board line hold any byte, a line end too. "borders" holds the frame's
// glyphs, "notation" 0 or 1 for the indicator boxes, each "line" one line of the board,
// "position" the FEN record of the position with its side to move, castling rights,
// en passant square, clocks and remark. A reader skips records of a name it does not
// know.
std::string FormatKeptBoard(const BoardSnapshot& board);

// The board a file holds; nothing for a file that is not one whole (cut short, wrong
// lengths, no frame, no line, more than the reader takes).
std::optional<BoardSnapshot> ParseKeptBoard(std::string_view bytes);

// A kept board is a few hundred bytes; a larger file is no kept board and is not read.
inline constexpr std::size_t kMaxKeptBoardBytes = 64 * 1024;

// Writes the board in one step (a temporary file renamed over the old one), in a
// folder that only this user may change, made when missing.
Status KeepBoard(const std::string& path, const BoardSnapshot& board);

// The board kept at the path; nothing when there is none or it cannot be read.
std::optional<BoardSnapshot> ReadKeptBoard(const std::string& path);

// The board file (.BRD) reader and writer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/program_state.h"
#include "base/status.h"
#include "settings/installed_fonts.h"

// The board file (.BRD): the face name of the chess font, then the ten lines of the
// framed board, each line ended by CR LF. Bytes are the chess-font encoding as they
// stand; nothing is quoted.

inline constexpr std::size_t kFaceNameKept = 17;
inline constexpr std::size_t kBoardLineKept = 10;

// What the reader takes from a file at most, so that a file that is no board file
// (a huge one, one line without end, nothing but line ends) costs neither memory nor
// time: the first kMaxBoardFileBytes bytes, and of them kMaxBoardLinesKept board lines
// (the board's ten and the lines after them). The rest is ignored as if the file ended
// there; a real board file is about 140 bytes long.
inline constexpr std::size_t kMaxBoardFileBytes = 1u << 20;
inline constexpr std::size_t kMaxBoardLinesKept = 1000;

// What a board file holds as the reader sees it.
struct BoardFileRecord {
  std::string faceName;            // at most 17 characters
  std::vector<std::string> lines;  // the board lines kept, at most 10 characters each

  bool operator==(const BoardFileRecord&) const = default;
};

// Reads a board file's bytes. A line ends at CR, and an LF right after the CR belongs
// to that line end; a lone LF is an ordinary character. A byte 0x1A ends the file where
// it stands. The first line is the face name; every further line is a board line, the
// end of the file being tested before each, so a final CR LF adds no empty line. The
// limits above apply.
BoardFileRecord ParseBoardFile(std::string_view bytes);

// The same reading, given the file in pieces as they are read: a piece may end
// anywhere, between a CR and its LF too.
class BoardFileParser {
 public:
  // Takes the next bytes; false once the record is complete (a Ctrl-Z or a limit was
  // reached), when later bytes would be ignored.
  bool Feed(std::string_view bytes);
  // The record as it stands at the end of the file.
  BoardFileRecord Finish();

 private:
  void EndLine();

  BoardFileRecord record_;
  std::string line_;       // the line being read, cut to what is kept
  bool faceRead_ = false;  // the face name line has ended
  bool inLine_ = true;     // a line has begun and not ended; the face line begins at once
  bool afterCr_ = false;   // the last byte ended a line with CR: an LF now belongs to it
  bool complete_ = false;
  std::size_t taken_ = 0;  // bytes fed so far, up to kMaxBoardFileBytes
};

// The file for a face name and lines 0..9 of a board; a missing line is written empty.
std::string FormatBoardFile(const std::string& faceName, const std::vector<std::string>& lines);

// The installed font a board file's face name selects: the first one equal to it byte
// for byte, else the last installed one; -1 when none is installed.
int ChooseBoardFont(const InstalledFonts& fonts, const std::string& faceName);

// Opens a board file and shows it: sets webPageName (before reading), the font index and
// face, the board text of both views, and the caption. A failure stops at its step with
// what was done before it kept; a file of fewer than ten board lines is refused by the
// framing, the board and caption unchanged. The file is read in pieces and only up to
// the limits above; a folder, pipe or device is refused with the system's text or
// kNotARegularFile.
Status LoadBoardFile(ProgramState& state, const std::string& path);

// Saves the face of the chess-font view and lines 0..9 of the master as shown. The file
// is replaced in one step, so a failure leaves any earlier file as it was.
Status WriteBoardFile(const ProgramState& state, const std::string& path);

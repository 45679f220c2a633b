// Framing the board text, reading its lines and writing a square's glyph.
#include "board/board_text.h"

#include <utility>

void ConnectViews(Board& board, BoardView& master, BoardView& mirror) {
  board.master = &master;
  board.mirror = &mirror;
  master.SetChangeListener([&board] { BoardTextChanged(board); });
}

std::string RepeatChars(const std::string& text, int count) {
  const std::string pair = text.substr(0, 2);
  std::string result;
  for (int i = 0; i < count && result.size() < 255; ++i) result += pair;
  if (result.size() > 255) result.resize(255);
  return result;
}

std::vector<std::string> FramedLines(const BorderSet& borders, const Settings& settings,
                                     std::vector<std::string> list) {
  if (list.size() < kBoardLines) list.resize(kBoardLines);
  auto glyph = [&borders](int index) { return std::string(1, BorderGlyph(borders, index)); };
  list[0] = glyph(border::kTopLeft) + RepeatChars(glyph(border::kTop), 8) + glyph(border::kTopRight);
  for (int i = 1; i <= 8; ++i) {
    std::string& line = list[static_cast<std::size_t>(i)];
    const std::string left = settings.NotationBoxes ? glyph(border::kLeftPlain) : glyph(9 - i);
    const std::string inner = line.size() >= 2 ? line.substr(1, 8) : std::string();
    line = left + inner + glyph(border::kRight);
  }
  std::string middle;
  for (int file = 1; file <= 8; ++file) {
    middle += settings.NotationBoxes ? glyph(border::kBottomPlain) : glyph(border::kFileA + file - 1);
  }
  list[9] = glyph(border::kBottomLeft) + middle + glyph(border::kBottomRight);
  return list;
}

Status FrameBoardText(Board& board, const BorderSet& borders, const Settings& settings,
                      std::vector<std::string> list) {
  board.boxes = {settings.NotationBoxes, settings.ForeClr, settings.BackClr};
  if (list.size() < kBoardLines) return Status::Fail(kListIndexError);

  list = FramedLines(borders, settings, std::move(list));
  SyncGuardScope guard(board);
  board.master->SetLines(list);
  board.mirror->SetLines(list);
  return Status::Ok();
}

std::string ReadBoardLine(const Board& board, int line) { return board.master->Line(line); }

void PutSquareGlyph(Board& board, Square square, char glyph) {
  const int index = LineOfRank(square.rank);
  std::string line = ReadBoardLine(board, index).substr(0, kBoardLineLength);
  if (static_cast<int>(line.size()) >= square.file + 1) line[static_cast<std::size_t>(square.file)] = glyph;
  board.master->SetLine(index, line);
  board.mirror->SetLine(index, line);
}

char SquareAt(const Board& board, Square square) {
  return board.grid.At(square.file, LineOfRank(square.rank));
}

void BoardTextChanged(Board& board) {
  for (int row = 1; row <= 8; ++row) {
    const std::string line = board.master->Line(row);
    for (int file = 1; file <= 8; ++file) {
      const std::size_t at = static_cast<std::size_t>(file);
      board.grid.Set(file, row, at < line.size() ? line[at] : ' ');
    }
  }
  if (!board.syncGuard) board.mirror->SetLines(board.master->Lines());
}

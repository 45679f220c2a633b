// The operations that run on every click, keystroke, load and save, timed on the
// in-memory views so that no toolkit is in the figures.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/board_text.h"
#include "board/glyphs.h"
#include "board/move_piece.h"
#include "board/new_game.h"
#include "board/program_state.h"
#include "files/board_file.h"
#include "files/web_page.h"
#include "platform/file_io.h"
#include "settings/font_catalogue.h"

namespace {

// A program state on two memory views, showing the starting position, with every
// catalogue font installed and Chess Merida selected.
class MemoryBoard {
 public:
  MemoryBoard() {
    BuildGlyphTables(state.tables, state.settings.DoubleLines);
    ConnectViews(state.board, master, mirror);
    for (const CatalogueFont& font : FontCatalogue) {
      state.fonts.faces.emplace_back(font.face);
      state.fonts.files.emplace_back(font.file);
    }
    state.fonts.selected = 14;
    state.boardFontFace = state.fonts.SelectedFace();
    if (!StartNewGame(state).ok()) std::abort();
  }
  MemoryBoard(const MemoryBoard&) = delete;
  MemoryBoard& operator=(const MemoryBoard&) = delete;

  ProgramState state;
  MemoryView master;
  MemoryView mirror;
};

// A folder of its own under the temporary directory for the file benchmarks.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmoran-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void CheckOk(const Status& status, benchmark::State& run) {
  if (!status.ok()) run.SkipWithError(status.message().c_str());
}

// A whole position through the frame into both views: a new game, a file read, the
// settings confirmed.
void BM_FrameBoardText(benchmark::State& run) {
  MemoryBoard board;
  const std::vector<std::string> position = board.master.Lines();
  for (auto _ : run) {
    CheckOk(FrameBoardText(board.state.board, board.state.tables.borders, board.state.settings, position), run);
    benchmark::DoNotOptimize(board.state.board.grid);
  }
}
BENCHMARK(BM_FrameBoardText);

// An ordinary move, E2 to E4 and back, one move per iteration.
void BM_MovePiece(benchmark::State& run) {
  MemoryBoard board;
  bool forward = true;
  for (auto _ : run) {
    if (forward) {
      MovePiece(board.state, {5, 2}, {5, 4});
    } else {
      MovePiece(board.state, {5, 4}, {5, 2});
    }
    forward = !forward;
    benchmark::DoNotOptimize(board.state.board.grid);
  }
}
BENCHMARK(BM_MovePiece);

// The white king castles on the king's side: the king move and the rook's second
// write of the first rank. The board is set back between moves outside the timing.
void BM_MovePieceCastling(benchmark::State& run) {
  MemoryBoard board;
  {
    SyncGuardScope guard(board.state.board);
    PutSquareGlyph(board.state.board, {6, 1}, '*');  // F1, light
    PutSquareGlyph(board.state.board, {7, 1}, '+');  // G1, dark
  }
  const std::vector<std::string> before = board.master.Lines();
  for (auto _ : run) {
    const auto start = std::chrono::steady_clock::now();
    MovePiece(board.state, {5, 1}, {7, 1});
    const auto end = std::chrono::steady_clock::now();
    run.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (SquareAt(board.state.board, {6, 1}) != 'r') {
      run.SkipWithError("the rook did not move");
      break;
    }
    board.master.SetLines(before);
  }
}
BENCHMARK(BM_MovePieceCastling)->UseManualTime();

// A character typed into the plain-text view: the master's whole text changes, and
// its change listener rebuilds the grid and copies the master over the mirror.
void BM_TypedCharacter(benchmark::State& run) {
  MemoryBoard board;
  std::vector<std::string> typed = board.master.Lines();
  std::vector<std::string> original = typed;
  typed[4][3] = 'q';  // C5 becomes a white queen
  bool toTyped = true;
  for (auto _ : run) {
    board.master.SetLines(toTyped ? typed : original);
    toTyped = !toTyped;
    benchmark::DoNotOptimize(board.state.board.grid);
  }
  if (board.mirror.Lines() != board.master.Lines()) run.SkipWithError("the mirror fell behind");
}
BENCHMARK(BM_TypedCharacter);

std::string StartingBoardFile() {
  MemoryBoard board;
  return FormatBoardFile(board.state.boardFontFace, board.master.Lines());
}

void BM_ParseBoardFile(benchmark::State& run) {
  const std::string bytes = StartingBoardFile();
  for (auto _ : run) {
    BoardFileRecord record = ParseBoardFile(bytes);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_ParseBoardFile);

// Reading a board file from the disk and showing it: read, parse, font choice, frame.
void BM_LoadBoardFile(benchmark::State& run) {
  BenchFolder folder;
  const std::string path = folder.File("OPENING.BRD");
  CheckOk(WriteWholeFile(path, StartingBoardFile()), run);
  MemoryBoard board;
  for (auto _ : run) {
    CheckOk(LoadBoardFile(board.state, path), run);
    benchmark::DoNotOptimize(board.state.board.grid);
  }
}
BENCHMARK(BM_LoadBoardFile);

// Where the load's time goes: the whole-file read on its own, and the bare system
// calls of a read into a small buffer.
void BM_ReadWholeFile(benchmark::State& run) {
  BenchFolder folder;
  const std::string path = folder.File("OPENING.BRD");
  CheckOk(WriteWholeFile(path, StartingBoardFile()), run);
  for (auto _ : run) {
    std::string bytes;
    CheckOk(ReadWholeFile(path, bytes), run);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadWholeFile);

void BM_ReadSystemCalls(benchmark::State& run) {
  BenchFolder folder;
  const std::string path = folder.File("OPENING.BRD");
  CheckOk(WriteWholeFile(path, StartingBoardFile()), run);
  char buffer[4096];
  for (auto _ : run) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) benchmark::DoNotOptimize(buffer);
    ::close(fd);
  }
}
BENCHMARK(BM_ReadSystemCalls);

void BM_FormatBoardFile(benchmark::State& run) {
  MemoryBoard board;
  for (auto _ : run) {
    std::string bytes = FormatBoardFile(board.state.boardFontFace, board.master.Lines());
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_FormatBoardFile);

// Saving a board file: formatting plus the atomic replacement of the file.
void BM_WriteBoardFile(benchmark::State& run) {
  BenchFolder folder;
  const std::string path = folder.File("OPENING.BRD");
  MemoryBoard board;
  for (auto _ : run) CheckOk(WriteBoardFile(board.state, path), run);
}
BENCHMARK(BM_WriteBoardFile)->Unit(benchmark::kMicrosecond);

void BM_FormatWebPage(benchmark::State& run) {
  MemoryBoard board;
  for (auto _ : run) {
    std::string page = FormatWebPage(board.state.boardFontFace, board.state.settings, board.master.Lines());
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_FormatWebPage);

void BM_WriteWebPage(benchmark::State& run) {
  BenchFolder folder;
  const std::string path = folder.File("OPENING.HTM");
  MemoryBoard board;
  for (auto _ : run) CheckOk(WriteWebPage(board.state, path), run);
}
BENCHMARK(BM_WriteWebPage)->Unit(benchmark::kMicrosecond);

// The same replacement of a file (temporary file, rename) without the sync before the
// rename, to show what the sync costs. Not what the program does.
void BM_ReplaceWithoutSync(benchmark::State& run) {
  BenchFolder folder;
  const std::string path = folder.File("OPENING.BRD");
  const std::string bytes = StartingBoardFile();
  for (auto _ : run) {
    std::string temp = folder.File(".velmoran-XXXXXX");
    const int fd = ::mkstemp(temp.data());
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0 ||
        ::rename(temp.c_str(), path.c_str()) != 0) {
      run.SkipWithError("the replacement failed");
      break;
    }
  }
}
BENCHMARK(BM_ReplaceWithoutSync)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// velmoran-convert on a batch of 1,000 FEN lines: every line to a board file, and every
// line to a web page, files written as the program writes them (each replaced in one
// step). The in-memory steps alone are timed beside them, so that the cost of the
// disk shows apart. With VELMORAN_BENCH_FONTS naming a folder of the chess fonts, the
// steps of one diagram too: drawing, encoding, and the safe replace with and without
// its folder's sync. Run: build with -DVELMORAN_BENCH=ON, then
// build/bench/velmoran_convert_bench.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "board/fen.h"
#include "board/glyphs.h"
#include "convert/converter.h"
#include "files/board_file.h"
#include "files/web_page.h"
#include "platform/file_io.h"
#include "render/chess_font.h"
#include "render/diagram.h"
#include "render/plain_diagram.h"
#include "render/png_encoder.h"
#include "deflate_floor.h"
#include "zlib_floor.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBatch = 1000;

// A thousand different positions from a fixed sequence: each square empty or holding a
// piece, about a third of them occupied, as in a middle game.
std::vector<std::string> FenLines() {
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  std::vector<std::string> lines;
  for (int i = 0; i < kBatch; ++i) {
    Position position;
    for (int rank = 1; rank <= 8; ++rank) {
      for (int file = 1; file <= 8; ++file) {
        if (next() % 3 != 0) continue;
        position.Put({file, rank}, {static_cast<PieceKind>(next() % 6),
                                    next() % 2 == 0 ? PieceColour::White : PieceColour::Black});
      }
    }
    lines.push_back(FormatPlacement(position) + " w - - 0 1");
  }
  return lines;
}

class Batch {
 public:
  Batch() {
    folder_ = fs::temp_directory_path() / ("velmoran-convert-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "no-fonts");
    std::ofstream file(Fen(), std::ios::binary);
    for (const std::string& line : FenLines()) file << line << '\n';
  }
  ~Batch() { fs::remove_all(folder_); }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  std::string Fen() const { return (folder_ / "batch.fen").string(); }

  void Convert(benchmark::State& state, const char* format) {
    const std::vector<std::string> arguments = {
        "--font-dir", (folder_ / "no-fonts").string(), "--font", "Chess Merida", "--to", format,
        "-d",         (folder_ / format).string(),     Fen()};
    for (auto _ : state) {
      std::ostringstream out;
      std::ostringstream err;
      if (RunConvert(arguments, nullptr, out, err) != 0) {
        state.SkipWithError(err.str().c_str());
        break;
      }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    // The time a hundred lines take, beside the goal of well under a second.
    state.counters["per_100_lines"] =
        benchmark::Counter(kBatch / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
  }

 private:
  fs::path folder_;
};

Batch& TheBatch() {
  static Batch batch;
  return batch;
}

void BM_FenLinesToBoardFiles(benchmark::State& state) {
  TheBatch().Convert(state, "brd");
}
void BM_FenLinesToWebPages(benchmark::State& state) {
  TheBatch().Convert(state, "htm");
}

// The same thousand conversions without reading or writing a file.
void BM_FenLinesToBoardFilesInMemory(benchmark::State& state) {
  const std::vector<std::string> lines = FenLines();
  GlyphTables tables;
  BuildGlyphTables(tables, true);
  const Settings settings;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      Position position;
      if (!ParseFen(line, position).ok()) std::abort();
      const std::vector<std::string> board = FramedBoardText(tables, settings, position);
      benchmark::DoNotOptimize(FormatBoardFile("Chess Merida", board));
      benchmark::DoNotOptimize(FormatWebPage("Chess Merida", settings, board));
    }
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

// One diagram of the batch, step by step, in Chess Merida at 32-pixel squares.
struct DiagramSteps {
  ChessFont font;
  bool loaded = false;
  std::vector<std::vector<std::string>> boards;
  DiagramColours colours;
  std::unique_ptr<GlyphCells> cells;
  std::unique_ptr<PlainGlyphCells> plain;  // as the converter draws a picture of the board alone
  fs::path folder;

  DiagramSteps() {
    const char* fonts = std::getenv("VELMORAN_BENCH_FONTS");
    if (fonts == nullptr) return;
    loaded = ChessFont::Load(std::string(fonts) + "/MERIFONT.TTF", font).ok();
    GlyphTables tables;
    BuildGlyphTables(tables, true);
    for (const std::string& line : FenLines()) {
      Position position;
      if (ParseFen(line, position).ok())
        boards.push_back(FramedBoardText(tables, Settings(), position));
    }
    if (boards.empty()) return;
    cells = std::make_unique<GlyphCells>(font, colours, boards.front());
    for (const auto& board : boards) cells->Render(board);  // every cell drawn once
    plain = std::make_unique<PlainGlyphCells>(font.Face(), colours.foreground.rgb(),
                                              colours.background.rgb());
    for (const auto& board : boards) plain->Board(board);
    folder = fs::temp_directory_path() / ("velmoran-diagram-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  ~DiagramSteps() {
    if (!folder.empty()) fs::remove_all(folder);
  }
  const std::vector<std::string>& Board(std::int64_t i) const {
    return boards[static_cast<std::size_t>(i) % boards.size()];
  }
};

DiagramSteps& Steps(benchmark::State& state) {
  static DiagramSteps steps;
  if (!steps.loaded) state.SkipWithError("VELMORAN_BENCH_FONTS names no folder with MERIFONT.TTF");
  return steps;
}

void BM_DiagramDrawnGlyphByGlyph(benchmark::State& state) {
  DiagramSteps& steps = Steps(state);
  std::int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(RenderDiagram(steps.Board(i++), steps.font, steps.colours));
}
// The converter's picture of the board alone, copied from cells filled without the
// toolkit; and the same through the toolkit's painter, as a picture with arrows is drawn.
void BM_DiagramCopiedFromCells(benchmark::State& state) {
  DiagramSteps& steps = Steps(state);
  std::int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(steps.plain->Board(steps.Board(i++)));
}
void BM_DiagramCopiedFromCellsThroughPainter(benchmark::State& state) {
  DiagramSteps& steps = Steps(state);
  std::int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(steps.cells->Render(steps.Board(i++)));
}
void BM_DiagramEncodePng(benchmark::State& state) {
  DiagramSteps& steps = Steps(state);
  if (!steps.loaded) return;
  const RgbPicture picture = steps.plain->Board(steps.Board(0));
  for (auto _ : state) benchmark::DoNotOptimize(EncodePng(picture.Rows()));
}
void BM_DiagramSvg(benchmark::State& state) {
  DiagramSteps& steps = Steps(state);
  GlyphTables tables;
  BuildGlyphTables(tables, true);
  std::int64_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(DiagramSvg(steps.Board(i++), steps.font, tables.glyphs, steps.colours));
}
// The grey rows EncodePng compresses for a diagram in black on white: one byte a pixel
// behind each row's filter byte (none).
std::string GreyRows(const QImage& image) {
  std::string rows;
  for (int y = 0; y < image.height(); ++y) {
    rows += '\0';
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) rows += static_cast<char>(qRed(line[x]));
  }
  return rows;
}
// The floors under PNG encoding: the compressor alone on the same picture's rows. libdeflate
// at the encoder's level is the one the encoder uses; zlib at the settings it used before
// (its strongest level, the search cut to 256 candidates) stays beside it for comparison.
void BM_DiagramDeflateFloor(benchmark::State& state) {
  DiagramSteps& steps = Steps(state);
  if (!steps.loaded) return;
  const std::string rows = GreyRows(steps.cells->Render(steps.Board(0)));
  std::string out(rows.size() * 2 + 1024, '\0');
  DeflateFloor floor;
  for (auto _ : state) benchmark::DoNotOptimize(floor.Deflate(rows, out));
}
void BM_DiagramZlibFloor(benchmark::State& state) {
  DiagramSteps& steps = Steps(state);
  if (!steps.loaded) return;
  std::string rows = GreyRows(steps.cells->Render(steps.Board(0)));
  std::string out(rows.size() * 2 + 1024, '\0');
  for (auto _ : state) benchmark::DoNotOptimize(DeflateAtEncoderSettings(rows, out));
}
// The safe replace of a 9 KB file: synced, then renamed; with the folder's sync, as a
// single save does, and without it, as a batch does before syncing the folder once.
void BM_DiagramWriteWithFolderSync(benchmark::State& state) {
  DiagramSteps& steps = Steps(state);
  const std::string bytes(9000, 'x');
  const std::string path = (steps.folder / "diagram.png").string();
  for (auto _ : state) {
    if (!WriteWholeFile(path, bytes).ok()) state.SkipWithError("write failed");
  }
}
void BM_DiagramWriteFolderSyncedLater(benchmark::State& state) {
  DiagramSteps& steps = Steps(state);
  const std::string bytes(9000, 'x');
  const std::string path = (steps.folder / "diagram.png").string();
  std::string folder;
  for (auto _ : state) {
    if (!WriteWholeFile(path, bytes, folder).ok()) state.SkipWithError("write failed");
  }
  if (!folder.empty()) static_cast<void>(SyncFolder(folder));
}
// The batch's way: the diagram's PNG written into new files, 64 at a time synced and
// then named, the folder synced at the end; the time is per file.
void BM_DiagramWriteInGroups(benchmark::State& state) {
  DiagramSteps& steps = Steps(state);
  if (!steps.loaded) return;
  const std::string bytes = EncodePng(steps.cells->Render(steps.Board(0)));
  constexpr int kGroup = 64;
  std::vector<PendingFile> pending(kGroup);
  std::string folder;
  std::int64_t round = 0;
  for (auto _ : state) {
    const fs::path into = steps.folder / ("group-" + std::to_string(round++));
    fs::create_directories(into);
    for (int i = 0; i < kGroup; ++i) {
      const std::string path = (into / ("diagram-" + std::to_string(i) + ".png")).string();
      if (!WriteWholeFileLater(path, bytes, pending[static_cast<std::size_t>(i)], folder).ok())
        state.SkipWithError("write failed");
    }
    for (PendingFile& file : pending) {
      if (!FinishPendingFile(file, folder).ok()) state.SkipWithError("naming failed");
    }
    static_cast<void>(SyncFolder(into.string()));
  }
  state.SetItemsProcessed(state.iterations() * kGroup);
}

BENCHMARK(BM_DiagramDrawnGlyphByGlyph)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagramCopiedFromCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagramCopiedFromCellsThroughPainter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagramEncodePng)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagramDeflateFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagramZlibFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagramSvg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagramWriteWithFolderSync)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DiagramWriteFolderSyncedLater)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DiagramWriteInGroups)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK(BM_FenLinesToBoardFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FenLinesToWebPages)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FenLinesToBoardFilesInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

// Drawing needs the toolkit, off screen.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

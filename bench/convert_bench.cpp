// velmoran-convert on a batch of 1,000 FEN lines: every line to a board file, and every
// line to a web page, files written as the program writes them (each replaced in one
// step). The in-memory steps alone are timed beside them, so that the cost of the
// disk shows apart. Run: build with -DVELMORAN_BENCH=ON, then
// build/bench/velmoran_convert_bench.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/glyphs.h"
#include "convert/converter.h"
#include "files/board_file.h"
#include "files/web_page.h"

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
    lines.push_back(FenRecord(FormatPlacement(position)));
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

BENCHMARK(BM_FenLinesToBoardFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FenLinesToWebPages)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FenLinesToBoardFilesInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

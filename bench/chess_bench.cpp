// The rules of chess timed: perft from the starting position and from "Kiwipete", in
// nodes per second, and a PGN file of many games read, replayed and written as FEN, in
// games per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "chess/move_generation.h"
#include "chess/position.h"
#include "board/fen.h"
#include "files/game_file.h"

namespace {

chess::Position Parsed(const char* fen) {
  chess::Position position;
  if (!chess::ParseFenRecord(fen, position).ok()) std::abort();
  return position;
}

void Run(benchmark::State& state, const char* fen, int depth) {
  const chess::Position position = Parsed(fen);
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    nodes += chess::Perft(position, depth);
    benchmark::ClobberMemory();
  }
  state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

void BM_PerftStart5(benchmark::State& state) {
  Run(state, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5);
}
void BM_PerftKiwipete4(benchmark::State& state) {
  Run(state, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4);
}

// The file named by VELMORAN_BENCH_PGN (scripts/bench makes one of at least 10,000
// games): each game's final position as a FEN record, one game held at a time.
void BM_ReadPgnGames(benchmark::State& state) {
  const char* path = std::getenv("VELMORAN_BENCH_PGN");
  if (path == nullptr || *path == '\0') {
    state.SkipWithError("VELMORAN_BENCH_PGN names no PGN file");
    return;
  }
  DiagramChoice choice;
  choice.kind = DiagramChoice::Kind::End;
  std::size_t games = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Status read = ReadPgnFile(path, choice, [&](FileDiagram& diagram) {
      ++games;
      if (diagram.problem.ok()) bytes += FormatFen(diagram.position).size();
    });
    if (!read.ok()) {
      state.SkipWithError(read.message().c_str());
      return;
    }
  }
  benchmark::DoNotOptimize(bytes);
  state.counters["games_per_second"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PerftStart5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPgnGames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The rules of chess timed: perft from the starting position and from "Kiwipete", in
// nodes per second on one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "chess/move_generation.h"
#include "chess/position.h"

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

BENCHMARK(BM_PerftStart5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

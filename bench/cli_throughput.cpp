// SPDX-License-Identifier: Apache-2.0
// Throughput of `ravelin-cli check` over 2,000 example-sized telegrams, with
// one worker thread against two, in the same run. The program is started as a
// process from the same bin/ folder as this benchmark.
//
//   build/bin/bench_cli_throughput --benchmark_min_time=3
//
// The speed-up is items_per_second of threads:2 divided by that of threads:1;
// BM_CliSpeedup measures it with the two runs taking turns.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/TelegramCorpus.h"

namespace {

using ravelin::bench::TelegramCorpus;

constexpr int kTelegrams = 2000;

const TelegramCorpus& TheCorpus() {
  static TelegramCorpus corpus(kTelegrams);
  return corpus;
}

void BM_CliCheck(benchmark::State& state) {
  const TelegramCorpus& corpus = TheCorpus();
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (corpus.Check(threads) != 0) {
      state.SkipWithError("ravelin-cli check did not report every telegram intact");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kTelegrams);
}
BENCHMARK(BM_CliCheck)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// Runs -j 1 and -j 2 in turns, so that the load of other processes on the
// machine falls on both alike; the counter "speedup" is time(-j 1) / time(-j 2).
void BM_CliSpeedup(benchmark::State& state) {
  const TelegramCorpus& corpus = TheCorpus();
  double one = 0, two = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    int a = corpus.Check(1);
    auto t1 = std::chrono::steady_clock::now();
    int b = corpus.Check(2);
    auto t2 = std::chrono::steady_clock::now();
    if (a != 0 || b != 0) {
      state.SkipWithError("ravelin-cli check did not report every telegram intact");
      break;
    }
    one += std::chrono::duration<double>(t1 - t0).count();
    two += std::chrono::duration<double>(t2 - t1).count();
  }
  if (two > 0) state.counters["speedup"] = one / two;
}
BENCHMARK(BM_CliSpeedup)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

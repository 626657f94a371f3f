// SPDX-License-Identifier: Apache-2.0
// Throughput of `ravelin-cli check` over 10,000 example-sized telegrams, with
// one worker thread against two, in the same run. The program is started as a
// process from the same bin/ folder as this benchmark. BM_RunSerialShare runs
// the check run in this process and states the share of a one-thread run
// spent in the serial hand-over, which bounds what a second core can give.
//
//   build/bin/bench_cli_throughput --benchmark_min_time=3
//
// The speed-up is items_per_second of threads:2 divided by that of threads:1;
// BM_CliSpeedup measures it with the two runs taking turns.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/TelegramCorpus.h"
#include "check/CheckRun.h"

namespace {

using ravelin::bench::TelegramCorpus;

constexpr int kTelegrams = 10000;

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

// The check run itself over the same telegrams with one worker: the share of
// its time spent handing items over in order, and the speed-up of two
// workers taken in turns with one.
void BM_RunSerialShare(benchmark::State& state) {
  const TelegramCorpus& corpus = TheCorpus();
  const auto runOnce = [&corpus](unsigned threads, double& handOver) {
    ravelin::RunInputs inputs;
    inputs.paths = corpus.telegrams;
    ravelin::RunKeySources keys;
    keys.paths = {corpus.keys};
    ravelin::RunOptions options;
    options.threads = threads;
    options.keepResults = false;
    const auto start = std::chrono::steady_clock::now();
    ravelin::CheckRun run(ravelin::ExpandInputs(inputs), ravelin::ReadRunKeys(keys), options, {},
                          [](const ravelin::RunItem& item) { return item.name + ": " + item.outcome.finding.message + "\n"; });
    const ravelin::RunYield yield = run.Wait();
    handOver = yield.handOverSeconds;
    if (!yield.allIntact) return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double one = 0, two = 0, serial = 0;
  for (auto _ : state) {
    double handOver = 0, ignored = 0;
    const double a = runOnce(1, handOver);
    const double b = runOnce(2, ignored);
    if (a < 0 || b < 0) {
      state.SkipWithError("the check run did not find every telegram intact");
      break;
    }
    one += a;
    two += b;
    serial += handOver;
  }
  if (one > 0) state.counters["serial_share"] = serial / one;
  if (two > 0) state.counters["speedup"] = one / two;
}
BENCHMARK(BM_RunSerialShare)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

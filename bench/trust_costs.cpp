// SPDX-License-Identifier: Apache-2.0
// What a check costs where inputs are shaped to make it expensive:
//
// BM_CompletenessDels: completeness of one telegram whose records each carry
//   a DEL of their own (10,000 / 40,000 / 80,000 DELs); the time per DEL must
//   stay flat (the counter "per_del" in nanoseconds; Complexity prints the fit).
// BM_KeyTrials: a 6.4 MB telegram checked against a register with 1 or 40
//   keys of other stations at its address, none fitting: "hash_per_key"
//   hashes the user data again for every key (as each key's own check did),
//   "hash_once" is CheckTelegramFile, which hashes them once.
//
//   bench_trust_costs --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "check/Check.h"
#include "check/Keys.h"
#include "record/CheckedTelegram.h"
#include "record/Completeness.h"
#include "tests/support/ScratchDir.h"
#include "tools/fixture/TelegramFixture.h"

namespace {

using namespace ravelin;

// A telegram of `count` records, DEL "d<i>" each, quarter-hourly stamps.
std::string ManyDels(int count) {
  fixture::TelegramParts parts;
  parts.identification = "Station Nord";
  for (int i = 0; i < count; ++i) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%08X", 0x47F47260u + 900u * static_cast<unsigned>(i));
    parts.records.push_back({"d" + std::to_string(i), std::to_string(i) + ",5", stamp, std::to_string(i), "0"});
  }
  return fixture::BuildTelegram(parts);
}

void BM_CompletenessDels(benchmark::State& state) {
  const int dels = static_cast<int>(state.range(0));
  testsupport::ScratchDir dir;
  const std::string path = dir.Write("dels.DSfG", ManyDels(dels));
  const fixture::TestKey key = fixture::MakeKey(1);
  auto workspaces = std::make_unique<CryptoWorkspaces>();
  const CheckOutcome outcome = CheckTelegramFile(path, FileOrigin::Named, KeySource::FromTexts(key.x, key.y),
                                                 *workspaces, TelegramText::Keep);
  const CheckedTelegram telegram = MakeCheckedTelegram(path, outcome);
  for (auto _ : state) {
    Completeness completeness;
    completeness.Add(telegram);
    benchmark::DoNotOptimize(completeness.Result());
  }
  state.SetComplexityN(dels);
  state.counters["per_del"] =
      benchmark::Counter(static_cast<double>(dels), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompletenessDels)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();

// About 6.4 MB of user data: 173,000 records of 37 bytes.
struct Large {
  testsupport::ScratchDir dir;
  std::string path;
  Large() {
    fixture::TelegramParts parts;
    parts.identification = "Station Nord";
    parts.key = fixture::MakeKey(1);
    for (int i = 0; i < 173000; ++i)
      parts.records.push_back({"caaad", std::to_string(4711815 + i) + ",5 m\xB3", "47F47260", std::to_string(i), "0"});
    path = dir.Write("large.DSfG", fixture::BuildTelegram(parts));
  }
  // A register of `keys` lines of other stations at B, none of them the signing key.
  KeySource Register(int keys) const {
    std::string lines;
    for (int k = 0; k < keys; ++k) lines += fixture::KeyFileLine('B', "Station " + std::to_string(k), fixture::MakeKey(100 + k));
    return KeySource::FromRegister(KeyRegister::Read({dir.Write("keys" + std::to_string(keys) + ".csv", lines)},
                                                     FileOrigin::Named));
  }
};

const Large& TheLarge() {
  static const Large large;
  return large;
}

void BM_KeyTrials(benchmark::State& state, bool hashOnce) {
  const int keys = static_cast<int>(state.range(0));
  const Large& large = TheLarge();
  const KeySource source = large.Register(keys);
  auto workspaces = std::make_unique<CryptoWorkspaces>();
  std::string text;
  TelegrammInfo info;
  UserDataLocation where;
  std::size_t records = 0;
  ReadTelegramFile(large.path, FileOrigin::Named, text, info, where, records);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  for (auto _ : state) {
    if (hashOnce) {
      benchmark::DoNotOptimize(CheckTelegramFile(large.path, FileOrigin::Named, source, *workspaces));
    } else {
      // Each key's check on its own, as before: the file read once, the user data hashed per key.
      benchmark::DoNotOptimize(CheckTelegramFile(large.path, FileOrigin::Named, KeySource::FromTexts("", ""), *workspaces));
      for (const RegisterEntry& key : source.keys->keys())
        benchmark::DoNotOptimize(VerifyTelegram(*workspaces, text, info, where, key.entry.Key_x, key.entry.Key_y));
    }
  }
}
BENCHMARK_CAPTURE(BM_KeyTrials, hash_per_key, false)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyTrials, hash_once, true)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// SPDX-License-Identifier: Apache-2.0
// What writing a check into the journal costs: ravelin-cli check against
// check --journal on the same 10,000 telegrams, each run into a fresh
// journal, the two taking turns so that the load of other processes falls
// on both alike; with one thread and with two.
//
//   build/bin/bench_journal_append [REPETITIONS] [TELEGRAMS]
//
// Prints the medians and the journal's share of the check's own time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/TelegramCorpus.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  using ravelin::bench::TelegramCorpus;
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 5;
  const int count = argc > 2 ? std::atoi(argv[2]) : 10000;
  const TelegramCorpus corpus(count);
  const std::string journal = (corpus.dir / "journal.sqlite").string();
  std::printf("%d telegrams, %d repetitions\n", count, repetitions);
  for (const int threads : {1, 2}) {
    std::vector<double> plain, journaled;
    for (int r = 0; r < repetitions; ++r) {
      for (const bool withJournal : {false, true}) {
        std::error_code ignored;
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(journal + end, ignored);
        std::vector<std::string> args = {corpus.cli, "check", "-j", std::to_string(threads), "-k", corpus.keys};
        if (withJournal) args.insert(args.end(), {"--journal", journal});
        args.insert(args.end(), corpus.telegrams.begin(), corpus.telegrams.end());
        const auto start = std::chrono::steady_clock::now();
        const int status = TelegramCorpus::RunQuietly(args);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
          std::fprintf(stderr, "ravelin-cli check%s: Status %d\n", withJournal ? " --journal" : "", status);
          return 1;
        }
        (withJournal ? journaled : plain).push_back(seconds);
      }
    }
    const double a = Median(plain), b = Median(journaled);
    std::printf("  -j %d: check %.3f s, check --journal %.3f s (medians): the journal adds %.1f %% (at most 25 %%)\n",
                threads, a, b, 100.0 * (b - a) / a);
  }
  return 0;
}

// SPDX-License-Identifier: Apache-2.0
// A year of a large network in the journal: twelve monthly runs of
// TELEGRAMS / 12 telegrams each (400 stations, four DELs each, paths as an
// archive keeps them), written through the journal's own Append. Then what
// the next month's check asks of it, each timed from opening the file:
//   - the month boundary: the earlier series of every station and DEL (what
//     check --completeness --journal looks up), and
//   - the last check of each of the next month's paths (the changed-since Befund);
// and the file's size per telegram.
//
//   build/bin/bench_journal_scale [TELEGRAMS] [REPETITIONS]   (default 1,500,000 and 5)
//
// Not part of the test suite: writing 1.5 million telegrams takes a while.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "checksum/Sha256.h"
#include "journal/Journal.h"

namespace {

namespace fs = std::filesystem;
using namespace ravelin;

constexpr int kStations = 400;
constexpr int kDels = 4;
const char* const kDelNames[kDels] = {"caaad", "cabad", "cbaad", "cbbad"};
constexpr std::int64_t kJanuary1 = 1767225600;  // 01.01.2026 00:00 UTC
constexpr std::int64_t kMonth = 30 * 86400;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string PathOf(int month, int telegram) {
  const int station = telegram % kStations;
  char path[128];
  std::snprintf(path, sizeof path, "/srv/dsfg/2026-%02d/station-%03d/answer-%06d.DSfG", month + 1, station,
                telegram / kStations);
  return path;
}

JournalRun Month(int month, int telegrams) {
  JournalRun run;
  run.checkedAtUtc = "2026-" + std::to_string(month + 2) + "-02T08:00:00Z";
  run.zone = "+01:00 CET";
  run.checkedAt = "02.0" + std::to_string(month % 9 + 1) + ".2026 09:00:00 +01:00";
  run.checker = "Prüfstelle Nord";
  run.program = "ravelin-cli";
  run.version = "1.0";
  run.programSha256 = std::string(64, 'a');
  run.options = "Vollständigkeit";
  run.keys.push_back({"/srv/dsfg/keys.csv", std::string(64, 'b'), {}});
  for (int s = 0; s < kStations; ++s) run.keys[0].fingerprints.push_back(Sha256HexUpper(Sha256Of(std::to_string(s)), 16));
  run.telegrams.reserve(static_cast<std::size_t>(telegrams));
  for (int t = 0; t < telegrams; ++t) {
    JournalTelegram row;
    row.path = PathOf(month, t);
    row.size = 4000 + t % 900;
    row.sha256 = Sha256Hex(Sha256Of(row.path));
    row.sender = "B";
    row.address = 'B';
    row.identification = "Station " + std::to_string(t % kStations);
    row.keyVersion = 1;
    row.signedAt = "03.04.2026 06:00:00";
    row.verdict = 0;
    row.keyFingerprint = run.keys[0].fingerprints[static_cast<std::size_t>(t % kStations)];
    run.telegrams.push_back(std::move(row));
  }
  const std::int64_t start = kJanuary1 + month * kMonth;
  for (int s = 0; s < kStations; ++s)
    for (int d = 0; d < kDels; ++d)
      run.series.push_back({'B', "Station " + std::to_string(s), kDelNames[d], start, start + kMonth - 900,
                            kMonth / 900, 900.0, "4711,5 m\xB3\x1F" "0", PathOf(month, s)});
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const int total = argc > 1 ? std::atoi(argv[1]) : 1500000;
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 5;
  const fs::path dir = fs::temp_directory_path() / ("ravelin-bench-journal-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "journal.sqlite").string();

  const auto written = std::chrono::steady_clock::now();
  {
    std::unique_ptr<Journal> journal = Journal::Open(path, Journal::Access::Write);
    for (int month = 0; month < 12; ++month) {
      JournalRun run = Month(month, total / 12);
      journal->Append(run);
    }
  }
  const double writing = std::chrono::duration<double>(std::chrono::steady_clock::now() - written).count();
  const auto bytes = fs::file_size(path);
  std::printf("%d telegrams in 12 runs written in %.1f s; file %.1f MB, %.0f bytes per telegram (at most 400)\n",
              total / 12 * 12, writing, bytes / 1e6, static_cast<double>(bytes) / (total / 12 * 12));

  std::vector<std::string> nextPaths;
  for (int t = 0; t < total / 12; ++t) nextPaths.push_back(PathOf(11, t));  // the last month checked again
  // Wall time, and the process's own processor time beside it: on a shared
  // machine the first carries the waits for the other processes.
  std::vector<double> boundary, changed, boundaryCpu, changedCpu;
  std::size_t found = 0;
  for (int r = 0; r < repetitions; ++r) {
    auto start = std::chrono::steady_clock::now();
    std::clock_t cpu = std::clock();
    {
      std::unique_ptr<Journal> journal = Journal::Open(path, Journal::Access::Read);
      for (int s = 0; s < kStations; ++s)
        for (int d = 0; d < kDels; ++d)
          found += journal->SeriesBefore('B', "Station " + std::to_string(s), kDelNames[d], kJanuary1 + 12 * kMonth)
                       ? 1
                       : 0;
    }
    boundary.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    boundaryCpu.push_back(static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC);
    start = std::chrono::steady_clock::now();
    cpu = std::clock();
    {
      std::unique_ptr<Journal> journal = Journal::Open(path, Journal::Access::Read);
      found += journal->LastChecksOf(nextPaths).size();
    }
    changed.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    changedCpu.push_back(static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC);
  }
  std::printf("month boundary, %d series: %.3f s, processor %.3f s (medians of %d; at most 1 s)\n", kStations * kDels,
              Median(boundary), Median(boundaryCpu), repetitions);
  std::printf("last check of %zu paths: %.3f s, processor %.3f s (medians of %d)\n", nextPaths.size(), Median(changed),
              Median(changedCpu), repetitions);
  std::printf("(%zu answers)\n", found);
  // RAVELIN_BENCH_KEEP=1 keeps the journal for a look with sqlite3.
  if (std::getenv("RAVELIN_BENCH_KEEP") != nullptr) {
    std::printf("kept: %s\n", path.c_str());
    return 0;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}

// SPDX-License-Identifier: Apache-2.0
// ravelin-cli check --completeness and values against check alone, on the
// same 10,000 telegrams of 96 records each (a day of quarter-hour values per
// telegram, ten stations with keys of their own), one thread, the three runs
// taking turns so that the load of other processes falls on all alike.
//
//   build/bin/bench_completeness [REPETITIONS] [TELEGRAMS]
//
// Prints the median time of each and the ratios to check alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/TelegramCorpus.h"

namespace {

using namespace ravelin::fixture;
namespace fs = std::filesystem;

// Telegram i belongs to station i % kStations and day i / kStations, so each run of ten telegrams
// holds one day of every station; 10,000 telegrams give each station 1,000 days.
constexpr int kStations = 10;
constexpr int kRecords = 96;
constexpr unsigned kFirstDay = 0x47EAE380;  // 27.03.2008 00:00 UTC

// Like TelegramCorpus, but with one key per station and 96 records per telegram; files go in a
// scratch folder named after the process id, which the destructor removes.
struct Corpus {
  fs::path dir;
  std::string cli, keys;
  std::vector<std::string> telegrams;

  explicit Corpus(int count) {
    cli = (fs::read_symlink("/proc/self/exe").parent_path() / "ravelin-cli").string();
    dir = fs::temp_directory_path() / ("ravelin-bench-completeness-" + std::to_string(getpid()));
    fs::create_directories(dir);
    keys = (dir / "keys.csv").string();
    std::ofstream keyFile(keys, std::ios::binary);
    // Stations get sender letters 'B' to 'K' and keys MakeKey(10) to MakeKey(19); the telegram
    // loop repeats the same letter, identification and key argument so that each telegram matches
    // its station's line.
    for (int s = 0; s < kStations; ++s)
      keyFile << KeyFileLine(static_cast<char>('B' + s), "Station " + std::to_string(s), MakeKey(10 + s));
    // Closing flushes the key file before any ravelin-cli process is started on it.
    keyFile.close();
    for (int i = 0; i < count; ++i) {
      const int station = i % kStations, day = i / kStations;
      TelegramParts p;
      p.sender = static_cast<char>('B' + station);
      p.identification = "Station " + std::to_string(station);
      p.key = MakeKey(10 + station);
      for (int r = 0; r < kRecords; ++r) {
        char stamp[16];
        // Records are 900 s apart within a day of 86,400 s: telegram 23 (station 3, day 2), record
        // 4 is stamped kFirstDay + 172,800 + 3,600.
        std::snprintf(stamp, sizeof stamp, "%08X", kFirstDay + static_cast<unsigned>(day * 86400 + r * 900));
        // ord keeps counting across one station's days, so its values and ordinals run on from one
        // day's telegram to the next. For ord 105 the value is 4711815 + 57 · 105 = 4717800 and
        // ord % 100 = 5, giving "4717800,5" and the unit.
        const int ord = day * kRecords + r;
        p.records.push_back({"caaad", std::to_string(4711815 + 57 * ord) + "," + std::to_string(ord % 100) + " m\xB3",
                             stamp, std::to_string(ord), "0", "8F3A"});
      }
      const std::string path = (dir / ("t" + std::to_string(i) + ".DSfG")).string();
      std::ofstream(path, std::ios::binary) << BuildTelegram(p);
      telegrams.push_back(path);
    }
  }
  ~Corpus() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // Puts the command words after the program, then "-j 1 -k keys" and every telegram, and returns
  // the wall time of the whole process. Any status but 0 ends the benchmark with exit code 1; that
  // includes -1 when RunQuietly could not start the program.
  double Seconds(const std::vector<std::string>& command) const {
    std::vector<std::string> args = {cli};
    args.insert(args.end(), command.begin(), command.end());
    args.insert(args.end(), {"-j", "1", "-k", keys});
    args.insert(args.end(), telegrams.begin(), telegrams.end());
    const auto start = std::chrono::steady_clock::now();
    const int status = ravelin::bench::TelegramCorpus::RunQuietly(args);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
      std::fprintf(stderr, "ravelin-cli %s: Status %d\n", command[0].c_str(), status);
      std::exit(1);
    }
    return seconds;
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 5;
  const int count = argc > 2 ? std::atoi(argv[2]) : 10000;
  std::printf("%d telegrams of %d records, %d repetitions, -j 1\n", count, kRecords, repetitions);
  const Corpus corpus(count);
  const std::vector<std::vector<std::string>> commands = {
      {"check"}, {"check", "--completeness"}, {"values"}};
  std::vector<std::vector<double>> times(commands.size());
  // Each repetition runs all three commands before the next repetition begins, so a change in
  // machine load during the run reaches every command's list of times.
  for (int r = 0; r < repetitions; ++r)
    for (std::size_t c = 0; c < commands.size(); ++c) times[c].push_back(corpus.Seconds(commands[c]));
  // Both ratios below divide by this median of check alone.
  const double check = Median(times[0]);
  std::printf("  check:                  %7.3f s (median)\n", check);
  std::printf("  check --completeness:   %7.3f s, %.2f x check (at most 1.5)\n", Median(times[1]),
              Median(times[1]) / check);
  std::printf("  values (CSV):           %7.3f s, %.2f x check (at most 3)\n", Median(times[2]), Median(times[2]) / check);
  return 0;
}

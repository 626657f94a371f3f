// Throughput of `ravelin-cli check` over 2,000 example-sized telegrams, with
// one worker thread against two, in the same run. The program is started as a
// process from the same bin/ folder as this benchmark.
//
//   build/bin/bench_cli_throughput --benchmark_min_time=3
//
// The speed-up is items_per_second of threads:2 divided by that of threads:1;
// BM_CliSpeedup measures it with the two runs taking turns.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/fixture/TelegramFixture.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace ravelin::fixture;

namespace {

constexpr int kTelegrams = 2000;

struct Corpus {
  fs::path dir;
  std::string cli;
  std::string keys;
  std::vector<std::string> telegrams;

  Corpus() {
    cli = (fs::read_symlink("/proc/self/exe").parent_path() / "ravelin-cli").string();
    dir = fs::temp_directory_path() / ("ravelin-cli-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    TestKey key = MakeKey(1);
    keys = (dir / "keys.csv").string();
    std::ofstream(keys, std::ios::binary) << KeyFileLine('B', "MRG-Station-Nord", key);
    // Like examples/B.DSfG: five archive records, about 330 bytes.
    for (int i = 0; i < kTelegrams; ++i) {
      TelegramParts p;
      p.identification = "MRG-Station-Nord";
      p.key = key;
      for (int r = 0; r < 5; ++r)
        p.records.push_back({"caaad", std::to_string(4711815 + 57 * (5 * i + r)) + ".27", "47F38350",
                             std::to_string(5 * i + r), "0", "8F3A"});
      std::string path = (dir / ("t" + std::to_string(i) + ".DSfG")).string();
      std::ofstream(path, std::ios::binary) << BuildTelegram(p);
      telegrams.push_back(path);
    }
  }
  ~Corpus() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // Runs the check with `threads` workers, output to /dev/null; returns the exit status.
  int Check(int threads) const {
    std::vector<std::string> args = {cli, "check", "-j", std::to_string(threads), "-k", keys};
    args.insert(args.end(), telegrams.begin(), telegrams.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

const Corpus& TheCorpus() {
  static Corpus corpus;
  return corpus;
}

void BM_CliCheck(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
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
  const Corpus& corpus = TheCorpus();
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

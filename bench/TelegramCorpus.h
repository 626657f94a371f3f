// SPDX-License-Identifier: Apache-2.0
// Example-sized telegrams in a scratch folder for the benchmarks that run
// ravelin-cli, and the program started as a process on them.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/fixture/TelegramFixture.h"

extern char** environ;

namespace ravelin::bench {

namespace fs = std::filesystem;

struct TelegramCorpus {
  fs::path dir;
  std::string cli;  // ravelin-cli in the same bin/ folder as the benchmark
  std::string keys;
  std::vector<std::string> telegrams;

  // `count` telegrams like examples/B.DSfG: five archive records, about 330
  // bytes, one station's quarter hours one answer after the other, as a month's
  // readouts are.
  explicit TelegramCorpus(int count) {
    using namespace ravelin::fixture;
    cli = (fs::read_symlink("/proc/self/exe").parent_path() / "ravelin-cli").string();
    dir = fs::temp_directory_path() / ("ravelin-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    TestKey key = MakeKey(1);
    keys = (dir / "keys.csv").string();
    std::ofstream(keys, std::ios::binary) << KeyFileLine('B', "MRG-Station-Nord", key);
    for (int i = 0; i < count; ++i) {
      TelegramParts p;
      p.identification = "MRG-Station-Nord";
      p.key = key;
      for (int r = 0; r < 5; ++r) {
        char stamp[9];
        std::snprintf(stamp, sizeof stamp, "%08X", 0x47F38350u + 900u * static_cast<unsigned>(5 * i + r));
        p.records.push_back({"caaad", std::to_string(4711815 + 57 * (5 * i + r)) + ".27", stamp,
                             std::to_string(5 * i + r), "0", "8F3A"});
      }
      std::string path = (dir / ("t" + std::to_string(i) + ".DSfG")).string();
      std::ofstream(path, std::ios::binary) << BuildTelegram(p);
      telegrams.push_back(path);
    }
  }
  ~TelegramCorpus() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  TelegramCorpus(const TelegramCorpus&) = delete;
  TelegramCorpus& operator=(const TelegramCorpus&) = delete;

  // Runs `ravelin-cli check -j threads -k keys` on every telegram, output to
  // /dev/null; returns the exit status.
  int Check(int threads) const {
    std::vector<std::string> args = {cli, "check", "-j", std::to_string(threads), "-k", keys};
    args.insert(args.end(), telegrams.begin(), telegrams.end());
    return RunQuietly(args);
  }

  // Runs the program `args[0]` with `args`, its standard output to /dev/null;
  // returns its exit status, or -1 when it could not be started or did not end normally.
  static int RunQuietly(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

}  // namespace ravelin::bench

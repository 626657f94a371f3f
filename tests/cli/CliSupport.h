// SPDX-License-Identifier: Apache-2.0
// The harness of the ravelin-cli tests: a scratch folder, the program run as
// a process, fixture telegrams and the expected texts written out by hand.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TelegramChanges.h"
#include "tools/fixture/TelegramFixture.h"

namespace ravelin::clitest {

namespace fs = std::filesystem;
using namespace ravelin::fixture;


const std::string kIntact = "Signatur überprüft: DSfG Telegramm unversehrt";
const std::string kFalse =
    "Crypt: Signatur wurde überprüft und als FALSCH erkannt,\n\n - entweder ist das Telegramm beschädigt oder\n"
    " - oder es wurde der falsche Schlüssel gewählt";
const std::string kFalseOneLine =
    "Crypt: Signatur wurde überprüft und als FALSCH erkannt,   - entweder ist das Telegramm beschädigt oder"
    "  - oder es wurde der falsche Schlüssel gewählt";
const std::string kOpenFailed = "Fehler beim Öffnen des DSfG-Telegramms";
const std::string kNoStart = "Fehlerhaftes Telegramm: Start des Telegramms nicht gefunden";
const std::string kNoKey = "Analyse der Schlüssel: Keine passenden Schlüssel gefunden";

struct Result {
  int status = -1;
  std::string out, err;
};

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class CliTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("ravelin-cli-test-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static std::string Path(const std::string& name) { return (dir_ / name).string(); }

  static std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

  // Runs ravelin-cli; its standard output goes to `outPath` (a fresh file when empty).
  static Result Run(const std::vector<std::string>& args, std::string outPath = "") {
    std::string cmd = Quote(RAVELIN_CLI);
    for (const auto& a : args) cmd += " " + Quote(a);
    static int counter = 0;
    std::string err = Path("err" + std::to_string(++counter));
    std::string out = outPath.empty() ? Path("out" + std::to_string(counter)) : outPath;
    int raw = std::system((cmd + " >" + Quote(out) + " 2>" + Quote(err)).c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = outPath.empty() ? Slurp(out) : "";
    r.err = Slurp(err);
    return r;
  }

  // A signed telegram from `sender` with key number `key` and two records.
  static TelegramParts Parts(char sender, unsigned key) {
    TelegramParts p;
    p.sender = sender;
    p.key = MakeKey(key);
    p.identification = std::string("Geraet ") + sender;
    p.records = {{"caaad", "4711.5", "47F3A1C0", "17", "0", "AB12"}, {"caaad", "4712.0", "47F3A1C1", "18", "0"}};
    return p;
  }

  // A key file for B (key 1), C (key 2) and "[" (key 4).
  static std::string KeyFile() {
    return Write("keys.csv", KeyFileLine('B', "Geraet B", MakeKey(1)) + KeyFileLine('C', "Geraet C", MakeKey(2)) +
                                 KeyFileLine('[', "Geraet Ae", MakeKey(4)));
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  static inline fs::path dir_;
};

// A copy of `telegram` with user-data byte `offset` changed and the block check recomputed.
inline std::string Tampered(const TelegramParts& parts, std::size_t offset) {
  return testsupport::SignedThenChanged(parts, [offset](TelegramParts& p) {
    p.userData = BuildUserData(p);
    (*p.userData)[offset] ^= 1;
  });
}

}  // namespace ravelin::clitest

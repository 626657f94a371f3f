// SPDX-License-Identifier: Apache-2.0
// The harness of the journal tests: signed telegrams of a small network
// (two stations sharing bus address B), checks run into a journal in a
// scratch folder, and direct SQL for the edits an intruder would make.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "check/CheckRun.h"
#include "journal/Journal.h"
#include "journal/JournalRun.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Stations.h"
#include "tools/fixture/TelegramFixture.h"

namespace ravelin::journaltest {

using namespace ravelin::fixture;
using testsupport::ScratchDir;

// Checks run at fixed moments in a fixed zone, so that every text is known
// beforehand: 02.04.2008 10:00:00 UTC is "02.04.2008 12:00:00 +02:00".
constexpr std::time_t kApril2 = 1207130400;
inline void CentralEuropeanTime() {
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
}

// Quarter-hour records of one DEL from `start` (UTC seconds), `count` of them,
// the value of record i being 100 + i + `offset`.
inline std::vector<std::vector<std::string>> Quarters(std::int64_t start, int count, const std::string& del = "caaad",
                                                      int offset = 0) {
  std::vector<std::vector<std::string>> records;
  for (int i = 0; i < count; ++i) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%08llX", static_cast<unsigned long long>(start + 900LL * i));
    records.push_back({del, std::to_string(100 + i + offset) + ",5 m\xB3", stamp, std::to_string(i + 1), "0", "AB12"});
  }
  return records;
}

// A telegram of Nord (B, key v1) or Süd (B, its own key) with `records`.
inline std::string NordTelegram(std::vector<std::vector<std::string>> records) {
  TelegramParts parts = stations::Telegram('B', stations::kNordId, 1, stations::kNordV1);
  parts.records = std::move(records);
  return BuildTelegram(parts);
}
inline std::string SuedTelegram(std::vector<std::vector<std::string>> records) {
  TelegramParts parts = stations::Telegram('B', stations::kSuedId, 1, stations::kSued);
  parts.records = std::move(records);
  return BuildTelegram(parts);
}

// Both stations' keys in one file, as an Excel export writes it (CR LF, Windows-1252).
inline std::string KeysCsv() {
  return stations::Line('B', stations::kNordId, MakeKey(stations::kNordV1), "1") +
         stations::Line('B', stations::kSuedId, MakeKey(stations::kSued));
}

struct Checked {
  RunYield yield;
  std::vector<BatchResult> results;
};

// One check of `paths` with the key file `keys`, written into the journal
// at `journal` (none: no journal), at `when`.
inline Checked CheckInto(const std::optional<std::string>& journal, const std::string& keys,
                         const std::vector<std::string>& paths, std::time_t when, bool completeness = false,
                         const std::string& checker = "Prüferin Österreicher") {
  RunKeySources sources;
  sources.paths = {keys};
  RunInputs inputs;
  inputs.paths = paths;
  RunOptions options;
  options.threads = 2;
  options.completeness = completeness;
  options.checkedAt = when;
  options.checker = checker;
  if (journal) options.journal = OpenRunJournal(*journal);
  Checked checked;
  CheckRun run(ExpandInputs(inputs), ReadRunKeys(sources), std::move(options),
               [&checked](RunItem& item) { checked.results.push_back(item.result); });
  checked.yield = run.Wait();
  return checked;
}

// Direct access to the journal's file, as someone with a SQLite tool has it.
class Sql {
 public:
  explicit Sql(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~Sql() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
  }
  std::int64_t Int(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace ravelin::journaltest

// SPDX-License-Identifier: Apache-2.0
// The check journal: an SQLite file that keeps every check run written into
// it (who checked what, with which program and keys, and what each telegram
// gave), each run chained to the one before it by SHA-256, so that a changed,
// removed or reordered run is found. It also answers what later checks ask
// of earlier ones: the SHA-256 a path had, and where a series ended.
//
// Every failure (a file that is no journal, a damaged one, one of a newer
// program, a journal another program holds too long) raises MessageError
// with a German text that names the file; nothing else leaves this class but
// std::bad_alloc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "record/Completeness.h"

struct sqlite3;

namespace ravelin {

// The schema this program writes. Older journals are migrated to it (after
// a backup copy beside them), newer ones are refused.
inline constexpr int kJournalSchema = 2;

// One key file of a run's register.
struct JournalKeyFile {
  std::string path;
  std::string sha256;                     // 64 hex digits; empty when the file could not be read
  std::vector<std::string> fingerprints;  // of the keys it gave, in line order
};

// One telegram of a run.
struct JournalTelegram {
  std::string path;  // absolute for a file; a buffer's name as given
  std::optional<std::int64_t> size;    // none when the file could not be read
  std::string sha256;                  // 64 hex digits; empty when the file could not be read
  std::string sender;                  // as the results show it; empty when the telegram was not read
  int address = 0;                     // the sender's bus address byte; 0 without
  std::string identification;          // Windows-1252 bytes
  std::optional<std::int64_t> keyVersion;
  std::string signedAt;                // "02.04.2008 14:30:05"; empty when not read
  int verdict = 0;                     // Verdict as its number
  std::string befund;                  // BefundText
  std::string keyFingerprint;          // of the key that verified; empty when none did
};

// One station and DEL of a run, as completeness needs it later.
struct JournalSeries {
  int address = 0;
  std::string identification, del;  // Windows-1252 bytes
  std::int64_t first = 0, last = 0;
  std::int64_t values = 0;
  double interval = 0;
  std::string lastValue, lastFile;  // since schema 2; empty in runs migrated from schema 1
};

struct JournalRun {
  std::int64_t number = 0;  // set by Append
  std::string checkedAtUtc;  // "2008-04-02T08:00:00Z"
  std::string zone;          // "+02:00 CEST"
  std::string checkedAt;     // as the report states it: "02.04.2008 10:00:00 +02:00"
  std::string checker, note;
  std::string program, version, programSha256;
  std::string typedKey;  // the typed key's fingerprint; empty with a register
  std::string period;    // as the report states it; empty without
  std::string options;
  std::vector<JournalKeyFile> keys;
  std::vector<JournalTelegram> telegrams;
  std::vector<JournalSeries> series;
  std::int64_t telegramCount = 0;  // set when read; telegrams.size() when written
  std::string previous;  // the previous run's hash, 64 zeros for the first; set by Append
  std::string hash;      // SHA-256 of this run's canonical content (previous included); set by Append
};

// What `journal verify` found: whole (status 0) or the first run changed,
// removed or reordered.
struct ChainVerdict {
  bool whole = true;
  std::size_t runs = 0;
  std::string head;  // the last run's hash; empty for an empty journal
  std::string text;  // German, one line
};

// The SHA-256 of a run's canonical content: every field in a fixed order,
// each with its length in front, the previous run's hash among them.
std::string RunHash(const JournalRun& run);

class Journal {
 public:
  enum class Access { Write, Read };
  // Opens the journal at `path`; for Write it is made when missing, an older
  // schema is migrated (after copying the file to "<path>.schema<N>.bak"),
  // WAL is switched on and a busy journal is waited for. Read never changes
  // the file and refuses an older schema too.
  static std::unique_ptr<Journal> Open(const std::string& path, Access access);
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Writes `run` in one transaction, chained to the last run written,
  // whichever process wrote it; sets its number, previous and hash.
  void Append(JournalRun& run);

  // Every run without its telegrams, series and keys, in chain order.
  std::vector<JournalRun> List();
  // Run `number` whole; none when there is no such run.
  std::optional<JournalRun> Read(std::int64_t number);
  // Each run whole, in chain order, one at a time.
  void ForEach(const std::function<void(const JournalRun&)>& visit);
  // The last run's hash; empty for an empty journal.
  std::string Head();
  // Recomputes the chain.
  ChainVerdict Verify();

  // The last check of the file at `path`: its SHA-256 and that run's time
  // (JournalRun::checkedAt); none when it was never checked.
  struct LastCheck {
    std::string sha256, checkedAt;
  };
  std::optional<LastCheck> LastCheckOf(const std::string& path);
  // The same for many paths at once, in their order.
  std::vector<std::optional<LastCheck>> LastChecksOf(const std::vector<std::string>& paths);
  // As EarlierLookup: the series of that station and DEL that began before
  // `before` and reaches furthest.
  std::optional<EarlierSeries> SeriesBefore(char address, const std::string& identification, const std::string& del,
                                            std::int64_t before);

  const std::string& path() const { return path_; }

 private:
  explicit Journal(std::string path) : path_(std::move(path)) {}
  void Prepare(Access access);
  void SwitchToWal();
  int Pragma(const char* name);
  void Backup(int version);
  void ReadParts(JournalRun& run);

  std::string path_;
  sqlite3* db_ = nullptr;
};

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
#include "journal/Schema.h"

#include <string>

#include "journal/Journal.h"
#include "journal/Sql.h"

namespace ravelin {

namespace {

// Migration N brings schema N-1 to N. Written once and never changed: a
// journal of any earlier version must reach the same tables.
const char* const kMigrations[] = {
    // 1: runs, their key files, telegrams and series. Hashes and key
    // fingerprints as hex text, identifications and DELs as bytes.
    "CREATE TABLE run("
    "  id INTEGER PRIMARY KEY, checked_at_utc TEXT NOT NULL, zone TEXT NOT NULL, checked_at TEXT NOT NULL,"
    "  checker TEXT NOT NULL, note TEXT NOT NULL, program TEXT NOT NULL, version TEXT NOT NULL,"
    "  program_sha256 TEXT NOT NULL, typed_key TEXT NOT NULL, period TEXT NOT NULL, options TEXT NOT NULL,"
    "  telegrams INTEGER NOT NULL, previous TEXT NOT NULL, hash TEXT NOT NULL);"
    "CREATE TABLE key_file("
    "  run_id INTEGER NOT NULL, seq INTEGER NOT NULL, path TEXT NOT NULL, sha256 TEXT NOT NULL,"
    "  fingerprints TEXT NOT NULL, PRIMARY KEY(run_id, seq)) WITHOUT ROWID;"
    "CREATE TABLE telegram("
    "  run_id INTEGER NOT NULL, seq INTEGER NOT NULL, path TEXT NOT NULL, size INTEGER, sha256 TEXT NOT NULL,"
    "  sender TEXT NOT NULL, address INTEGER NOT NULL, identification BLOB NOT NULL, key_version INTEGER,"
    "  signed_at TEXT NOT NULL, verdict INTEGER NOT NULL, befund TEXT NOT NULL, key_fingerprint TEXT NOT NULL,"
    "  PRIMARY KEY(run_id, seq)) WITHOUT ROWID;"
    "CREATE INDEX telegram_path ON telegram(path, run_id);"
    "CREATE TABLE series("
    "  run_id INTEGER NOT NULL, seq INTEGER NOT NULL, address INTEGER NOT NULL, identification BLOB NOT NULL,"
    "  del BLOB NOT NULL, first INTEGER NOT NULL, last INTEGER NOT NULL, count INTEGER NOT NULL,"
    "  interval REAL NOT NULL, PRIMARY KEY(run_id, seq)) WITHOUT ROWID;"
    "CREATE INDEX series_station ON series(address, identification, del, last);",
    // 2: the last value of each series and its telegram, so that a double
    // or a contradiction across a month boundary is told apart.
    "ALTER TABLE series ADD COLUMN last_value BLOB;"
    "ALTER TABLE series ADD COLUMN last_file TEXT;",
};
static_assert(sizeof kMigrations / sizeof kMigrations[0] == kJournalSchema, "one migration per schema version");

}  // namespace

void MigrateJournal(sqlite3* db, const std::string& path, int from) {
  if (from == 0) sql::Exec(db, path, ("PRAGMA application_id = " + std::to_string(kJournalApplicationId)).c_str());
  for (int version = from + 1; version <= kJournalSchema; ++version) {
    sql::Exec(db, path, kMigrations[version - 1]);
    sql::Exec(db, path, ("PRAGMA user_version = " + std::to_string(version)).c_str());
  }
}

}  // namespace ravelin

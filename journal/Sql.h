// SPDX-License-Identifier: Apache-2.0
// The few pieces of SQLite's C API the journal uses, wrapped so that every
// failure becomes the journal's German message and no statement or
// transaction is left open behind an exception.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace ravelin::sql {

// Raises MessageError with the journal's text for SQLite's result `code`
// (std::bad_alloc for SQLITE_NOMEM).
[[noreturn]] void Fail(const std::string& path, int code);

// Runs `sql` (statements without results); raises through Fail.
void Exec(sqlite3* db, const std::string& path, const char* sql);

// One prepared statement; finalized when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& path, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters from 1.
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);  // as TEXT
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& Bind(int index, const std::optional<std::int64_t>& value);  // NULL for none
  // True while a row is there; false once done. Raises through Fail.
  bool Step();
  // Ready to run again with new parameters.
  void Reset();

  // Columns from 0; NULL reads as 0 or "".
  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;  // TEXT or BLOB, as bytes
  std::optional<std::int64_t> OptionalInt(int column) const;

 private:
  sqlite3* db_;
  const std::string& path_;
  sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE now (a writer's), or BEGIN (a reader's: many look-ups
// share one snapshot and the pages read for it); ROLLBACK when it goes uncommitted.
class Transaction {
 public:
  enum class Kind { Write, Read };
  Transaction(sqlite3* db, const std::string& path, Kind kind = Kind::Write);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  sqlite3* db_;
  const std::string& path_;
  bool open_ = true;
};

}  // namespace ravelin::sql

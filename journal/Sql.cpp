// SPDX-License-Identifier: Apache-2.0
#include "journal/Sql.h"

#include <new>

#include "core/MessageError.h"
#include "core/Text.h"
#include "journal/JournalMessages.h"

namespace ravelin {

// Puts the path between German quotes behind "Prüfjournal" and appends the reason text, which is
// one of the journal's fixed messages.
std::string JournalMessage(const std::string& path, const std::string& text) {
  return "Prüfjournal „" + VisibleText(path) + "“ " + text;
}

namespace sql {

void Fail(const std::string& path, int code) {
  // Extended result codes carry the primary code in the low byte, so masking groups them:
  // SQLITE_IOERR_WRITE is 10 | (3 << 8) = 778, and 778 & 0xFF = 10 = SQLITE_IOERR, which gives
  // kJournalUnwritable.
  switch (code & 0xFF) {
    case SQLITE_NOMEM:
      throw std::bad_alloc();
    case SQLITE_NOTADB:
      throw MessageError(JournalMessage(path, kJournalNotJournal));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw MessageError(JournalMessage(path, kJournalBusy));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      throw MessageError(JournalMessage(path, kJournalCannotOpen));
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
      throw MessageError(JournalMessage(path, kJournalUnwritable));
    default:
      // Corrupt pages, tables or columns missing, values of the wrong kind.
      throw MessageError(JournalMessage(path, kJournalDamaged));
  }
}

void Exec(sqlite3* db, const std::string& path, const char* text) {
  const int rc = sqlite3_exec(db, text, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(path, rc);
}

Statement::Statement(sqlite3* db, const std::string& path, const char* text) : db_(db), path_(path) {
  const int rc = sqlite3_prepare_v2(db_, text, -1, &stmt_, nullptr);
  // A constructor that throws runs no destructor, so the statement is finalized here before Fail
  // raises.
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    Fail(path_, rc);
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, std::int64_t value) {
  if (const int rc = sqlite3_bind_int64(stmt_, index, value); rc != SQLITE_OK) Fail(path_, rc);
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  if (const int rc = sqlite3_bind_double(stmt_, index, value); rc != SQLITE_OK) Fail(path_, rc);
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string_view may end as soon as
  // Bind returns.
  const int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) Fail(path_, rc);
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  const int rc = sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) Fail(path_, rc);
  return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::int64_t>& value) {
  if (value) return Bind(index, *value);
  if (const int rc = sqlite3_bind_null(stmt_, index); rc != SQLITE_OK) Fail(path_, rc);
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Fail never returns, so every other result code leaves through an exception.
  Fail(path_, rc);
}

void Statement::Reset() {
  // The return value of reset only repeats the last step's error, so it is ignored; clearing the
  // bindings makes any parameter not bound again NULL.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::Text(int column) const {
  // A BLOB is read as bytes, whatever a hostile file put where text belongs.
  const void* bytes = sqlite3_column_blob(stmt_, column);
  // The size is read after the blob pointer, because reading the pointer can convert the value and
  // change its length.
  const int size = sqlite3_column_bytes(stmt_, column);
  if (bytes == nullptr || size <= 0) return std::string();
  return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

std::optional<std::int64_t> Statement::OptionalInt(int column) const {
  // The type is checked first because Int reads NULL as 0.
  if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
  return Int(column);
}

Transaction::Transaction(sqlite3* db, const std::string& path, Kind kind) : db_(db), path_(path) {
  // IMMEDIATE takes the write lock at once, so a journal held by another writer fails here as
  // kJournalBusy.
  Exec(db_, path_, kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
  // The result is ignored so that the destructor never throws.
  if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
  Exec(db_, path_, "COMMIT");
  // Cleared only after COMMIT succeeds; if Commit throws, the destructor still rolls back.
  open_ = false;
}

}  // namespace sql
}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
#include "journal/Journal.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "core/MessageError.h"
#include "journal/JournalMessages.h"
#include "journal/Schema.h"
#include "journal/Sql.h"

namespace ravelin {

namespace {

// Waited for when another process writes: long enough for any one run.
constexpr int kBusyMilliseconds = 60000;

// The run table's columns in the order RunOf reads them by index, id first; List and Read both
// splice this text into their SELECT, so a new column means changing this list and RunOf together.
const char* const kRunColumns =
    "id, checked_at_utc, zone, checked_at, checker, note, program, version, program_sha256, typed_key, period, "
    "options, telegrams, previous, hash";

// Fills only a run's header from a row selected with kRunColumns; keys, telegrams and series stay
// empty until ReadParts adds them.
JournalRun RunOf(const sql::Statement& row) {
  JournalRun run;
  run.number = row.Int(0);
  run.checkedAtUtc = row.Text(1);
  run.zone = row.Text(2);
  run.checkedAt = row.Text(3);
  run.checker = row.Text(4);
  run.note = row.Text(5);
  run.program = row.Text(6);
  run.version = row.Text(7);
  run.programSha256 = row.Text(8);
  run.typedKey = row.Text(9);
  run.period = row.Text(10);
  run.options = row.Text(11);
  run.telegramCount = row.Int(12);
  run.previous = row.Text(13);
  run.hash = row.Text(14);
  return run;
}

// Stores a key file's fingerprints as one column: {"a","b"} becomes "a b" and an empty list
// becomes "". Split turns this back into the list as long as no fingerprint is empty or holds a
// space.
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
  return text;
}

// Cuts at each single space and drops empty pieces, so "a  b " gives {"a","b"} and "" gives no
// parts; when no further space is found, npos ends the last piece at the end of the text.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// Whether this process may change the file and make files beside it.
bool Writable(const std::string& path) {
  // Both the file and its folder must be writable, because SQLite in WAL mode makes its -wal and
  // -shm files beside the database; a bare file name has an empty parent, which stands for the
  // current folder.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return ::access(path.c_str(), W_OK) == 0 && ::access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

// "file:<path>?immutable=1", the path's "%", "?" and "#" escaped as the URI form wants.
std::string ImmutableUri(const std::string& path) {
  // Each escaped byte becomes '%' and two upper-case hex digits, the high nibble first: '?' (0x3F)
  // gives "%3F". Control bytes below 0x20 are escaped as well, and every other byte is copied
  // unchanged.
  static const char kDigits[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '%' || c == '?' || c == '#' || byte < 0x20) {
      uri += '%';
      uri += kDigits[byte >> 4];
      uri += kDigits[byte & 0x0F];
    } else {
      uri += c;
    }
  }
  // immutable=1 tells SQLite that the file cannot change while it is open, so it takes no locks on
  // it.
  return uri + "?immutable=1";
}

}  // namespace

// This also closes the handle that sqlite3_open_v2 can leave behind when it fails, since a throw
// in Open destroys the half-made Journal through its unique_ptr.
Journal::~Journal() { sqlite3_close_v2(db_); }

std::unique_ptr<Journal> Journal::Open(const std::string& path, Access access) {
  std::error_code error;
  // An error from exists, such as a folder that cannot be searched, counts as a missing file: Read
  // then reports it as not found, and Write leaves the failure to SQLite's own open.
  const bool exists = std::filesystem::exists(path, error);
  if (!exists && access == Access::Read) throw MessageError(JournalMessage(path, kJournalNotFound));
  if (exists && !std::filesystem::is_regular_file(path, error))
    throw MessageError(JournalMessage(path, kJournalCannotOpen));
  // From here on the Journal is held by a unique_ptr, so any throw below still closes the database
  // through the destructor.
  std::unique_ptr<Journal> journal(new Journal(path));
  int rc;
  // Only Read of a file this process cannot write takes the immutable form. Read of a writable
  // file opens it normally but without CREATE, so a missing journal is never made by Read.
  if (access == Access::Read && !Writable(path)) {
    // A journal on read-only media or of another user: read as it stands,
    // without the shared-memory file a WAL reader would otherwise make beside it.
    rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &journal->db_,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  } else {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    // Only Write may create the file, since Read of a missing file was already refused above.
    if (access == Access::Write) flags |= SQLITE_OPEN_CREATE;
    rc = sqlite3_open_v2(path.c_str(), &journal->db_, flags, nullptr);
  }
  if (rc != SQLITE_OK) sql::Fail(path, rc);
  // A file from elsewhere may carry triggers and views: they get no say.
  sqlite3_db_config(journal->db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(journal->db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // SQLite then retries a statement that meets another process's lock for up to a minute before it
  // returns SQLITE_BUSY.
  sqlite3_busy_timeout(journal->db_, kBusyMilliseconds);
  // The schema checks and any migration run before the cache is set, so a file that is no journal
  // is refused before anything else is done with it.
  journal->Prepare(access);
  // A year of a large network's look-ups touches more than the default 2 MiB of pages.
  sql::Exec(journal->db_, path, "PRAGMA cache_size = -32768");
  return journal;
}

int Journal::Pragma(const char* name) {
  sql::Statement pragma(db_, path_, (std::string("PRAGMA ") + name).c_str());
  return pragma.Step() ? static_cast<int>(pragma.Int(0)) : 0;
}

void Journal::SwitchToWal() {
  // Switching needs the file to itself for a moment; SQLite does not wait for that by itself.
  for (int waited = 0;; waited += 50) {
    const int rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    // Extended result codes keep the primary code in their low byte, so variants such as
    // SQLITE_BUSY_SNAPSHOT count as busy here.
    const int kind = rc & 0xFF;
    if ((kind != SQLITE_BUSY && kind != SQLITE_LOCKED) || waited >= kBusyMilliseconds) sql::Fail(path_, rc);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void Journal::Prepare(Access access) {
  // The three facts in one statement, so that they come from one state of the
  // file even while another process is making the journal.
  int version = 0, application = 0;
  bool empty = false;
  {
    sql::Statement state(db_, path_,
                         "SELECT (SELECT user_version FROM pragma_user_version), "
                         "(SELECT application_id FROM pragma_application_id), (SELECT count(*) FROM sqlite_master)");
    // When the step yields no row, all three keep their defaults. Because empty stays false, such
    // a file then fails the application-id check and is refused as not a journal.
    if (state.Step()) {
      version = static_cast<int>(state.Int(0));
      application = static_cast<int>(state.Int(1));
      empty = state.Int(2) == 0;
    }
  }
  // A brand-new file has no tables, no application id and user_version 0. Write goes on to WAL and
  // a migration from version 0, while Read refuses the file.
  if (empty && application == 0 && version == 0) {
    if (access == Access::Read) throw MessageError(JournalMessage(path_, kJournalNotJournal));
  } else {
    // A file with any content must carry the journal's application id, so another program's SQLite
    // file is refused even when its user_version happens to be 2.
    if (application != kJournalApplicationId) throw MessageError(JournalMessage(path_, kJournalNotJournal));
    if (version > kJournalSchema)
      throw MessageError(JournalMessage(path_, std::string(kJournalNewer) + " (Schema " + std::to_string(version) +
                                                   ", dieses Programm kennt Schema " +
                                                   std::to_string(kJournalSchema) + ")"));
    // A file with the right id but user_version 0 or below counts as damaged.
    if (version < 1) throw MessageError(JournalMessage(path_, kJournalDamaged));
    // An up-to-date journal is left as it is for Read, and for Write only WAL is switched on.
    if (version == kJournalSchema) {
      if (access == Access::Write) SwitchToWal();
      return;
    }
    // An older schema is copied aside before anything changes it; if the copy fails, Backup throws
    // and no migration starts.
    Backup(version);
  }
  // WAL is switched on before the transaction begins, because SQLite refuses to change into WAL
  // mode inside one.
  SwitchToWal();
  sql::Transaction transaction(db_, path_);
  // Another process may have made or migrated the journal meanwhile.
  version = Pragma("user_version");
  // MigrateJournal receives the version it starts from: 0 for a new file, 1 for a schema-1
  // journal.
  if (version < kJournalSchema) MigrateJournal(db_, path_, version);
  transaction.Commit();
}

// The journal as it was, beside it, before a migration changes it.
void Journal::Backup(int version) {
  // Backup names run "<path>.schema1.bak", then "<path>.schema1-2.bak", "-3" and so on up to
  // "-999". If all of them exist, the last name is tried anyway, and VACUUM INTO refuses a target
  // that already holds data.
  const std::string stem = path_ + ".schema" + std::to_string(version);
  std::string target = stem + ".bak";
  std::error_code error;
  // An error from exists counts as a free name.
  for (int n = 2; std::filesystem::exists(target, error) && n < 1000; ++n)
    target = stem + "-" + std::to_string(n) + ".bak";
  sqlite3_stmt* stmt = nullptr;
  // VACUUM INTO writes a compact copy of the database as it stands. The target is bound as a
  // parameter, so quotes in the path need no escaping.
  int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 1, target.c_str(), -1, SQLITE_TRANSIENT);
  // Each step runs only if the one before succeeded, so rc holds the first failure; a completed
  // copy ends with SQLITE_DONE.
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    // A damaged source is reported as such through sql::Fail. Any other failure, such as a full
    // disk or an unwritable folder, gives the backup-failed text and stops the migration.
    if ((rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB) sql::Fail(path_, rc);
    throw MessageError(JournalMessage(path_, kJournalBackupFailed));
  }
}

void Journal::Append(JournalRun& run) {
  sql::Transaction transaction(db_, path_);
  {
    sql::Statement last(db_, path_, "SELECT hash FROM run ORDER BY id DESC LIMIT 1");
    // The first run of an empty journal chains to 64 zeros, the same value Verify expects before
    // the first run.
    run.previous = last.Step() ? last.Text(0) : std::string(64, '0');
  }
  // The count is set from the list before hashing, because RunHash takes in both the count and the
  // list.
  run.telegramCount = static_cast<std::int64_t>(run.telegrams.size());
  // The hash is computed after previous and the count are set, since both are part of it. number
  // is not part of it, so the id SQLite gives below does not affect the hash.
  run.hash = RunHash(run);

  sql::Statement insertRun(db_, path_,
                           "INSERT INTO run(checked_at_utc, zone, checked_at, checker, note, program, version, "
                           "program_sha256, typed_key, period, options, telegrams, previous, hash) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
  insertRun.Bind(1, run.checkedAtUtc).Bind(2, run.zone).Bind(3, run.checkedAt).Bind(4, run.checker);
  insertRun.Bind(5, run.note).Bind(6, run.program).Bind(7, run.version).Bind(8, run.programSha256);
  insertRun.Bind(9, run.typedKey).Bind(10, run.period).Bind(11, run.options).Bind(12, run.telegramCount);
  insertRun.Bind(13, run.previous).Bind(14, run.hash);
  insertRun.Step();
  // The new row id becomes the run's number and the run_id of every child row below.
  run.number = sqlite3_last_insert_rowid(db_);

  // Each child row stores its position in the vector as seq, and ReadParts reads in seq order.
  // This keeps the order RunHash walked when the run was written.
  sql::Statement key(db_, path_, "INSERT INTO key_file VALUES(?1, ?2, ?3, ?4, ?5)");
  for (std::size_t i = 0; i < run.keys.size(); ++i) {
    const JournalKeyFile& k = run.keys[i];
    key.Bind(1, run.number).Bind(2, static_cast<std::int64_t>(i)).Bind(3, k.path).Bind(4, k.sha256);
    key.Bind(5, Joined(k.fingerprints));
    key.Step();
    // Reset lets one prepared statement serve every row; each row's parameters are bound again
    // before its step.
    key.Reset();
  }
  sql::Statement telegram(db_, path_, "INSERT INTO telegram VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
  for (std::size_t i = 0; i < run.telegrams.size(); ++i) {
    const JournalTelegram& t = run.telegrams[i];
    telegram.Bind(1, run.number).Bind(2, static_cast<std::int64_t>(i)).Bind(3, t.path).Bind(4, t.size);
    telegram.Bind(5, t.sha256).Bind(6, t.sender).Bind(7, static_cast<std::int64_t>(t.address));
    telegram.BindBlob(8, t.identification).Bind(9, t.keyVersion).Bind(10, t.signedAt);
    telegram.Bind(11, static_cast<std::int64_t>(t.verdict)).Bind(12, t.befund).Bind(13, t.keyFingerprint);
    telegram.Step();
    telegram.Reset();
  }
  sql::Statement series(db_, path_, "INSERT INTO series VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  for (std::size_t i = 0; i < run.series.size(); ++i) {
    const JournalSeries& s = run.series[i];
    series.Bind(1, run.number).Bind(2, static_cast<std::int64_t>(i)).Bind(3, static_cast<std::int64_t>(s.address));
    // identification and del are Windows-1252 bytes and are bound as blobs. SeriesBefore binds
    // them the same way, which matters because SQLite never treats a blob as equal to a text
    // value.
    series.BindBlob(4, s.identification).BindBlob(5, s.del).Bind(6, s.first).Bind(7, s.last).Bind(8, s.values);
    series.Bind(9, s.interval).BindBlob(10, s.lastValue).Bind(11, s.lastFile);
    series.Step();
    series.Reset();
  }
  transaction.Commit();
}

// Headers only, in id order, which is the order Append wrote them and the order of the chain.
std::vector<JournalRun> Journal::List() {
  std::vector<JournalRun> runs;
  sql::Statement list(db_, path_, (std::string("SELECT ") + kRunColumns + " FROM run ORDER BY id").c_str());
  while (list.Step()) runs.push_back(RunOf(list));
  return runs;
}

// Appends to the run's vectors, so it expects a run whose keys, telegrams and series are still
// empty, as Read passes it. Fingerprints come back through Split.
void Journal::ReadParts(JournalRun& run) {
  sql::Statement keys(db_, path_, "SELECT path, sha256, fingerprints FROM key_file WHERE run_id = ?1 ORDER BY seq");
  keys.Bind(1, run.number);
  while (keys.Step()) run.keys.push_back({keys.Text(0), keys.Text(1), Split(keys.Text(2))});
  sql::Statement telegrams(db_, path_,
                           "SELECT path, size, sha256, sender, address, identification, key_version, signed_at, "
                           "verdict, befund, key_fingerprint FROM telegram WHERE run_id = ?1 ORDER BY seq");
  telegrams.Bind(1, run.number);
  while (telegrams.Step()) {
    JournalTelegram t;
    t.path = telegrams.Text(0);
    // size and key_version are read as optional, matching the optional fields that RunHash marks
    // apart from every number.
    t.size = telegrams.OptionalInt(1);
    t.sha256 = telegrams.Text(2);
    t.sender = telegrams.Text(3);
    t.address = static_cast<int>(telegrams.Int(4));
    t.identification = telegrams.Text(5);
    t.keyVersion = telegrams.OptionalInt(6);
    t.signedAt = telegrams.Text(7);
    t.verdict = static_cast<int>(telegrams.Int(8));
    t.befund = telegrams.Text(9);
    t.keyFingerprint = telegrams.Text(10);
    run.telegrams.push_back(std::move(t));
  }
  sql::Statement series(db_, path_,
                        "SELECT address, identification, del, first, last, count, interval, last_value, last_file "
                        "FROM series WHERE run_id = ?1 ORDER BY seq");
  series.Bind(1, run.number);
  while (series.Step()) {
    JournalSeries s;
    s.address = static_cast<int>(series.Int(0));
    s.identification = series.Text(1);
    s.del = series.Text(2);
    s.first = series.Int(3);
    s.last = series.Int(4);
    s.values = series.Int(5);
    s.interval = series.Real(6);
    s.lastValue = series.Text(7);
    s.lastFile = series.Text(8);
    run.series.push_back(std::move(s));
  }
}

std::optional<JournalRun> Journal::Read(std::int64_t number) {
  sql::Statement one(db_, path_, (std::string("SELECT ") + kRunColumns + " FROM run WHERE id = ?1").c_str());
  one.Bind(1, number);
  // A missing id gives none rather than an empty run.
  if (!one.Step()) return std::nullopt;
  JournalRun run = RunOf(one);
  ReadParts(run);
  return run;
}

void Journal::ForEach(const std::function<void(const JournalRun&)>& visit) {
  // The numbers first, so that no statement stays open while the caller works.
  std::vector<std::int64_t> numbers;
  {
    sql::Statement ids(db_, path_, "SELECT id FROM run ORDER BY id");
    while (ids.Step()) numbers.push_back(ids.Int(0));
  }
  for (const std::int64_t number : numbers)
    if (std::optional<JournalRun> run = Read(number)) visit(*run);
}

// This is the same query Append chains to, but an empty journal gives "" here, not 64 zeros.
std::string Journal::Head() {
  sql::Statement last(db_, path_, "SELECT hash FROM run ORDER BY id DESC LIMIT 1");
  return last.Step() ? last.Text(0) : std::string();
}

std::optional<Journal::LastCheck> Journal::LastCheckOf(const std::string& path) {
  // found has one entry per path, so front() always exists here.
  return LastChecksOf({path}).front();
}

std::vector<std::optional<Journal::LastCheck>> Journal::LastChecksOf(const std::vector<std::string>& paths) {
  std::vector<std::optional<LastCheck>> found(paths.size());
  // Looked up in the index's order, so that neighbouring look-ups share their pages.
  std::vector<std::size_t> order(paths.size());
  // order holds the positions 0 to n-1 sorted by path text: for {"/b","/a"} it becomes {1,0}, and
  // each result still lands at the caller's position, found[1] and found[0].
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&paths](std::size_t a, std::size_t b) { return paths[a] < paths[b]; });
  // A read transaction makes every look-up see one state of the journal, even while another
  // process appends.
  sql::Transaction snapshot(db_, path_, sql::Transaction::Kind::Read);
  {
    sql::Statement last(db_, path_,
                        "SELECT t.sha256, r.checked_at FROM telegram t JOIN run r ON r.id = t.run_id "
                        "WHERE t.path = ?1 AND t.sha256 <> '' ORDER BY t.run_id DESC LIMIT 1");
    for (const std::size_t i : order) {
      last.Bind(1, paths[i]);
      // A path that was never checked keeps an empty optional, and duplicate paths each get the
      // same answer.
      if (last.Step()) found[i] = LastCheck{last.Text(0), last.Text(1)};
      last.Reset();
    }
  }
  snapshot.Commit();
  return found;
}

// Considers only series that began before `before`, and of those picks the one whose last is
// largest.
std::optional<EarlierSeries> Journal::SeriesBefore(char address, const std::string& identification,
                                                   const std::string& del, std::int64_t before) {
  sql::Statement series(db_, path_,
                        "SELECT s.first, s.last, s.count, s.interval, s.last_value, s.last_file, r.checked_at "
                        "FROM series s JOIN run r ON r.id = s.run_id "
                        "WHERE s.address = ?1 AND s.identification = ?2 AND s.del = ?3 AND s.first < ?4 "
                        "ORDER BY s.last DESC LIMIT 1");
  // The address goes through unsigned char, so a char of -1 binds as 255, the same value
  // JournalWriter stores.
  series.Bind(1, static_cast<std::int64_t>(static_cast<unsigned char>(address)));
  series.BindBlob(2, identification).BindBlob(3, del).Bind(4, before);
  if (!series.Step()) return std::nullopt;
  EarlierSeries earlier;
  earlier.first = series.Int(0);
  earlier.last = series.Int(1);
  // A negative count is read as 0, because converting it to size_t would wrap to a huge value.
  earlier.values = static_cast<std::size_t>(series.Int(2) < 0 ? 0 : series.Int(2));
  earlier.interval = series.Real(3);
  // Written as a negated conjunction so that NaN, which fails every comparison, is also set to 0.
  if (!(earlier.interval > 0 && earlier.interval < 1e9)) earlier.interval = 0;  // not a usable interval
  earlier.lastValue = series.Text(4);
  earlier.lastFile = series.Text(5);
  earlier.checkedAt = series.Text(6);
  return earlier;
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
#include "journal/JournalRun.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "checksum/Sha256.h"
#include "core/Version.h"
#include "journal/Journal.h"
#include "record/Completeness.h"

namespace ravelin {

namespace {

// A file is known by its absolute path, so that runs started in other
// folders find it; a telegram held in memory by its name.
std::string JournalPath(const RunInput& input) {
  if (input.bytes) return input.name;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(input.name, error);
  // lexically_normal folds "a/./b/../c" to "a/c" without reading the disk, so symbolic links are
  // not followed; if absolute fails, the name stays as it was given.
  return error ? input.name : absolute.lexically_normal().string();
}

std::string UtcText(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[32];
  // The UTC form "2008-04-02T08:00:00Z" takes 20 characters plus the terminator, well within the
  // 32-byte buffer.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// "+02:00 CEST": the offset from UTC and the zone's name at that moment.
std::string ZoneText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char offset[16], name[64];
  std::strftime(offset, sizeof offset, "%z", &local);
  std::strftime(name, sizeof name, "%Z", &local);
  std::string text = offset;
  // %z gives "+0200", and inserting the colon after the hours makes it "+02:00".
  if (text.size() == 5) text.insert(3, ":");
  return text + " " + name;
}

std::string OptionsText(const RunOptions& options) {
  std::string text;
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (options.completeness) add("Vollständigkeit");
  if (options.values) add(options.valuesOf == ValuesOf::All ? "Werte aller Telegramme" : "Werte");
  // With neither completeness nor values selected, the run is recorded as a plain "Prüfung".
  return text.empty() ? "Prüfung" : text;
}

class JournalWriter : public RunJournal {
 public:
  explicit JournalWriter(std::unique_ptr<Journal> journal) : journal_(std::move(journal)) {}

  void Begin(const std::vector<RunInput>& inputs, const KeySource& keys, const RunOptions& options,
             ReportFacts& facts) override {
    // A checkedAt of 0 in the options stands for the current time.
    const std::time_t when = options.checkedAt ? options.checkedAt : std::time(nullptr);
    run_.checkedAtUtc = UtcText(when);
    run_.zone = ZoneText(when);
    run_.checkedAt = facts.checkedAt;
    run_.checker = options.checker;
    run_.note = options.note;
    const std::string program = options.programFile.empty() ? std::string("ravelin") : options.programFile;
    // Only the file name of the program is kept, so runs from different install folders read the
    // same.
    run_.program = std::filesystem::path(program).filename().string();
    run_.version = kVersionText;
    run_.programSha256 = facts.programSha256;
    run_.period = facts.period.value_or(std::string());
    run_.options = OptionsText(options);
    if (keys.keys) {
      for (const RegisterFile& file : keys.keys->files())
        run_.keys.push_back({file.path, file.sha256 ? Sha256Hex(*file.sha256) : std::string(), {}});
      // key.file indexes the register's file list, so each fingerprint joins the key file it came
      // from, in the register's order.
      for (const RegisterEntry& key : keys.keys->keys()) run_.keys[key.file].fingerprints.push_back(key.fingerprint);
    } else {
      run_.typedKey = KeyFingerprint(keys.x, keys.y);
    }
    paths_.reserve(inputs.size());
    for (const RunInput& input : inputs) paths_.push_back(JournalPath(input));
    // Looked up before this run is written, so Mark compares only against earlier runs.
    before_ = journal_->LastChecksOf(paths_);
    run_.telegrams.reserve(inputs.size());
  }

  void Mark(RunItem& item) const override {
    // Nothing is marked for an index outside the inputs, for a path never checked before, or for a
    // file with no SHA-256.
    if (item.index >= before_.size() || !before_[item.index] || !item.result.fileSha256) return;
    const Journal::LastCheck& last = *before_[item.index];
    if (last.sha256 != Sha256Hex(*item.result.fileSha256)) item.result.notice = ChangedSinceText(last.checkedAt);
  }

  void Add(const RunItem& item) override {
    const CheckOutcome& o = item.outcome;
    JournalTelegram t;
    // Uses the same absolute path that LastChecksOf was given, so a later run finds this telegram;
    // the item's own name is used only for an index outside the inputs.
    t.path = item.index < paths_.size() ? paths_[item.index] : item.name;
    if (o.fileSize) t.size = static_cast<std::int64_t>(*o.fileSize);
    if (o.fileSha256) t.sha256 = Sha256Hex(*o.fileSha256);
    if (o.info) {
      t.sender = item.result.sender;
      // Cast through unsigned char, as SeriesBefore does, so bytes above 0x7F are stored as 128 to
      // 255.
      t.address = static_cast<unsigned char>(o.info->Absender);
      t.identification = o.info->AbsenderKennung.value_or(std::string());
      t.keyVersion = o.info->Sign_Version;
      t.signedAt = item.result.signedAt;
    }
    t.verdict = static_cast<int>(o.finding.verdict);
    t.befund = BefundText(item.result);
    if (std::optional<std::string> key = VerifyingKey(o)) t.keyFingerprint = std::move(*key);
    run_.telegrams.push_back(std::move(t));
  }

  EarlierLookup Earlier() override {
    Journal* journal = journal_.get();
    // Captures the raw Journal pointer, which stays valid only as long as this writer holds
    // journal_.
    return [journal](char address, const std::string& identification, const std::string& del, std::int64_t before) {
      return journal->SeriesBefore(address, identification, del, before);
    };
  }

  void End(RunYield& yield, const CompletenessResult& series) override {
    for (const SeriesCompleteness& s : series.series) {
      // A series without a first or last time is not kept, since SeriesBefore needs both.
      if (!s.first || !s.last) continue;
      JournalSeries kept;
      kept.address = static_cast<unsigned char>(s.address);
      kept.identification = s.identification;
      kept.del = s.del;
      kept.first = *s.first;
      kept.last = *s.last;
      kept.values = static_cast<std::int64_t>(s.values);
      kept.interval = s.interval;
      kept.lastValue = s.lastValue;
      kept.lastFile = s.lastFile;
      run_.series.push_back(std::move(kept));
    }
    // Append sets the hash, which becomes the journal head named in the report.
    journal_->Append(run_);
    yield.facts.journalHead = run_.hash;
  }

 private:
  std::unique_ptr<Journal> journal_;
  JournalRun run_;
  std::vector<std::string> paths_;                        // by input index
  std::vector<std::optional<Journal::LastCheck>> before_;  // by input index
};

}  // namespace

std::string ChangedSinceText(const std::string& checkedAt) {
  return "seit der Prüfung vom " + checkedAt + " verändert";
}

std::shared_ptr<RunJournal> OpenRunJournal(const std::string& path) {
  // The user's data folder may not exist yet; a failure here is told by the opening.
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error is ignored on purpose: a folder that cannot be made shows up as Open's own failure.
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  return std::make_shared<JournalWriter>(Journal::Open(path, Journal::Access::Write));
}

std::string DefaultJournalPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path folder;
  // XDG_DATA_HOME is used only when it is an absolute path; otherwise HOME/.local/share, or
  // ./.local/share without HOME. "/srv/data" gives "/srv/data/ravelin/journal.sqlite".
  if (data != nullptr && *data == '/') {
    folder = data;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
  }
  return (folder / "ravelin" / "journal.sqlite").string();
}

}  // namespace ravelin

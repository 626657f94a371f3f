// SPDX-License-Identifier: Apache-2.0
// The hash chain: a run's canonical content and the walk that checks every link.
#include <cstdio>
#include <map>

#include "checksum/Sha256.h"
#include "journal/Journal.h"

namespace ravelin {

namespace {

// Each field as its length (eight bytes, most significant first) and its
// bytes, so that no two different runs give the same content.
class Canonical {
 public:
  // Writes the length and then the bytes: "ab" gives seven zero bytes, a byte 2, then 'a' and 'b',
  // so the fields "a","bc" and "ab","c" give different content.
  void Field(const std::string& bytes) {
    Length(bytes.size());
    text_ += bytes;
  }
  // Numbers go in as decimal text, so 42 becomes the field "42" with length 2.
  void Field(std::int64_t value) { Field(std::to_string(value)); }
  void Field(const std::optional<std::int64_t>& value) {
    if (value)
      Field(*value);
    else
      Length(~std::uint64_t{0});  // none differs from every text
  }
  // %.17g prints enough digits for a double to round-trip, so an interval read back from SQLite's
  // REAL column hashes the same text it was written with; 0.5 gives "0.5".
  void Field(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    Field(std::string(text));
  }
  const std::string& text() const { return text_; }

 private:
  void Length(std::uint64_t n) {
    for (int shift = 56; shift >= 0; shift -= 8) text_ += static_cast<char>((n >> shift) & 0xFF);
  }
  std::string text_;
};

}  // namespace

// Starts with a fixed tag, then previous. Fields are taken in a fixed order and number is left
// out, so a run's id never affects its hash. Reordering these calls would change every hash, and
// Verify would then report the first run as changed.
std::string RunHash(const JournalRun& run) {
  Canonical c;
  c.Field(std::string("ravelin-journal-run"));
  c.Field(run.previous);
  for (const std::string* field : {&run.checkedAtUtc, &run.zone, &run.checkedAt, &run.checker, &run.note, &run.program,
                                   &run.version, &run.programSha256, &run.typedKey, &run.period, &run.options})
    c.Field(*field);
  c.Field(static_cast<std::int64_t>(run.keys.size()));
  for (const JournalKeyFile& k : run.keys) {
    c.Field(k.path);
    c.Field(k.sha256);
    c.Field(static_cast<std::int64_t>(k.fingerprints.size()));
    for (const std::string& fingerprint : k.fingerprints) c.Field(fingerprint);
  }
  // The stored count and the telegram list are hashed separately, so changing the telegrams column
  // in the run table alone also breaks the hash.
  c.Field(run.telegramCount);
  c.Field(static_cast<std::int64_t>(run.telegrams.size()));
  for (const JournalTelegram& t : run.telegrams) {
    c.Field(t.path);
    c.Field(t.size);
    c.Field(t.sha256);
    c.Field(t.sender);
    c.Field(static_cast<std::int64_t>(t.address));
    c.Field(t.identification);
    c.Field(t.keyVersion);
    c.Field(t.signedAt);
    c.Field(static_cast<std::int64_t>(t.verdict));
    c.Field(t.befund);
    c.Field(t.keyFingerprint);
  }
  c.Field(static_cast<std::int64_t>(run.series.size()));
  for (const JournalSeries& s : run.series) {
    c.Field(static_cast<std::int64_t>(s.address));
    c.Field(s.identification);
    c.Field(s.del);
    c.Field(s.first);
    c.Field(s.last);
    c.Field(s.values);
    c.Field(s.interval);
    // Kept since schema 2: a run migrated from schema 1 has neither and keeps its hash.
    if (!s.lastValue.empty() || !s.lastFile.empty()) {
      c.Field(s.lastValue);
      c.Field(s.lastFile);
    }
  }
  return Sha256Hex(Sha256Of(c.text()));
}

// Compares each run's own hash with its content and its previous with the hash of the run before
// it; only the first break is reported.
ChainVerdict Journal::Verify() {
  ChainVerdict verdict;
  const std::vector<JournalRun> runs = List();
  verdict.runs = runs.size();
  std::map<std::string, std::size_t> positionOf;  // stored hash → position in id order
  // emplace keeps the first position when two runs share a hash.
  for (std::size_t i = 0; i < runs.size(); ++i) positionOf.emplace(runs[i].hash, i);

  std::string expected(64, '0');
  std::size_t position = 0;
  ForEach([&](const JournalRun& run) {
    const std::size_t here = position++;
    // After the first break, position still advances but nothing more is checked.
    if (!verdict.whole) return;
    const std::string name = "Lauf " + std::to_string(run.number);
    if (RunHash(run) != run.hash) {
      verdict.whole = false;
      verdict.text = name + " wurde verändert: sein Inhalt passt nicht mehr zu seinem Hash";
    } else if (run.previous != expected) {
      verdict.whole = false;
      const auto found = positionOf.find(run.previous);
      // In stored order A, C, B, C's previous is B's hash, found at position 2 rather than 1, so
      // the runs count as reordered. In A, C, B's hash is not among the runs at all, so a run was
      // removed.
      if (found != positionOf.end() && found->second != here)
        verdict.text = name + " steht nicht an seinem Platz: die Reihenfolge der Läufe wurde verändert";
      else
        verdict.text = "vor " + name + " fehlt ein Lauf: er wurde entfernt";
    }
    expected = run.hash;
  });
  if (verdict.whole) {
    // The head comes from List, so it is the hash of the run with the highest id.
    verdict.head = runs.empty() ? std::string() : runs.back().hash;
    verdict.text = "Journal vollständig: " + std::to_string(runs.size()) + (runs.size() == 1 ? " Lauf" : " Läufe") +
                   (runs.empty() ? "" : ", Kopf-Hash " + verdict.head);
  }
  return verdict;
}

}  // namespace ravelin

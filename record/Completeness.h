// SPDX-License-Identifier: Apache-2.0
// Whether the intact telegrams of a check cover every interval: per station
// (bus address and identification) and DEL the first and last stamp, the
// number of values, the usual interval, and every gap, double value,
// contradiction and period held only by telegrams that are not intact; and
// the keys of the register that verified no telegram. No Qt: the batch window,
// the report and ravelin-cli show the same result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "check/Check.h"
#include "check/KeyRegister.h"
#include "record/CheckedTelegram.h"

namespace ravelin {

// A period [start, end) in seconds since 1970 (UTC).
struct Period {
  std::int64_t start = 0;
  std::int64_t end = 0;
};

// Reads "START..END", each side a date "2008-04-01" (00:00 UTC) or a date and
// time "2008-04-01T06:00" or "2008-04-01T06:00:30", in UTC, or with a zone
// "Z", "+02:00" or "-0100" ("2008-04-01T06:00+02:00" is 04:00 UTC). On
// failure `error` holds the German reason and the result is none: the text
// is not of this form, a date or time does not exist, or START is not
// before END. Gas days and months ("gastag:2026-11-01", "gasmonat:2026-11")
// are read by ParseGasPeriod (record/GasDay.h).
std::optional<Period> ParsePeriod(std::string_view text, std::string& error);

// One line of the key register as completeness needs it.
struct RegisterKey {
  std::string file;            // the key file as given
  int line = 0;                // numbered from 1
  char address = 0;            // the line's bus address
  std::string identification;  // Windows-1252 bytes, as in the file
  bool used = false;           // the key verified at least one telegram of the check
};

// The fingerprint of the key that verified `outcome`; none when it is not intact.
std::optional<std::string> VerifyingKey(const CheckOutcome& outcome);

// The register's lines as completeness takes them: a line is used when its
// key verified a telegram, `verified` holding the fingerprints of the keys
// that did (VerifyingKey); equal keys on several lines count as one key.
std::vector<RegisterKey> RegisterKeys(const KeyRegister& keys, const std::set<std::string>& verified);

enum class IssueKind {
  Gap,            // neighbours further apart than 1.5 intervals, or missing at the period's ends
  Double,         // the same value and status in two intact telegrams
  Contradiction,  // another value or status in two intact telegrams
  NotCovered,     // records of a telegram that is not intact at stamps no intact telegram of the station has
};

// A run of stamps of one kind: for a gap the first and last missing stamp;
// for a double or a contradiction consecutive stamps of the same two files;
// for a period not covered the records of one telegram whose stamps no
// intact telegram of the station covers.
struct SeriesIssue {
  IssueKind kind = IssueKind::Gap;
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::size_t count = 0;  // values missing, doubled, contradicting or not covered
  std::string file;       // double and contradiction: the first file; not covered: the telegram's
  std::string otherFile;  // double and contradiction: the second file
  Verdict verdict = Verdict::Intact;  // not covered: the telegram's verdict
  // At the boundary to an earlier check known only from the journal: that
  // check's time ("02.04.2008 10:00:00 +02:00"); empty otherwise.
  std::string earlier;
};

// What an earlier check kept of one station and DEL (a journal holds it), so
// that the boundary to it is judged without that check's files.
struct EarlierSeries {
  std::string checkedAt;  // that check's time, as its report states it
  std::int64_t first = 0, last = 0;
  std::size_t values = 0;
  double interval = 0;    // 0 when it could not be told
  std::string lastValue;  // "Inhalt", US, "Status" of the last value, as the cells hold them
  std::string lastFile;   // the telegram that held the last value
};

// The earlier series of a station (address, identification as Windows-1252
// bytes) and DEL that began before `before`, the one that reaches furthest;
// none when no earlier check had one.
using EarlierLookup = std::function<std::optional<EarlierSeries>(
    char address, const std::string& identification, const std::string& del, std::int64_t before)>;

// One station and DEL.
struct SeriesCompleteness {
  char address = 0;
  std::string identification;  // Windows-1252 bytes
  std::string del;             // Windows-1252 bytes
  std::optional<std::int64_t> first, last;  // of the intact values (in the period)
  std::size_t values = 0;                   // distinct stamps of intact telegrams (in the period)
  std::size_t invalidStamps = 0;            // intact records whose stamp is "ungültig"
  double interval = 0;                      // usual interval in seconds; 0 when it cannot be told
  std::vector<SeriesIssue> issues;          // by time
  std::string lastValue;  // "Inhalt", US, "Status" of the last value, as the cells hold them
  std::string lastFile;   // the telegram that held it

  std::size_t Count(IssueKind kind) const;
  // A gap, a contradiction or a period not covered.
  bool HasProblem() const;
  // Values, but too few (or too irregular) to learn an interval from: no gap can be told.
  bool IntervalUnknown() const { return values > 0 && interval <= 0; }
};

// A station of the key register (address and identification).
struct RegisterStation {
  char address = 0;
  std::string identification;  // Windows-1252 bytes
};

// An intact telegram whose header names another station than its key.
struct HeaderRemark {
  std::string file;    // as given
  std::string remark;  // StationRemark, UTF-8
};

struct CompletenessResult {
  std::optional<Period> period;
  std::vector<SeriesCompleteness> series;         // problems first, then by address, identification and DEL
  std::vector<RegisterKey> keysWithoutTelegram;  // in register order
  bool keysKnown = false;                        // a register was given at all
  // With a period: the stations of the register (lines with an
  // identification) with no value of an intact telegram in it, in register order.
  std::vector<RegisterStation> stationsWithoutValues;
  std::vector<HeaderRemark> headerRemarks;  // in the order of the check

  std::size_t Issues(IssueKind kind) const;
  std::size_t Values(IssueKind kind) const;  // values in all issues of `kind`
  std::size_t Missing() const;  // values missing in all gaps
  std::size_t Doubled() const;  // values doubled
  std::size_t IntervalsUnknown() const;  // series with IntervalUnknown
  // What `--strict` fails on: a gap, a contradiction, a key without
  // telegram, a series whose interval cannot be learnt, a station of the
  // register without values in the period, a header naming another station
  // than its key.
  bool HasStrictProblem() const;
};

// Collects the telegrams of one check, in the order of the check.
class Completeness {
 public:
  explicit Completeness(std::optional<Period> period = std::nullopt);

  // Intact telegrams give values (under the station of their key, see
  // CheckedTelegram); telegrams that were read but are not intact give
  // periods "nicht belegt" where no intact telegram of the station has their
  // stamps; telegrams not read give nothing. Time linear in the records.
  void Add(const CheckedTelegram& telegram);
  // The register's lines; those not used are listed as keys without telegram.
  void SetKeys(std::vector<RegisterKey> keys);
  // Where earlier checks' series are found: each series is then judged at
  // its start against the earlier one (a gap, a double or a contradiction
  // across the boundary) instead of against the period's start.
  void SetEarlier(EarlierLookup lookup);

  CompletenessResult Result() const;

 private:
  struct Entry {
    std::int64_t stamp;
    std::size_t value;        // where "Inhalt", US, "Status" (as the cells hold them) begin in values_
    std::uint32_t length;     // and their length
    std::uint32_t telegram;
  };
  struct Foreign {  // records of a telegram that is not intact, in the period
    std::uint32_t telegram;
    std::vector<std::int64_t> stamps;
  };
  struct Series {
    std::vector<Entry> entries;
    std::vector<Foreign> foreign;
    std::size_t invalidStamps = 0;
  };
  using Key = std::tuple<char, std::string, std::string>;  // address, identification, DEL

  SeriesCompleteness Evaluate(const Key& key, const Series& series) const;
  std::string_view ValueOf(const Entry& entry) const { return std::string_view(values_).substr(entry.value, entry.length); }
  bool InPeriod(std::int64_t stamp) const;

  std::optional<Period> period_;
  std::vector<std::string> paths_;
  std::string values_;  // the value and status of every entry, one after the other
  std::vector<Verdict> verdicts_;
  std::map<Key, Series> series_;
  std::optional<std::vector<RegisterKey>> keys_;
  std::vector<HeaderRemark> headerRemarks_;
  EarlierLookup earlier_;
};

// Texts, UTF-8, with file names and header texts made visible (VisibleText).
// "03.04.2008 06:00" (":30" behind the minutes when the seconds are not 0).
std::string StampText(std::int64_t seconds);
// "15 min", "1 h", "1 d", "30 s"; "nicht bestimmbar" for 0.
std::string IntervalText(double seconds);
// "Station „K1“, Adresse B, DEL „wvv1“" ("Station ohne Kennung, …" without identification).
std::string SeriesName(const SeriesCompleteness& series);
// "03.04.2008 06:00 – 09:45 UTC, 16 Werte, Intervall 15 min", "keine Werte …".
std::string SeriesFacts(const SeriesCompleteness& series, bool withPeriod);
// "Lücke 03.04.2008 06:00 – 09:45 UTC, 16 Werte fehlen", "doppelt …", "Widerspruch …", "nicht belegt …";
// an issue at the boundary to an earlier check ends with
// " (Anschluss an die Prüfung vom 02.04.2008 10:00:00 +02:00)".
std::string IssueText(const SeriesIssue& issue);
// "Schlüssel ohne Telegramm: keys.csv Zeile 3 (B, Kennung „K1“)".
std::string KeyWithoutTelegramText(const RegisterKey& key);
// "keine Werte im Zeitraum: Station „K1“, Adresse B".
std::string StationWithoutValuesText(const RegisterStation& station);
// "Kennung im Kopf abweichend: a.DSfG: Kennung im Kopf „…“, Schlüssel von „…“".
std::string HeaderRemarkText(const HeaderRemark& remark);
// "13.804": a count with a point between groups of three digits.
std::string GroupedCount(std::size_t n);
// "Vollständigkeit: 4 Reihen, 154 Lücken (13.804 Werte), 0 Widersprüche, 29
// doppelt (116 Werte), 3 nicht belegt (12 Werte), …": each finding counted in
// runs, its values beside; the strict findings behind, when there are any.
std::string CompletenessSummary(const CompletenessResult& result);
// The whole section as text lines: the summary, per series its name and
// facts, then its issues indented by two blanks ("  Intervall nicht
// bestimmbar" for a series with IntervalUnknown), then the keys without
// telegram, the stations without values and the headers naming another station.
std::vector<std::string> CompletenessLines(const CompletenessResult& result);

}  // namespace ravelin

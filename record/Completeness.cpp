// SPDX-License-Identifier: Apache-2.0
// Completeness of the intact telegrams of a check.
#include "record/Completeness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "check/View.h"
#include "core/Text.h"
#include "record/BatchResult.h"
#include "record/GasDay.h"
#include "telegram/Interval.h"
#include "telegram/UtcCalendar.h"

namespace ravelin {

// Takes the last key in `keysTried` as the one that verified the outcome, and does so only for an
// intact outcome with at least one key tried.
std::optional<std::string> VerifyingKey(const CheckOutcome& outcome) {
  if (!outcome.intact() || outcome.keysTried.empty()) return std::nullopt;
  return outcome.keysTried.back().fingerprint;
}

std::vector<RegisterKey> RegisterKeys(const KeyRegister& keys, const std::set<std::string>& verified) {
  std::vector<RegisterKey> lines;
  lines.reserve(keys.keys().size());
  // Each register entry gives one line, in register order, marked used when its fingerprint is in
  // `verified`, so several lines holding one key are all marked used together.
  for (const RegisterEntry& key : keys.keys())
    lines.push_back({keys.FileOf(key).path, key.line, static_cast<char>(key.entry.EADR), key.entry.Absenderkennung,
                     verified.count(key.fingerprint) > 0});
  return lines;
}

// ---------------------------------------------------------------- the period

namespace {

// Reads exactly `count` decimal digits starting at `at`, so "2008" gives 2008. It returns false
// when the text is too short or any character is not a digit; `value` may then hold a partial
// number.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// One side of a period: a date, optionally a time, optionally a zone (only with a time).
std::optional<std::int64_t> ParseMoment(std::string_view text) {
  int year, month, day;
  // Requires the fixed form YYYY-MM-DD in the first ten characters before any range check.
  if (text.size() < 10 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
      text[7] != '-' || !Digits(text, 8, 2, day))
    return std::nullopt;
  // Years before 1970 are refused, and the day is checked against its month, so 2008-02-30 fails.
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  // Midnight UTC of the date; a bare date ends here.
  std::int64_t seconds = DaysFromCivil(year, month, day) * 86400;
  if (text.size() == 10) return seconds;
  int hour, minute, second = 0;
  // The time may follow a 'T' or a blank. Hour and minute are two digits each, with a colon
  // between them.
  if ((text[10] != 'T' && text[10] != ' ') || !Digits(text, 11, 2, hour) || text.size() < 16 || text[13] != ':' ||
      !Digits(text, 14, 2, minute))
    return std::nullopt;
  std::size_t at = 16;
  // Optional seconds follow at offset 16; `at` then points past them to the zone.
  if (at < text.size() && text[at] == ':') {
    if (!Digits(text, at + 1, 2, second)) return std::nullopt;
    at += 3;
  }
  // Second 60 is refused, like any hour above 23 or minute above 59.
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  seconds += hour * 3600 + minute * 60 + second;
  const std::string_view zone = text.substr(at);
  // No zone, or "Z", means the reading is already UTC.
  if (zone.empty() || zone == "Z") return seconds;
  int zoneHours, zoneMinutes;
  // Only "+HH:MM" (six characters) and "+HHMM" (five characters) are zones; the minutes start at
  // offset 4 or 3 accordingly.
  const bool withColon = zone.size() == 6 && zone[3] == ':';
  if ((zone[0] != '+' && zone[0] != '-') || !(withColon || zone.size() == 5) || !Digits(zone, 1, 2, zoneHours) ||
      !Digits(zone, withColon ? 4 : 3, 2, zoneMinutes) || zoneHours > 23 || zoneMinutes > 59)
    return std::nullopt;
  // A time east of UTC lies that much later than the same reading in UTC.
  const std::int64_t offset = zoneHours * 3600 + zoneMinutes * 60;
  // West of UTC the offset is added: 2008-04-01T06:00-0100 gives 06:00 plus 3600 s, which is 07:00
  // UTC.
  return zone[0] == '+' ? seconds - offset : seconds + offset;
}

}  // namespace

std::optional<Period> ParsePeriod(std::string_view text, std::string& error) {
  // Gas days and gas months are recognised first and handled entirely by ParseGasPeriod.
  if (NamesGasPeriod(text)) return ParseGasPeriod(text, error);
  // Splits at the first "..". Without one, both sides stay empty and the text is reported as not
  // understood.
  const std::size_t dots = text.find("..");
  std::optional<std::int64_t> start, end;
  if (dots != std::string_view::npos) {
    start = ParseMoment(text.substr(0, dots));
    end = ParseMoment(text.substr(dots + 2));
  }
  if (!start || !end) {
    error = "Zeitraum nicht verstanden: erwartet ANFANG..ENDE, z. B. 2008-04-01..2008-05-01 (UTC) oder "
            "2008-04-01T06:00+02:00..2008-05-01T06:00+02:00";
    return std::nullopt;
  }
  // Equal start and end would give an empty half-open period, so they are refused along with a
  // reversed period.
  if (*start >= *end) {
    error = "Zeitraum leer: der Anfang liegt nicht vor dem Ende";
    return std::nullopt;
  }
  return Period{*start, *end};
}

// ---------------------------------------------------------------- collecting

namespace {
// A stamp, or the stamp of an entry, for searching the entries in time order.
std::int64_t StampOf(std::int64_t stamp) { return stamp; }
// Both overloads let one comparison take either an entry or a bare stamp on each side, as
// binary_search needs.
template <typename Entry>
std::int64_t StampOf(const Entry* entry) { return entry->stamp; }
}  // namespace

// Counts runs (issues), not the values inside them.
std::size_t SeriesCompleteness::Count(IssueKind kind) const {
  return static_cast<std::size_t>(
      std::count_if(issues.begin(), issues.end(), [&](const SeriesIssue& i) { return i.kind == kind; }));
}

bool SeriesCompleteness::HasProblem() const {
  // Doubles alone are not a problem, so a series with only doubles is listed among the series
  // without problems.
  return std::any_of(issues.begin(), issues.end(), [](const SeriesIssue& i) { return i.kind != IssueKind::Double; });
}

std::size_t CompletenessResult::Issues(IssueKind kind) const {
  std::size_t n = 0;
  for (const SeriesCompleteness& s : series) n += s.Count(kind);
  return n;
}

namespace {
// Sums the `count` of each matching issue, giving values rather than runs.
std::size_t SumOf(const std::vector<SeriesCompleteness>& series, IssueKind kind) {
  std::size_t n = 0;
  for (const SeriesCompleteness& s : series)
    for (const SeriesIssue& i : s.issues)
      if (i.kind == kind) n += i.count;
  return n;
}
}  // namespace

std::size_t CompletenessResult::Values(IssueKind kind) const { return SumOf(series, kind); }
std::size_t CompletenessResult::Missing() const { return SumOf(series, IssueKind::Gap); }
std::size_t CompletenessResult::Doubled() const { return SumOf(series, IssueKind::Double); }

std::size_t CompletenessResult::IntervalsUnknown() const {
  return static_cast<std::size_t>(
      std::count_if(series.begin(), series.end(), [](const SeriesCompleteness& s) { return s.IntervalUnknown(); }));
}

// Doubles and periods not covered never make this true on their own.
bool CompletenessResult::HasStrictProblem() const {
  return Issues(IssueKind::Gap) > 0 || Issues(IssueKind::Contradiction) > 0 || !keysWithoutTelegram.empty() ||
         IntervalsUnknown() > 0 || !stationsWithoutValues.empty() || !headerRemarks.empty();
}

Completeness::Completeness(std::optional<Period> period) : period_(period) {}

bool Completeness::InPeriod(std::int64_t stamp) const {
  // Without a period every stamp counts. The end is excluded, so a stamp equal to `end` is
  // outside.
  return !period_ || (stamp >= period_->start && stamp < period_->end);
}

void Completeness::Add(const CheckedTelegram& telegram) {
  // Every telegram, read or not, takes the next index into `paths_` and `verdicts_`; entries and
  // Foreign records refer to their telegram by this index.
  const auto index = static_cast<std::uint32_t>(paths_.size());
  paths_.push_back(telegram.path);
  verdicts_.push_back(telegram.verdict);
  // A telegram that was not read leaves only its path and verdict.
  if (!telegram.read) return;
  const bool intact = telegram.verdict == Verdict::Intact;
  if (intact && !telegram.remark.empty()) headerRemarks_.push_back({telegram.path, telegram.remark});
  const TelegramRows& rows = telegram.rows;
  // Each DEL of the telegram is looked up in the map once; a telegram may
  // hold a DEL per record, so its own DELs are found by hash.
  std::unordered_map<std::string, std::pair<Series*, std::size_t>> seriesOf;  // DEL: series, its Foreign entry
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string del = rows.Cell(r, RowColumn::Del);
    auto known = seriesOf.find(del);
    if (known == seriesOf.end()) {
      // The map creates the series on first use, even for a telegram that is not intact. Pointers
      // to map elements stay valid while the map grows, so the cached pointer holds.
      Series* series = &series_[Key{telegram.address, telegram.identification, del}];
      // SIZE_MAX means this telegram has no Foreign record in the series yet.
      known = seriesOf.emplace(std::move(del), std::make_pair(series, SIZE_MAX)).first;
    }
    Series* series = known->second.first;
    const std::optional<std::int64_t> stamp = rows.Stamp(r);
    // A record without a stamp is counted only for intact telegrams; a telegram that is not intact
    // drops it.
    if (!stamp) {
      if (intact) ++series->invalidStamps;
      continue;
    }
    if (intact) {
      // The value is stored as Inhalt, the 0x1F separator, then Status, so two entries are equal
      // only when both cells match.
      const std::size_t at = values_.size();
      values_ += rows.Cell(r, RowColumn::Inhalt);
      values_ += '\x1F';
      values_ += rows.Cell(r, RowColumn::Status);
      series->entries.push_back({*stamp, at, static_cast<std::uint32_t>(values_.size() - at), index});
    } else if (InPeriod(*stamp)) {
      std::size_t& foreign = known->second.second;
      // One Foreign record per telegram and series, opened at its first in-period stamp.
      if (foreign == SIZE_MAX) {
        foreign = series->foreign.size();
        series->foreign.push_back({index, {}});
      }
      series->foreign[foreign].stamps.push_back(*stamp);
    }
  }
}

void Completeness::SetKeys(std::vector<RegisterKey> keys) { keys_ = std::move(keys); }

void Completeness::SetEarlier(EarlierLookup lookup) { earlier_ = std::move(lookup); }

SeriesCompleteness Completeness::Evaluate(const Key& key, const Series& series) const {
  SeriesCompleteness out;
  out.address = std::get<0>(key);
  out.identification = std::get<1>(key);
  out.del = std::get<2>(key);
  out.invalidStamps = series.invalidStamps;

  // The entries in time order; one stamp's entries keep the order of the check.
  std::vector<const Entry*> sorted;
  sorted.reserve(series.entries.size());
  for (const Entry& e : series.entries) sorted.push_back(&e);
  const auto earlier = [](const Entry* a, const Entry* b) { return a->stamp < b->stamp; };
  // The sort is stable, so among entries of one stamp the first came from the telegram added
  // earliest.
  if (!std::is_sorted(sorted.begin(), sorted.end(), earlier)) std::stable_sort(sorted.begin(), sorted.end(), earlier);
  // The interval is learnt from all values, so that a period cut short still has one.
  out.interval = UsualStep(sorted, [](const Entry* e) { return e->stamp; });

  std::vector<std::int64_t> stamps;  // distinct, in the period
  // A run of doubles or contradictions goes on while the next stamp brings the same pair of files.
  struct OpenRun {
    std::size_t issue;
    std::size_t lastStamp;
  };
  // A run is keyed by its kind and both telegram indices. `lastStamp` is the index in `stamps` of
  // the last stamp the run reached.
  std::map<std::tuple<IssueKind, std::uint32_t, std::uint32_t>, OpenRun> runs;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t j = i + 1;
    while (j < sorted.size() && sorted[j]->stamp == sorted[i]->stamp) ++j;
    const std::int64_t stamp = sorted[i]->stamp;
    if (InPeriod(stamp)) {
      stamps.push_back(stamp);
      const Entry& firstEntry = *sorted[i];
      // Each further entry is compared with the first only: three entries at one stamp give the
      // pairs (first, second) and (first, third).
      for (std::size_t k = i + 1; k < j; ++k) {
        const Entry& other = *sorted[k];
        const IssueKind kind =
            ValueOf(other) == ValueOf(firstEntry) ? IssueKind::Double : IssueKind::Contradiction;
        const auto runKey = std::make_tuple(kind, firstEntry.telegram, other.telegram);
        auto run = runs.find(runKey);
        // A run grows only when its last stamp is the distinct in-period stamp just before this
        // one. With lastStamp 4 and this stamp at index 5 it grows; at index 6 a new issue starts.
        if (run != runs.end() && run->second.lastStamp + 1 == stamps.size() - 1) {
          SeriesIssue& issue = out.issues[run->second.issue];
          issue.to = stamp;
          ++issue.count;
          run->second.lastStamp = stamps.size() - 1;
        } else {
          SeriesIssue issue;
          issue.kind = kind;
          issue.from = issue.to = stamp;
          issue.count = 1;
          issue.file = paths_[firstEntry.telegram];
          issue.otherFile = paths_[other.telegram];
          out.issues.push_back(issue);
          // The new issue replaces the run under its key, which closes the older one.
          runs[runKey] = {out.issues.size() - 1, stamps.size() - 1};
        }
      }
    }
    i = j;
  }
  out.values = stamps.size();
  if (!stamps.empty()) {
    out.first = stamps.front();
    out.last = stamps.back();
    // lower_bound lands on the first entry at the last stamp, so the last value is taken from the
    // telegram added earliest.
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), stamps.back(),
                                     [](const Entry* e, std::int64_t stamp) { return e->stamp < stamp; });
    out.lastValue = std::string(ValueOf(**at));
    out.lastFile = paths_[(*at)->telegram];
  }

  // The earlier check's series, where a journal knows one: its last value
  // stands where the period's start would otherwise stand.
  std::optional<EarlierSeries> before;
  // The journal is asked for a series that began before this check's first in-period stamp.
  if (earlier_ && !stamps.empty()) before = earlier_(out.address, out.identification, out.del, stamps.front());
  // With too few values of its own, the series borrows the earlier check's interval.
  if (before && out.interval <= 0) out.interval = before->interval;
  // The checks overlap: the earlier check's last stamp lies at or after this check's first one.
  if (before && before->last >= stamps.front()) {
    // Stamps both checks hold: the earlier's last value is compared where this check has it too.
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), before->last,
                                     [](const Entry* e, std::int64_t stamp) { return e->stamp < stamp; });
    // When this check has no value at that stamp, the file compared is its own last file.
    const bool there = at != sorted.end() && (*at)->stamp == before->last;
    const std::string file = there ? paths_[(*at)->telegram] : out.lastFile;
    // The same file seen in both checks is no issue.
    if (file != before->lastFile) {
      SeriesIssue issue;
      // A contradiction is reported only when both checks hold that stamp with different cells.
      issue.kind = there && ValueOf(**at) != before->lastValue ? IssueKind::Contradiction : IssueKind::Double;
      issue.from = stamps.front();
      issue.to = std::min(before->last, stamps.back());
      // Counts this check's stamps up to and including the earlier last: stamps 10, 20, 30 with an
      // earlier last of 20 give 2.
      issue.count = static_cast<std::size_t>(
          std::upper_bound(stamps.begin(), stamps.end(), before->last) - stamps.begin());
      issue.file = before->lastFile;
      issue.otherFile = file;
      issue.earlier = before->checkedAt;
      out.issues.push_back(issue);
    }
  }

  // Without an interval no gap can be told.
  if (out.interval > 0) {
    const double interval = out.interval;
    const auto addGap = [&](std::int64_t from, std::int64_t to, long long count) {
      if (count < 1) return;
      SeriesIssue gap;
      gap.kind = IssueKind::Gap;
      gap.from = from;
      // A single missing value has from equal to to.
      gap.to = count == 1 ? from : std::max(from, to);
      gap.count = static_cast<std::size_t>(count);
      out.issues.push_back(gap);
    };
    const auto step = static_cast<std::int64_t>(std::llround(interval));
    // Neighbours further apart than 1.5 intervals leave round(Δ / interval) − 1 values out.
    const auto between = [&](std::int64_t before, std::int64_t after) {
      const double delta = static_cast<double>(after - before);
      // With a 900 s interval, neighbours at 06:00 and 07:00 are 3600 s apart, which exceeds 1350;
      // round(4)−1 gives 3 missing values, 06:15 to 06:45.
      if (delta > 1.5 * interval) addGap(before + step, after - step, std::llround(delta / interval) - 1);
    };
    if (period_ && stamps.empty()) {
      // No value in the period means the whole period is missing: a day at 900 s gives 96 values,
      // from the start to end−900.
      addGap(period_->start, period_->end - step, std::llround(static_cast<double>(period_->end - period_->start) / interval));
    } else if (!stamps.empty()) {
      // The period's start stands for a value one interval before it, its end for the value after the last.
      if (before && before->last < stamps.front()) {
        const std::size_t issues = out.issues.size();
        between(before->last, stamps.front());
        // The gap across the boundary carries the earlier check's time.
        if (out.issues.size() > issues) out.issues.back().earlier = before->checkedAt;
      } else if (period_ && !before) {
        // A virtual value one step before the start: with a start of 00:00, an interval of 900 s
        // and a first stamp of 00:30, the delta is 2700, so 00:00 and 00:15 are missing.
        between(period_->start - step, stamps.front());
      }
      for (std::size_t i = 1; i < stamps.size(); ++i) between(stamps[i - 1], stamps[i]);
      // The exclusive end acts as the stamp after the last, so a last value at end−step leaves no
      // gap.
      if (period_) between(stamps.back(), period_->end);
    }
  }

  // The stamps of a telegram that is not intact count only where no intact
  // telegram of the station has a value (`sorted` holds them all, in time order).
  for (const Foreign& f : series.foreign) {
    SeriesIssue issue;
    issue.kind = IssueKind::NotCovered;
    for (const std::int64_t stamp : f.stamps) {
      // Searches the sorted intact entries for the stamp through the mixed StampOf comparisons.
      const bool covered = std::binary_search(sorted.begin(), sorted.end(), stamp, [](const auto& a, const auto& b) {
        return StampOf(a) < StampOf(b);
      });
      if (covered) continue;
      // A telegram's stamps come in record order, so from and to are taken as the minimum and
      // maximum of the uncovered stamps.
      issue.from = issue.count == 0 ? stamp : std::min(issue.from, stamp);
      issue.to = issue.count == 0 ? stamp : std::max(issue.to, stamp);
      ++issue.count;
    }
    // A telegram whose stamps are all covered yields no issue.
    if (issue.count == 0) continue;
    issue.file = paths_[f.telegram];
    issue.verdict = verdicts_[f.telegram];
    out.issues.push_back(issue);
  }
  // Ordered by start, then by kind; otherwise the order of creation is kept.
  std::stable_sort(out.issues.begin(), out.issues.end(), [](const SeriesIssue& a, const SeriesIssue& b) {
    return std::tie(a.from, a.kind) < std::tie(b.from, b.kind);
  });
  return out;
}

CompletenessResult Completeness::Result() const {
  CompletenessResult result;
  result.period = period_;
  result.series.reserve(series_.size());
  // The map is ordered by address, identification and DEL.
  for (const auto& [key, series] : series_) {
    SeriesCompleteness evaluated = Evaluate(key, series);
    // A series only of records outside the period says nothing about it.
    if (period_ && evaluated.values == 0 && evaluated.issues.empty() && evaluated.invalidStamps == 0) continue;
    result.series.push_back(std::move(evaluated));
  }
  // The stable partition keeps the map's order inside the group with problems and inside the group
  // without.
  std::stable_partition(result.series.begin(), result.series.end(),
                        [](const SeriesCompleteness& s) { return s.HasProblem(); });
  if (keys_) {
    result.keysKnown = true;
    for (const RegisterKey& key : *keys_)
      if (!key.used) result.keysWithoutTelegram.push_back(key);
  }
  if (keys_ && period_) {
    // A station of the register that sent nothing for the period says so, even without any telegram.
    std::set<std::pair<char, std::string>> withValues, told;
    for (const SeriesCompleteness& s : result.series)
      if (s.values > 0) withValues.emplace(s.address, s.identification);
    for (const RegisterKey& key : *keys_) {
      const auto station = std::make_pair(key.address, key.identification);
      // Skips register lines without an identification, stations with values under any DEL, and a
      // station already reported; a failed insert marks a repeat.
      if (key.identification.empty() || withValues.count(station) > 0 || !told.insert(station).second) continue;
      result.stationsWithoutValues.push_back({key.address, key.identification});
    }
  }
  result.headerRemarks = headerRemarks_;
  return result;
}

// ---------------------------------------------------------------- texts

namespace {

// Windows-1252 bytes are first converted to UTF-8 and then made visible.
std::string Shown(const std::string& cp1252) { return VisibleText(Cp1252ToUtf8(cp1252)); }

std::string Count(std::size_t n, const char* one, const char* many) {
  // Only exactly 1 takes the singular, so 0 reads "0 Werte".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "03.04.2008 06:00 UTC" or "03.04.2008 06:00 – 09:45 UTC" (the date repeated when it changes).
std::string Span(std::int64_t from, std::int64_t to) {
  if (from == to) return StampText(from) + " UTC";
  std::string end = StampText(to);
  // The first ten characters are the date and the eleventh a blank; with an equal date the end
  // keeps only its time.
  if (StampText(from).substr(0, 10) == end.substr(0, 10)) end = end.substr(11);
  return StampText(from) + " – " + end + " UTC";
}

}  // namespace

std::string StampText(std::int64_t seconds) {
  // Floor division for stamps before 1970: −1 gives day −1 with 86399 s in it, which is 31.12.1969
  // 23:59:59.
  std::int64_t days = seconds / 86400, inDay = seconds % 86400;
  if (inDay < 0) {
    inDay += 86400;
    --days;
  }
  const CivilDate date = CivilFromDays(days);
  char text[48];
  std::snprintf(text, sizeof text, "%02d.%02d.%04lld %02d:%02d", date.day, date.month,
                static_cast<long long>(date.year), static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60));
  std::string out = text;
  // Seconds are appended only when they are not zero.
  if (inDay % 60 != 0) {
    std::snprintf(text, sizeof text, ":%02d", static_cast<int>(inDay % 60));
    out += text;
  }
  return out;
}

std::string IntervalText(double seconds) {
  // The rounded seconds are shown in the largest unit that divides them: 5400 gives "90 min". Zero
  // or less cannot be told.
  const long long s = std::llround(seconds);
  if (s <= 0) return "nicht bestimmbar";
  if (s % 86400 == 0) return std::to_string(s / 86400) + " d";
  if (s % 3600 == 0) return std::to_string(s / 3600) + " h";
  if (s % 60 == 0) return std::to_string(s / 60) + " min";
  return std::to_string(s) + " s";
}

std::string SeriesName(const SeriesCompleteness& s) {
  std::string name =
      s.identification.empty() ? std::string("Station ohne Kennung") : "Station „" + Shown(s.identification) + "“";
  name += ", Adresse " + VisibleText(DisplayAddress(s.address));
  name += ", DEL „" + Shown(s.del) + "“";
  return name;
}

std::string SeriesFacts(const SeriesCompleteness& s, bool withPeriod) {
  std::string facts;
  // `first` is set exactly when the series has values in the period.
  if (s.first)
    facts = Span(*s.first, *s.last) + ", " + Count(s.values, "Wert", "Werte");
  else
    facts = withPeriod ? "keine Werte unversehrter Telegramme im Zeitraum" : "keine Werte unversehrter Telegramme";
  facts += ", Intervall " + IntervalText(s.interval);
  if (s.invalidStamps > 0) facts += ", " + std::to_string(s.invalidStamps) + " ohne gültigen Zeitstempel";
  return facts;
}

namespace {

std::string IssueTextAlone(const SeriesIssue& i) {
  const std::string span = Span(i.from, i.to);
  switch (i.kind) {
    case IssueKind::Gap:
      return "Lücke " + span + ", " + std::to_string(i.count) + (i.count == 1 ? " Wert fehlt" : " Werte fehlen");
    case IssueKind::Double:
      return "doppelt " + span + ", " + Count(i.count, "Wert", "Werte") + ": " + VisibleText(i.file) + " und " +
             VisibleText(i.otherFile);
    case IssueKind::Contradiction:
      return "Widerspruch " + span + ", " + Count(i.count, "Wert", "Werte") + ": " + VisibleText(i.file) + " und " +
             VisibleText(i.otherFile);
    case IssueKind::NotCovered:
      // Periods not covered leave the switch and are formatted below.
      break;
  }
  return "nicht belegt " + span + ", " + Count(i.count, "Wert", "Werte") + ": " + VisibleText(i.file) + " (" +
         VerdictWord(i.verdict) + ")";
}

}  // namespace

std::string IssueText(const SeriesIssue& i) {
  const std::string text = IssueTextAlone(i);
  // Issues at the boundary to an earlier check name that check's time.
  return i.earlier.empty() ? text : text + " (Anschluss an die Prüfung vom " + i.earlier + ")";
}

std::string KeyWithoutTelegramText(const RegisterKey& key) {
  return "Schlüssel ohne Telegramm: " + VisibleText(key.file) + " Zeile " + std::to_string(key.line) + " (" +
         VisibleText(DisplayAddress(key.address)) + ", Kennung „" + Shown(key.identification) + "“)";
}

std::string StationWithoutValuesText(const RegisterStation& station) {
  return "keine Werte im Zeitraum: Station „" + Shown(station.identification) + "“, Adresse " +
         VisibleText(DisplayAddress(station.address));
}

std::string HeaderRemarkText(const HeaderRemark& remark) {
  return "Kennung im Kopf abweichend: " + VisibleText(remark.file) + ": " + remark.remark;
}

std::string GroupedCount(std::size_t n) {
  std::string digits = std::to_string(n);
  // Points are inserted from the right: 1234567 becomes "1234.567" and then "1.234.567".
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, '.');
  return digits;
}

std::string CompletenessSummary(const CompletenessResult& r) {
  std::string text = "Vollständigkeit";
  if (r.period) text += " im Zeitraum " + StampText(r.period->start) + " – " + StampText(r.period->end) + " UTC (Ende ausgeschlossen)";
  text += ": " + Count(r.series.size(), "Reihe", "Reihen");
  // Runs of a kind, with their values beside when there are any.
  const auto runs = [&](IssueKind kind, const char* one, const char* many) {
    const std::size_t n = r.Issues(kind);
    std::string part = ", " + GroupedCount(n) + " " + (n == 1 ? one : many);
    if (n > 0) part += " (" + GroupedCount(r.Values(kind)) + (r.Values(kind) == 1 ? " Wert)" : " Werte)");
    return part;
  };
  text += runs(IssueKind::Gap, "Lücke", "Lücken");
  text += runs(IssueKind::Contradiction, "Widerspruch", "Widersprüche");
  // The word is the same for one run and for many.
  text += runs(IssueKind::Double, "doppelt", "doppelt");
  text += runs(IssueKind::NotCovered, "nicht belegt", "nicht belegt");
  // With a register, the count of keys without telegram is shown even when it is 0.
  if (r.keysKnown) text += ", " + std::to_string(r.keysWithoutTelegram.size()) + " Schlüssel ohne Telegramm";
  if (const std::size_t n = r.IntervalsUnknown())
    text += ", " + Count(n, "Reihe", "Reihen") + " ohne bestimmbares Intervall";
  if (!r.stationsWithoutValues.empty())
    text += ", " + Count(r.stationsWithoutValues.size(), "Station", "Stationen") + " ohne Werte im Zeitraum";
  if (!r.headerRemarks.empty())
    text += ", " + Count(r.headerRemarks.size(), "Kopf", "Köpfe") + " mit fremder Kennung";
  return text;
}

std::vector<std::string> CompletenessLines(const CompletenessResult& r) {
  std::vector<std::string> lines{CompletenessSummary(r)};
  // Each series is followed by its issues in their sorted order.
  for (const SeriesCompleteness& s : r.series) {
    lines.push_back(SeriesName(s) + ": " + SeriesFacts(s, r.period.has_value()));
    for (const SeriesIssue& i : s.issues) lines.push_back("  " + IssueText(i));
    if (s.IntervalUnknown()) lines.push_back("  Intervall nicht bestimmbar");
  }
  for (const RegisterKey& key : r.keysWithoutTelegram) lines.push_back(KeyWithoutTelegramText(key));
  for (const RegisterStation& station : r.stationsWithoutValues) lines.push_back(StationWithoutValuesText(station));
  for (const HeaderRemark& remark : r.headerRemarks) lines.push_back(HeaderRemarkText(remark));
  return lines;
}

}  // namespace ravelin

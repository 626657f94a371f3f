// SPDX-License-Identifier: Apache-2.0
// Gas days in German legal time: their bounds around the clock changes, the
// periods of gastag: and gasmonat:, legal time with offset, and completeness
// per gas day. Expected UTC moments are written by hand (CET is UTC+1, CEST
// UTC+2; the clocks go forward on 29.03.2026 at 01:00 UTC and back on
// 25.10.2026 at 01:00 UTC) and converted with the C library's timegm.
#include <algorithm>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "record/Completeness.h"
#include "record/CompletenessReport.h"
#include "record/GasDay.h"
#include "record/GasDayCompleteness.h"
#include "tests/record/GasDaySupport.h"

namespace ravelin {
namespace {

using gasdaytest::Utc;

// One gas day with the UTC moments of its start and its exclusive end, which is the next gas day's
// start, and its length in whole hours; e.g. ForwardNight_23h runs from 06:00 CET (05:00 UTC) to
// 06:00 CEST (04:00 UTC), so 23 h.
struct BoundsCase {
  const char* name;
  GasDayDate day;
  std::int64_t start, end;
  int hours;
};

// Lets gtest print a failing case by its name rather than by its raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class GasDayBounds : public ::testing::TestWithParam<BoundsCase> {};

// Checks each case three ways: the start from GasDayStart, the end as the start of NextDay, and
// the length from their difference, then maps the bounds back through GasDayOf.
TEST_P(GasDayBounds, StartAndEndAt0600LegalTime) {
  const BoundsCase& c = GetParam();
  EXPECT_EQ(GasDayStart(c.day), c.start);
  EXPECT_EQ(GasDayStart(NextDay(c.day)), c.end);
  // The bounds are whole hours, so the division is exact; BackNight_25h gives 04:00 24.10 to 05:00
  // 25.10 UTC, 90000 s / 3600 = 25.
  EXPECT_EQ((c.end - c.start) / 3600, c.hours);
  // The day's first and last second belong to it, the next second to the next day.
  EXPECT_EQ(GasDayOf(c.start), c.day);
  // Together with the next line this pins the day as half-open: end - 1 is still inside, end
  // already belongs to NextDay.
  EXPECT_EQ(GasDayOf(c.end - 1), c.day);
  EXPECT_EQ(GasDayOf(c.end), NextDay(c.day));
}

// The name lambda turns each case's name into the test name, so names must stay unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Days, GasDayBounds,
    ::testing::Values(
        // The night the clocks go forward lies in the gas day before the change's date.
        BoundsCase{"ForwardNight_23h", {2026, 3, 28}, Utc(2026, 3, 28, 5), Utc(2026, 3, 29, 4), 23},
        BoundsCase{"DayOfForwardChange_24h", {2026, 3, 29}, Utc(2026, 3, 29, 4), Utc(2026, 3, 30, 4), 24},
        BoundsCase{"BackNight_25h", {2026, 10, 24}, Utc(2026, 10, 24, 4), Utc(2026, 10, 25, 5), 25},
        BoundsCase{"DayOfBackChange_24h", {2026, 10, 25}, Utc(2026, 10, 25, 5), Utc(2026, 10, 26, 5), 24},
        BoundsCase{"NewYear", {2026, 12, 31}, Utc(2026, 12, 31, 5), Utc(2027, 1, 1, 5), 24},
        BoundsCase{"LeapDay", {2028, 2, 29}, Utc(2028, 2, 29, 5), Utc(2028, 3, 1, 5), 24},
        // Until 1995 summer time ended on the last Sunday of September (30.09.1990).
        BoundsCase{"September1990_25h", {1990, 9, 29}, Utc(1990, 9, 29, 4), Utc(1990, 9, 30, 5), 25},
        // No summer time in 1979.
        BoundsCase{"July1979", {1979, 7, 1}, Utc(1979, 7, 1, 5), Utc(1979, 7, 2, 5), 24}),
    [](const auto& info) { return std::string(info.param.name); });

// The first two moments bracket the forward change: legal time jumps from 01:59:59 MEZ to 03:00
// MESZ within one UTC second; as the expected texts show, the stamp drops zero seconds while the
// ISO form keeps them.
TEST(GasDay, LegalTimeWithOffsetAroundTheClockChanges) {
  const struct {
    std::int64_t utc;
    const char* iso;
    const char* stamp;
  } cases[] = {
      {Utc(2026, 3, 29, 0, 59, 59), "2026-03-29T01:59:59+01:00", "29.03.2026 01:59:59 MEZ"},
      {Utc(2026, 3, 29, 1), "2026-03-29T03:00:00+02:00", "29.03.2026 03:00 MESZ"},
      // 02:30 comes twice in October: first in summer time, then in winter time.
      {Utc(2026, 10, 25, 0, 30), "2026-10-25T02:30:00+02:00", "25.10.2026 02:30 MESZ"},
      {Utc(2026, 10, 25, 1, 30), "2026-10-25T02:30:00+01:00", "25.10.2026 02:30 MEZ"},
      {Utc(2026, 11, 1, 5), "2026-11-01T06:00:00+01:00", "01.11.2026 06:00 MEZ"},
      // Beyond the zone data no offset is guessed.
      {Utc(2040, 7, 1, 12), "2040-07-01T12:00:00Z", "01.07.2040 12:00 UTC"},
  };
  // Each moment is checked in both renderings, so the offset in the ISO text and the MEZ/MESZ
  // suffix must agree.
  for (const auto& c : cases) {
    EXPECT_EQ(LocalIsoText(c.utc), c.iso);
    EXPECT_EQ(LocalStampText(c.utc), c.stamp);
  }
  // LegalOffset is in seconds east of UTC: 7200 in summer time, 3600 in winter time.
  EXPECT_EQ(LegalOffset(Utc(2026, 7, 1, 12)), 7200);
  EXPECT_EQ(LegalOffset(Utc(2026, 1, 1, 12)), 3600);
}

// ---------------------------------------------------------------- periods

const std::string kDayForm =
    "Gastag nicht verstanden: erwartet gastag:JJJJ-MM-TT oder gastag:JJJJ-MM-TT..JJJJ-MM-TT (beide Gastage "
    "eingeschlossen), z. B. gastag:2026-11-01..2026-11-08";
// Each malformed gastag: or gasmonat: text is expected to give the one form message of its prefix,
// whatever is wrong with it (leap day, short field, time part, year before 1970).
const std::string kMonthForm =
    "Gasmonat nicht verstanden: erwartet gasmonat:JJJJ-MM oder gasmonat:JJJJ-MM..JJJJ-MM (beide Gasmonate "
    "eingeschlossen), z. B. gasmonat:2026-11";

struct PeriodCase {
  const char* name;
  const char* text;
  std::int64_t start, end;  // both 0: refused with `error`
  // A trailing '*' marks the expected text as a prefix: only what comes before it is compared, so
  // the rest of the message is not checked.
  std::string error;
};

void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }

class GasPeriods : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(GasPeriods, AreReadByTheOnePeriodReader) {
  const PeriodCase& c = GetParam();
  std::string error;
  const std::optional<Period> period = ParsePeriod(c.text, error);
  // Only refused cases give 0 for both bounds; every accepted case here starts and ends later.
  if (c.start == 0 && c.end == 0) {
    EXPECT_FALSE(period);
    // Refused cases must carry a non-empty error, since its last character is read.
    if (c.error.back() == '*')
      EXPECT_EQ(error.substr(0, c.error.size() - 1), c.error.substr(0, c.error.size() - 1)) << error;
    else
      EXPECT_EQ(error, c.error);
    return;
  }
  // ASSERT rather than EXPECT, so period is never dereferenced when the reader refused.
  ASSERT_TRUE(period) << error;
  EXPECT_EQ(period->start, c.start);
  EXPECT_EQ(period->end, c.end);
}

// A range includes both named days, so its end is the start of the day after the last;
// AcrossForwardChange spans 24 + 23 + 24 = 71 h (27.03 05:00 to 30.03 04:00 UTC). A month runs
// between the gas-day starts of its first day and the next month's first day. A text without a
// prefix is read as a plain UTC range. The prefix is case-sensitive, so "Gastag:" falls through to
// the general reader's message.
INSTANTIATE_TEST_SUITE_P(
    Table, GasPeriods,
    ::testing::Values(
        PeriodCase{"OneDay", "gastag:2026-11-01", Utc(2026, 11, 1, 5), Utc(2026, 11, 2, 5), ""},
        PeriodCase{"DaysBothIncluded", "gastag:2026-11-01..2026-11-08", Utc(2026, 11, 1, 5), Utc(2026, 11, 9, 5), ""},
        PeriodCase{"Day23h", "gastag:2026-03-28", Utc(2026, 3, 28, 5), Utc(2026, 3, 29, 4), ""},
        PeriodCase{"Day25h", "gastag:2026-10-24..2026-10-24", Utc(2026, 10, 24, 4), Utc(2026, 10, 25, 5), ""},
        PeriodCase{"AcrossForwardChange", "gastag:2026-03-27..2026-03-29", Utc(2026, 3, 27, 5), Utc(2026, 3, 30, 4), ""},
        PeriodCase{"Month", "gasmonat:2026-11", Utc(2026, 11, 1, 5), Utc(2026, 12, 1, 5), ""},
        PeriodCase{"MonthEndsInSummerTime", "gasmonat:2026-03", Utc(2026, 3, 1, 5), Utc(2026, 4, 1, 4), ""},
        PeriodCase{"MonthStartsInSummerTime", "gasmonat:2026-10", Utc(2026, 10, 1, 4), Utc(2026, 11, 1, 5), ""},
        PeriodCase{"December", "gasmonat:2026-12", Utc(2026, 12, 1, 5), Utc(2027, 1, 1, 5), ""},
        PeriodCase{"MonthsAcrossNewYear", "gasmonat:2026-11..2027-01", Utc(2026, 11, 1, 5), Utc(2027, 2, 1, 5), ""},
        PeriodCase{"UtcRangeStaysUtc", "2026-11-01..2026-11-02", Utc(2026, 11, 1, 0), Utc(2026, 11, 2, 0), ""},
        PeriodCase{"NoLeapDay", "gastag:2026-02-29", 0, 0, kDayForm},
        PeriodCase{"ShortDay", "gastag:2026-11-1", 0, 0, kDayForm},
        PeriodCase{"NoDay", "gastag:", 0, 0, kDayForm},
        PeriodCase{"OpenEnd", "gastag:2026-11-01..", 0, 0, kDayForm},
        PeriodCase{"DayWithTime", "gastag:2026-11-01T06:00", 0, 0, kDayForm},
        PeriodCase{"Before1970", "gastag:1969-12-31", 0, 0, kDayForm},
        PeriodCase{"Month13", "gasmonat:2026-13", 0, 0, kMonthForm},
        PeriodCase{"MonthWithDay", "gasmonat:2026-11-01", 0, 0, kMonthForm},
        PeriodCase{"DaysBackwards", "gastag:2026-11-08..2026-11-01", 0, 0,
                   "Zeitraum leer: der letzte Gastag liegt vor dem ersten"},
        PeriodCase{"MonthsBackwards", "gasmonat:2027-01..2026-12", 0, 0,
                   "Zeitraum leer: der letzte Gasmonat liegt vor dem ersten"},
        PeriodCase{"BeyondTheZoneData", "gastag:2040-01-01", 0, 0,
                   "Zeitraum reicht über die Zeitzonen-Daten hinaus: sie beschreiben die gesetzliche Zeit nur bis *"},
        PeriodCase{"CapitalIsNoGasDay", "Gastag:2026-11-01", 0, 0,
                   "Zeitraum nicht verstanden: erwartet ANFANG..ENDE, z. B. 2008-04-01..2008-05-01 (UTC) oder "
                   "2008-04-01T06:00+02:00..2008-05-01T06:00+02:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- completeness per gas day

struct Expected {
  // The gas day, the number of values its span should hold, the number present, and whether the
  // period cut the day short.
  GasDayDate day;
  std::size_t expected, values;
  bool cut = false;
};

// The series as completeness reports it: first and last stamp (both empty when no value lies in
// the period), the grid interval in seconds, its gaps, and the optional period; days lists the
// expected counts per gas day, in order.
struct CountCase {
  const char* name;
  std::optional<std::int64_t> first, last;
  double interval;
  std::vector<SeriesIssue> gaps;
  std::optional<Period> period;
  std::vector<Expected> days;
};

// from and to are the first and last missing stamps, both included: 10:00 to 11:45 in quarter
// hours is 8 values, and from == to is a single one.
SeriesIssue Gap(std::int64_t from, std::int64_t to, std::size_t count) {
  SeriesIssue gap;
  gap.kind = IssueKind::Gap;
  gap.from = from;
  gap.to = to;
  gap.count = count;
  return gap;
}

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class GasDayCounts : public ::testing::TestWithParam<CountCase> {};

// Builds a SeriesCompleteness from the case and compares GasDaysOf with the expected list day by
// day.
TEST_P(GasDayCounts, FollowTheSeriesGrid) {
  const CountCase& c = GetParam();
  SeriesCompleteness series;
  series.first = c.first;
  series.last = c.last;
  series.interval = c.interval;
  series.issues = c.gaps;
  const std::vector<GasDayCount> days = GasDaysOf(series, c.period);
  // Checked first, so the loop below can index both lists with the same i.
  ASSERT_EQ(days.size(), c.days.size());
  for (std::size_t i = 0; i < days.size(); ++i) {
    // Names the gas day in any failure inside this iteration.
    SCOPED_TRACE(GasDayText(c.days[i].day));
    EXPECT_EQ(days[i].day, c.days[i].day);
    EXPECT_EQ(days[i].expected, c.days[i].expected);
    EXPECT_EQ(days[i].values, c.days[i].values);
    EXPECT_EQ(days[i].cut, c.days[i].cut);
  }
}

// The 23-hour gas day 28.03.2026: 06:00 CET to 06:00 CEST, i.e. 05:00 to 04:00 UTC.
const Period kDay28{Utc(2026, 3, 28, 5), Utc(2026, 3, 29, 4)};

// Worked counts: 23 h × 4 = 92, 25 h × 4 = 100, 25 h hourly = 25. MissingAtThePeriodsEnds: two
// 4-value gaps at both ends give 92 − 8 = 84. GapAcrossTwoDays: the gap 04:00–05:45 UTC is split
// at the 05:00 day start, 4 on each side. NoPeriod: 12:00 01.11 to the 05:00 day start is 17 h =
// 68 values; 05:00 to 12:00 inclusive is 28 + 1 = 29. PeriodCutsTheDays: the days shrink to 68 and
// 28 expected, flagged cut. Without values the period's day is still listed; an interval of 0
// yields no days at all.
INSTANTIATE_TEST_SUITE_P(
    Table, GasDayCounts,
    ::testing::Values(
        CountCase{"Full23h_92QuarterHours", Utc(2026, 3, 28, 5), Utc(2026, 3, 29, 3, 45), 900, {}, kDay28,
                  {{{2026, 3, 28}, 92, 92}}},
        CountCase{"Full25h_100QuarterHours", Utc(2026, 10, 24, 4), Utc(2026, 10, 25, 4, 45), 900, {},
                  Period{Utc(2026, 10, 24, 4), Utc(2026, 10, 25, 5)}, {{{2026, 10, 24}, 100, 100}}},
        CountCase{"Full24h_96QuarterHours", Utc(2026, 11, 1, 5), Utc(2026, 11, 2, 4, 45), 900, {},
                  Period{Utc(2026, 11, 1, 5), Utc(2026, 11, 2, 5)}, {{{2026, 11, 1}, 96, 96}}},
        CountCase{"Hourly25h", Utc(2026, 10, 24, 4), Utc(2026, 10, 25, 4), 3600, {},
                  Period{Utc(2026, 10, 24, 4), Utc(2026, 10, 25, 5)}, {{{2026, 10, 24}, 25, 25}}},
        CountCase{"GapInside23h", Utc(2026, 3, 28, 5), Utc(2026, 3, 29, 3, 45), 900,
                  {Gap(Utc(2026, 3, 28, 10), Utc(2026, 3, 28, 11, 45), 8)}, kDay28, {{{2026, 3, 28}, 92, 84}}},
        CountCase{"MissingAtThePeriodsEnds", Utc(2026, 3, 28, 6), Utc(2026, 3, 29, 2, 45), 900,
                  {Gap(Utc(2026, 3, 28, 5), Utc(2026, 3, 28, 5, 45), 4), Gap(Utc(2026, 3, 29, 3), Utc(2026, 3, 29, 3, 45), 4)},
                  kDay28, {{{2026, 3, 28}, 92, 84}}},
        CountCase{"GapAcrossTwoDays", Utc(2026, 11, 1, 5), Utc(2026, 11, 3, 4, 45), 900,
                  {Gap(Utc(2026, 11, 2, 4), Utc(2026, 11, 2, 5, 45), 8)},
                  Period{Utc(2026, 11, 1, 5), Utc(2026, 11, 3, 5)}, {{{2026, 11, 1}, 96, 92}, {{2026, 11, 2}, 96, 92}}},
        CountCase{"SingleMissingValue", Utc(2026, 11, 1, 5), Utc(2026, 11, 2, 4, 45), 900,
                  {Gap(Utc(2026, 11, 1, 9), Utc(2026, 11, 1, 9), 1)}, Period{Utc(2026, 11, 1, 5), Utc(2026, 11, 2, 5)},
                  {{{2026, 11, 1}, 96, 95}}},
        // Without a period the first and last gas day are judged whole: what lies before the first value is missing.
        CountCase{"NoPeriod", Utc(2026, 11, 1, 12), Utc(2026, 11, 2, 12), 900, {}, std::nullopt,
                  {{{2026, 11, 1}, 96, 68}, {{2026, 11, 2}, 96, 29}}},
        CountCase{"PeriodCutsTheDays", Utc(2026, 11, 1, 12), Utc(2026, 11, 2, 11, 45), 900, {},
                  Period{Utc(2026, 11, 1, 12), Utc(2026, 11, 2, 12)},
                  {{{2026, 11, 1}, 68, 68, true}, {{2026, 11, 2}, 28, 28, true}}},
        CountCase{"NoValueInThePeriod", std::nullopt, std::nullopt, 900, {},
                  Period{Utc(2026, 11, 1, 5), Utc(2026, 11, 2, 5)}, {{{2026, 11, 1}, 96, 0}}},
        CountCase{"IntervalUnknown", Utc(2026, 11, 1, 5), Utc(2026, 11, 1, 5), 0, {}, std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The initializers give day, UTC start and end, the cut flag, then the expected and present
// counts. Only the 23 h and 25 h days name their length; a cut day shows its span in legal time
// instead, so 12:00 UTC becomes 13:00 MEZ. One missing value reads "Wert fehlt", more read "Werte
// fehlen".
TEST(GasDayCompleteness, LinesNameTheShortAndLongDays) {
  GasDayCount day23{{2026, 3, 28}, Utc(2026, 3, 28, 5), Utc(2026, 3, 29, 4), false, 92, 92};
  EXPECT_EQ(GasDayLine(day23), "Gastag 28.03.2026 (23 h): vollständig, 92 Werte");
  GasDayCount day25{{2026, 10, 24}, Utc(2026, 10, 24, 4), Utc(2026, 10, 25, 5), false, 100, 99};
  EXPECT_EQ(GasDayLine(day25), "Gastag 24.10.2026 (25 h): 1 Wert fehlt, 99 von 100");
  GasDayCount cut{{2026, 11, 1}, Utc(2026, 11, 1, 12), Utc(2026, 11, 2, 5), true, 68, 0};
  EXPECT_EQ(GasDayLine(cut), "Gastag 01.11.2026 (davon 01.11.2026 13:00 MEZ – 02.11.2026 06:00 MEZ): 68 Werte fehlen, "
                             "0 von 68");
}

// A gas month with a clock change and gaps, through the real check and completeness:
// October 2026, one telegram per gas day of 15-minute counter readings; the
// 25-hour gas day 24.10 lacks 8 values, the last gas day its last 4.
TEST(GasDayCompleteness, MonthWithAGap) {
  std::string error;
  const std::optional<Period> month = ParsePeriod("gasmonat:2026-10", error);
  ASSERT_TRUE(month) << error;
  Completeness completeness(month);
  double counter = 5000;
  int file = 0;
  // NextDay carries the date forward, so the loop ends on the first gas day of November after 31
  // gas days.
  for (GasDayDate day{2026, 10, 1}; day.month == 10; day = NextDay(day)) {
    std::vector<gasdaytest::Rec> records;
    const std::int64_t end = GasDayStart(NextDay(day));
    int slot = 0;
    // slot counts the quarter hours from the gas day's start: 96 in an ordinary day, 100 in the
    // 25-hour day 24.10.
    for (std::int64_t t = GasDayStart(day); t < end; t += 900, ++slot) {
      // The counter rises even for a skipped slot, so the readings after a gap jump as a real
      // counter would.
      counter += 1.5;
      // Slots 40 to 47 are the 8 values missing on 24.10.
      const bool gap24 = day.day == 24 && slot >= 40 && slot < 48;
      // The last four quarter hours before 06:00 on 01.11 are missing on 31.10.
      const bool tail31 = day.day == 31 && t >= end - 4 * 900;
      if (gap24 || tail31) continue;
      char content[32];
      std::snprintf(content, sizeof content, "%.1f m\xB3", counter);
      records.push_back({"caaad", content, t});
    }
    // One telegram file per gas day, each numbered from 1.
    completeness.Add(gasdaytest::Checked("tag" + std::to_string(++file) + ".DSfG", records));
  }
  const CompletenessResult result = completeness.Result();
  // All readings belong to one DEL, so completeness yields a single series.
  ASSERT_EQ(result.series.size(), 1u);
  const std::vector<GasDayCount> days = GasDaysOf(result.series[0], result.period);
  ASSERT_EQ(days.size(), 31u);
  std::size_t expected = 0, values = 0;
  for (const GasDayCount& day : days) {
    expected += day.expected;
    values += day.values;
    // Only 24.10 and 31.10 lack values: 8 and 4.
    const std::size_t missing = day.day.day == 24 ? 8 : day.day.day == 31 ? 4 : 0;
    EXPECT_EQ(day.Missing(), missing) << GasDayText(day.day);
  }
  // October 2026 has 30 gas days of 96 quarter hours and the one 25-hour day of 100; the 23-hour
  // day falls in March.
  EXPECT_EQ(expected, 30u * 96 + 100);
  // 8 + 4 = 12 values are missing over the month.
  EXPECT_EQ(values, expected - 12);
  // Complete days in a row are joined into one finding, so four findings cover the 31 days.
  EXPECT_EQ(GasDayFindings(days), (std::vector<std::string>{"Gastage 01.10.2026 – 23.10.2026 vollständig",
                                                            "Gastag 24.10.2026: 8 Werte fehlen",
                                                            "Gastage 25.10.2026 – 30.10.2026 vollständig",
                                                            "Gastag 31.10.2026: 4 Werte fehlen"}));
  const std::vector<std::string> lines = GasDayLines(result);
  // A heading, one station line, then one line per gas day: 2 + 31 = 33. Day d then sits at index
  // d + 1, so 24.10 is lines[25] and 31.10 is lines[32].
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[0], "Gastage (06:00 bis 06:00 gesetzliche Zeit):");
  EXPECT_EQ(lines[1], "Station „K1“, Adresse B, DEL „caaad“:");
  EXPECT_EQ(lines[2], "  Gastag 01.10.2026: vollständig, 96 Werte");
  EXPECT_EQ(lines[25], "  Gastag 24.10.2026 (25 h): 8 Werte fehlen, 92 von 100");
  EXPECT_EQ(lines[32], "  Gastag 31.10.2026: 4 Werte fehlen, 92 von 96");
  // The report's findings carry the gas days, one per row: the days with
  // values missing among the problems, the complete runs after them.
  const ReportSection section = CompletenessSection(result);
  std::vector<std::string> findings;
  // The finding text is the last cell of each row.
  for (const std::vector<std::string>& row : section.rows) findings.push_back(row.back());
  // Yields the finding's index, or findings.size() when it is absent, so the two ASSERT_LT below
  // check that each text is present.
  const auto at = [&](const std::string& text) {
    return std::find(findings.begin(), findings.end(), text) - findings.begin();
  };
  ASSERT_LT(at("Gastag 24.10.2026: 8 Werte fehlen"), static_cast<long>(findings.size()));
  ASSERT_LT(at("Gastage 01.10.2026 – 23.10.2026 vollständig"), static_cast<long>(findings.size()));
  // Days with missing values come among the problems, before the complete runs.
  EXPECT_LT(at("Gastag 31.10.2026: 4 Werte fehlen"), at("Gastage 01.10.2026 – 23.10.2026 vollständig"));
}

}  // namespace
}  // namespace ravelin

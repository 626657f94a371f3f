// SPDX-License-Identifier: Apache-2.0
// UTC tick marks from a ladder of round steps.
#include "chart/TimeAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "telegram/UtcCalendar.h"

namespace ravelin {

namespace {

constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 86400, kWeek = 7 * kDay;
// Four days after the epoch; week ticks are offset by this so that they fall on Mondays.
constexpr std::int64_t kMonday = 4 * kDay;     // 1970-01-05, the first Monday
constexpr double kFirstTime = -62135596800.0;  // 0001-01-01 00:00:00
constexpr double kLastTime = 253402300799.0;   // 9999-12-31 23:59:59

enum class Unit { kSeconds, kMonths, kYears };

struct Step {
  Unit unit;
  std::int64_t size;  // seconds, months or years
};

// Ordered from the finest step to the coarsest: TimeTicks takes the first step whose ticks fit, so
// this order makes it the smallest step that does.
const Step kLadder[] = {
    {Unit::kSeconds, 1},
    {Unit::kSeconds, 2},
    {Unit::kSeconds, 5},
    {Unit::kSeconds, 10},
    {Unit::kSeconds, 15},
    {Unit::kSeconds, 30},
    {Unit::kSeconds, kMinute},
    {Unit::kSeconds, 2 * kMinute},
    {Unit::kSeconds, 5 * kMinute},
    {Unit::kSeconds, 10 * kMinute},
    {Unit::kSeconds, 15 * kMinute},
    {Unit::kSeconds, 30 * kMinute},
    {Unit::kSeconds, kHour},
    {Unit::kSeconds, 2 * kHour},
    {Unit::kSeconds, 3 * kHour},
    {Unit::kSeconds, 6 * kHour},
    {Unit::kSeconds, 12 * kHour},
    {Unit::kSeconds, kDay},
    {Unit::kSeconds, 2 * kDay},
    {Unit::kSeconds, kWeek},
    {Unit::kMonths, 1},
    {Unit::kMonths, 2},
    {Unit::kMonths, 3},
    {Unit::kMonths, 6},
    {Unit::kYears, 1},
    {Unit::kYears, 2},
    {Unit::kYears, 5},
    {Unit::kYears, 10},
    {Unit::kYears, 20},
    {Unit::kYears, 50},
    {Unit::kYears, 100},
    {Unit::kYears, 200},
    {Unit::kYears, 500},
    {Unit::kYears, 1000},
    {Unit::kYears, 2000},
    {Unit::kYears, 5000},
};

// Rounds towards negative infinity, unlike C++ division: FloorDiv(-1, 86400) is -1, so one second
// before the epoch lies on the day before it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

double StartOfMonth(std::int64_t year, int month) { return static_cast<double>(DaysFromCivil(year, month, 1) * kDay); }

// The times of the ticks of `step` in [from, to]; stops after `limit` + 1.
std::vector<double> TickTimes(const Step& step, double from, double to, std::size_t limit) {
  std::vector<double> times;
  if (step.unit == Unit::kSeconds) {
    // Weeks count from a Monday; every shorter step divides a day, so it starts at midnight.
    const std::int64_t origin = step.size == kWeek ? kMonday : 0;
    // First multiple of the step at or after `from`. Example: from 100 and a one-minute step give
    // ceil(1.67) = 2, so the first tick is at 120.
    const auto first = static_cast<std::int64_t>(std::ceil((from - static_cast<double>(origin)) / step.size));
    // Stops at limit + 1 ticks, enough for the caller to reject the step without listing them all.
    for (std::int64_t k = first; times.size() <= limit; ++k) {
      const double at = static_cast<double>(origin + k * step.size);
      if (at > to) break;
      times.push_back(at);
    }
    return times;
  }
  // Month and year candidates start at or before the day of `from`; those before `from` are
  // skipped below.
  const CivilDate start = CivilFromDays(FloorDiv(static_cast<std::int64_t>(std::floor(from)), kDay));
  if (step.unit == Unit::kMonths) {
    // Months counted from January of year 0, so that steps fall on the same months every year.
    std::int64_t index = FloorDiv(start.year * 12 + (start.month - 1), step.size) * step.size;
    for (; times.size() <= limit; index += step.size) {
      // Splits the month index back into a year and a month 1 to 12, with floor division so that
      // negative indices work too.
      const double at = StartOfMonth(FloorDiv(index, 12), static_cast<int>(index - FloorDiv(index, 12) * 12) + 1);
      if (at > to) break;
      if (at >= from) times.push_back(at);
    }
    return times;
  }
  // The year is rounded down to a multiple of the step, so 2-year ticks fall on even years.
  for (std::int64_t year = FloorDiv(start.year, step.size) * step.size; times.size() <= limit; year += step.size) {
    const double at = StartOfMonth(year, 1);
    if (at > to) break;
    if (at >= from) times.push_back(at);
  }
  return times;
}

// Format strings use up to three longs; the unused trailing arguments are ignored by snprintf.
std::string Format(const char* format, long a, long b, long c = 0) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

std::string DateText(const CivilDate& date) {
  return Format("%02ld.%02ld.%04ld", date.day, date.month, static_cast<long>(date.year));
}

std::string Label(const Step& step, double at, bool withDate) {
  const auto seconds = static_cast<std::int64_t>(at);
  // Floor division keeps ofDay in [0, 86400) for times before the epoch.
  const std::int64_t days = FloorDiv(seconds, kDay), ofDay = seconds - days * kDay;
  const CivilDate date = CivilFromDays(days);
  if (step.unit == Unit::kYears) return Format("%04ld", static_cast<long>(date.year), 0);
  if (step.unit == Unit::kMonths) return Format("%02ld.%04ld", date.month, static_cast<long>(date.year));
  if (step.size >= kDay) return DateText(date);
  std::string text = step.size >= kMinute
                         ? Format("%02ld:%02ld", ofDay / kHour, ofDay / kMinute % 60)
                         : Format("%02ld:%02ld:%02ld", ofDay / kHour, ofDay / kMinute % 60, ofDay % 60);
  if (withDate) text += "\n" + DateText(date);
  return text;
}

}  // namespace

std::vector<TimeTick> TimeTicks(double from, double to, int maxTicks) {
  std::vector<TimeTick> ticks;
  // The negated comparison also rejects NaN bounds.
  if (!(from <= to) || from < kFirstTime || to > kLastTime) return ticks;
  const auto limit = static_cast<std::size_t>(std::max(maxTicks, 2));
  for (const Step& step : kLadder) {
    const std::vector<double> times = TickTimes(step, from, to, limit);
    // Too many ticks: the next, wider step of the ladder is tried.
    if (times.size() > limit) continue;
    std::int64_t previousDay = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
      const std::int64_t day = FloorDiv(static_cast<std::int64_t>(times[i]), kDay);
      // The first tick always carries the date; later ticks carry it only when the UTC day
      // changes.
      ticks.push_back({times[i], Label(step, times[i], i == 0 || day != previousDay)});
      previousDay = day;
    }
    return ticks;
  }
  // No step of the ladder kept to the limit.
  return ticks;
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// Day numbers and calendar dates, counted in eras of 400 years that begin on
// 1 March, so that the leap day is the last day of each counting year.
#include "telegram/UtcCalendar.h"

#include <cstdio>

namespace ravelin {

namespace {
constexpr std::int64_t kDaysPerEra = 146097;          // 400 years
constexpr std::int64_t kDaysFrom0000To1970 = 719468;  // from 0000-03-01 to 1970-01-01
}  // namespace

std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;                                          // 0..399
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // 0..365, from 1 March
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * kDaysPerEra + dayOfEra - kDaysFrom0000To1970;
}

CivilDate CivilFromDays(std::int64_t days) {
  days += kDaysFrom0000To1970;
  const std::int64_t era = (days >= 0 ? days : days - (kDaysPerEra - 1)) / kDaysPerEra;
  const std::int64_t dayOfEra = days - era * kDaysPerEra;  // 0..146096
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // 0..399
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);             // 0..365
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;                                             // 0..11
  CivilDate date;
  date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

bool IsLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(std::int64_t year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::string UtcIsoText(std::int64_t seconds) {
  // Floor division, so that a time before 1970 falls on the day it belongs to.
  std::int64_t days = seconds / 86400;
  std::int64_t inDay = seconds % 86400;
  if (inDay < 0) {
    inDay += 86400;
    --days;
  }
  const CivilDate date = CivilFromDays(days);
  if (date.year < 0 || date.year > 9999) {
    char text[48];
    std::snprintf(text, sizeof text, "%lld-%02d-%02dT%02d:%02d:%02dZ", static_cast<long long>(date.year), date.month,
                  date.day, static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                  static_cast<int>(inDay % 60));
    return text;
  }
  // Written digit by digit: a values export writes one per record.
  std::string text = "0000-00-00T00:00:00Z";
  const auto put = [&](std::size_t at, long long value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  };
  put(0, date.year, 4);
  put(5, date.month, 2);
  put(8, date.day, 2);
  put(11, inDay / 3600, 2);
  put(14, inDay / 60 % 60, 2);
  put(17, inDay % 60, 2);
  return text;
}

}  // namespace ravelin

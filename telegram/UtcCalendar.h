// SPDX-License-Identifier: Apache-2.0
// The proleptic Gregorian calendar as plain arithmetic on day numbers counted
// from 1970-01-01, for UTC times: no time zone, no C library calls.
#pragma once

#include <cstdint>
#include <string>

namespace ravelin {

struct CivilDate {
  std::int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

// Days from 1970-01-01 to the given date (negative before it); the date is not checked.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);

// The date `days` days after 1970-01-01 (before it when negative).
CivilDate CivilFromDays(std::int64_t days);

bool IsLeapYear(std::int64_t year);
// 28..31; `month` 1..12.
int DaysInMonth(std::int64_t year, int month);

// Seconds since 1970-01-01 00:00:00 UTC as ISO 8601 in UTC: "2008-04-03T06:15:00Z".
std::string UtcIsoText(std::int64_t seconds);

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// Completeness per gas day, derived from a check's completeness: for each
// station and DEL with a known interval, each gas day (06:00 to 06:00 German
// legal time) with the values its interval asks for, the values present and
// the values missing. Counted on the series' own grid (from its first value,
// in steps of its interval), so a day of 23 hours asks for 92 quarter hours
// and one of 25 hours for 100. No Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/Completeness.h"
#include "record/GasDay.h"

namespace ravelin {

struct GasDayCount {
  GasDayDate day;
  std::int64_t start = 0, end = 0;  // the part of the gas day reckoned: all of it, or what the period holds of it
  bool cut = false;                  // the period holds only part of the day
  std::size_t expected = 0;          // grid stamps in [start, end)
  std::size_t values = 0;            // of them with a value of an intact telegram
  std::size_t Missing() const { return expected - values; }
};

// The gas days of one series: with a period every gas day it touches,
// without one those from the first to the last value. None when the interval
// cannot be told or the series has no value and there is no period.
// Raises MessageError(kZoneDataMissing) without the zone data.
std::vector<GasDayCount> GasDaysOf(const SeriesCompleteness& series, const std::optional<Period>& period);

// Whether the gas days of `result` are judged: with a period made of whole
// gas days (gastag:, gasmonat: or the same bounds in UTC). Other periods, and
// none, in general hold only part of their first and last gas day.
bool JudgesGasDays(const CompletenessResult& result);

// "vollständig", "1 Wert fehlt", "3 Werte fehlen".
std::string GasDayFinding(const GasDayCount& count);
// "Gastag 28.03.2026 (23 h): vollständig, 92 Werte"; "Gastag 29.03.2026: 3 Werte
// fehlen, 93 von 96"; a day the period cuts names its reckoned part.
std::string GasDayLine(const GasDayCount& count);
// The report's short form: runs of complete days as one line
// ("Gastage 01.11.2026 – 14.11.2026 vollständig"), each other day on its own
// ("Gastag 15.11.2026: 12 Werte fehlen").
std::vector<std::string> GasDayFindings(const std::vector<GasDayCount>& days);
// The text output's section: a heading, then per series its name and one
// indented line per gas day; "Intervall nicht bestimmbar" where there is none.
std::vector<std::string> GasDayLines(const CompletenessResult& result);

}  // namespace ravelin

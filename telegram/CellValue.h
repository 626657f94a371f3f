// SPDX-License-Identifier: Apache-2.0
// Reading a cell of the user-data table as data, for the chart and whatever
// else counts or exports values:
// an "Inhalt" cell as a number with an optional unit, a "Datum / Zeit" cell
// as seconds since 1970 (UTC). Plain arithmetic: no locale, no time zone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravelin {

struct NumberWithUnit {
  double value = 0;
  std::string unit;    // UTF-8, empty when the text has none
  std::string digits;  // the number as written: a "-" kept, a "+" dropped, the decimal sign as "."
};

// Reads `text` (UTF-8, as the table shows it) as an optional sign ("+" or
// "-"), digits, at most one decimal sign ("." or ",") and digits, with at
// least one digit in all; optionally followed by one or more blanks (space,
// tab, no-break space) and a unit. The unit is one word without blanks that
// does not begin with a digit, a sign or a decimal sign, so "1 234" (a
// thousands separator) and "1e5" (an exponent) are not numbers. Blanks around
// the whole text are ignored. Returns none for any other text and for a
// number too large for a double.
std::optional<NumberWithUnit> ParseNumberWithUnit(std::string_view text);

// Reads a stamp written as "%02d.%02d.%4d, %02d:%02d:%02d" (day, month, year,
// hour, minute, second; UTC) back into seconds since 1970-01-01 00:00:00 UTC.
// Returns none for "ungültig" and for any text that is not such a stamp of a
// real calendar date (proleptic Gregorian, years 1970 to 9999).
std::optional<std::int64_t> ParseStampText(std::string_view text);

}  // namespace ravelin

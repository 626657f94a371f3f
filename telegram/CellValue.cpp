// SPDX-License-Identifier: Apache-2.0
// Number, unit and stamp reading for the chart.
#include "telegram/CellValue.h"

#include <charconv>
#include <cmath>

#include "telegram/UtcCalendar.h"

namespace ravelin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the blank at `at` (space, tab, or the no-break space U+00A0
// in UTF-8), or 0 when there is none.
std::size_t BlankLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text[at] == ' ' || text[at] == '\t') return 1;
  if (text.substr(at, 2) == "\xC2\xA0") return 2;
  return 0;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (std::size_t n = BlankLength(text, begin)) begin += n;
  text.remove_prefix(begin);
  while (!text.empty()) {
    if (text.back() == ' ' || text.back() == '\t') {
      text.remove_suffix(1);
    } else if (text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xA0") {
      text.remove_suffix(2);
    } else {
      break;
    }
  }
  return text;
}

bool HasBlank(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (BlankLength(text, i) > 0) return true;
  return false;
}

// Two digits at `at` as a number, or -1.
int TwoDigits(std::string_view text, std::size_t at) {
  if (!IsDigit(text[at]) || !IsDigit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

std::optional<NumberWithUnit> ParseNumberWithUnit(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t at = 0;
  // The number is copied in the form from_chars reads: no "+", "." as decimal sign.
  std::string number;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    if (text[at] == '-') number += '-';
    ++at;
  }
  std::size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) {
    number += text[at++];
    ++digits;
  }
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    number += '.';
    ++at;
    while (at < text.size() && IsDigit(text[at])) {
      number += text[at++];
      ++digits;
    }
  }
  if (digits == 0) return std::nullopt;

  NumberWithUnit result;
  if (at < text.size()) {
    // Behind the number only blanks and then one word may follow.
    std::size_t blanks = 0;
    while (std::size_t n = BlankLength(text, at)) {
      at += n;
      ++blanks;
    }
    if (blanks == 0) return std::nullopt;
    const std::string_view unit = text.substr(at);
    const char first = unit.front();  // not empty: the text was trimmed
    if (IsDigit(first) || first == '+' || first == '-' || first == '.' || first == ',' || HasBlank(unit))
      return std::nullopt;
    result.unit = std::string(unit);
  }

  result.digits = number;
  // "12." and ".5" are complete numbers for a reader; from_chars wants a digit on each side.
  if (number.back() == '.') number += '0';
  const std::size_t point = number.find('.');
  if (point != std::string::npos && (point == 0 || number[point - 1] == '-')) number.insert(point, "0");
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result.value);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(result.value)) return std::nullopt;
  return result;
}

std::optional<std::int64_t> ParseStampText(std::string_view text) {
  // dd.mm.yyyy, hh:mm:ss
  if (text.size() != 20 || text[2] != '.' || text[5] != '.' || text[10] != ',' || text[11] != ' ' || text[14] != ':' ||
      text[17] != ':')
    return std::nullopt;
  const int day = TwoDigits(text, 0), month = TwoDigits(text, 3), century = TwoDigits(text, 6),
            yearInCentury = TwoDigits(text, 8), hour = TwoDigits(text, 12), minute = TwoDigits(text, 15),
            second = TwoDigits(text, 18);
  if (day < 0 || month < 0 || century < 0 || yearInCentury < 0 || hour < 0 || minute < 0 || second < 0)
    return std::nullopt;
  const int year = century * 100 + yearInCentury;
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 59)
    return std::nullopt;
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

}  // namespace ravelin

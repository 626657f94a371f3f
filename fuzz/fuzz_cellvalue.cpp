// SPDX-License-Identifier: Apache-2.0
// The reading of a cell as data on arbitrary text: a number with its unit and
// a stamp as UTC seconds. Besides the sanitizers, a number is finite and its
// unit one word that cannot be taken for part of the number; a stamp that is
// read gives back exactly its text when written out again.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "telegram/CellValue.h"
#include "telegram/UtcCalendar.h"

using namespace ravelin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // An exact-size copy, so that a read past the text's end is seen.
  const auto copy = fuzz::WithNul(data, size);
  const std::string_view text(copy.get(), size);

  if (const auto number = ParseNumberWithUnit(text)) {
    fuzz::Require(std::isfinite(number->value), "a number that is not finite");
    fuzz::Require(number->unit.size() < size, "a unit as long as the whole text");
    if (!number->unit.empty()) {
      const char first = number->unit.front();
      fuzz::Require(std::string("+-.,0123456789").find(first) == std::string::npos,
                    "a unit starting with a digit, a sign or a decimal sign");
      fuzz::Require(number->unit.find_first_of(" \t") == std::string::npos, "a unit holding a blank");
    }
  }

  if (const auto seconds = ParseStampText(text)) {
    fuzz::Require(*seconds >= 0, "a stamp before 1970");
    const std::int64_t days = *seconds / 86400, rest = *seconds % 86400;
    const CivilDate date = CivilFromDays(days);
    char back[64];
    std::snprintf(back, sizeof back, "%02d.%02d.%04lld, %02d:%02d:%02d", date.day, date.month,
                  static_cast<long long>(date.year), static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    fuzz::Require(text == back, "a stamp that does not give back its text");
  }
  return 0;
}

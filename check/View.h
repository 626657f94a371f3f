// SPDX-License-Identifier: Apache-2.0
// The telegram view as display text: what the window's fields and the
// command line's "show" print for a telegram.
#pragma once

#include <cstdint>
#include <string>

#include "telegram/Telegram.h"

namespace ravelin {

// Plain UTF-8 texts, not escaped for any output; each front end escapes for its own.
struct TelegramView {
  std::string receiver;        // address letter, see DisplayAddress
  std::string sender;          // address letter, see DisplayAddress
  std::string identification;  // empty when the header has no identification field
  std::string keyVersion;      // decimal
  std::string date;            // "2.4.2008": day, month and year without leading zeros
  std::string time;            // "14:30:5": hour, minute and second without leading zeros
  std::string r, s;            // the signature parts as they stand in the telegram
};

// A bus address letter as the view shows it: "[", backslash and "]" become
// "Ä", "Ö" and "Ü" (the DSfG's 7-bit national letters); a byte of 0 (no
// sender field) shows nothing; any other byte is decoded from Windows-1252.
std::string DisplayAddress(char letter);

TelegramView MakeView(const TelegrammInfo& info);

// The signing date and time as one text, "02.04.2008 14:30:05": day, month,
// hour, minute and second with two digits, the year with four. Values the
// telegram gave outside those widths (the reader does not test its digits)
// stand as they are, a minus sign included.
std::string SignedAtText(const TelegrammInfo& info);

// A number that orders signing times as time, not as text: later is larger
// for every date whose parts lie in their ranges.
int64_t SignedAtOrder(const TelegrammInfo& info);

}  // namespace ravelin

// The telegram view as display text: what the window's fields and the
// command line's "show" print for a telegram.
#pragma once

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

}  // namespace ravelin

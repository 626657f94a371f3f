// SPDX-License-Identifier: Apache-2.0
#include "check/View.h"

#include "core/Text.h"

namespace ravelin {

std::string DisplayAddress(char letter) {
  switch (letter) {
    case 0:
      return "";
    case '[':
      return "Ä";
    case '\\':
      return "Ö";
    case ']':
      return "Ü";
    default:
      // A byte not mapped above is taken as a one-byte Windows-1252 text, so a byte above 0x7F
      // comes back as its UTF-8 character of two or three bytes.
      return Cp1252ToUtf8(std::string(1, letter));
  }
}

TelegramView MakeView(const TelegrammInfo& info) {
  TelegramView view;
  view.receiver = DisplayAddress(info.Empfaenger);
  view.sender = DisplayAddress(info.Absender);
  // An absent identification field gives the same empty text as an empty one.
  view.identification = Cp1252ToUtf8(info.AbsenderKennung.value_or(std::string()));
  view.keyVersion = std::to_string(info.Sign_Version);
  // Day, month and year are plain decimal with no padding, so 2, 4 and 2008 give "2.4.2008".
  view.date =
      std::to_string(info.Sign_Tag) + "." + std::to_string(info.Sign_Monat) + "." + std::to_string(info.Sign_Jahr);
  view.time = std::to_string(info.Sign_Stunde) + ":" + std::to_string(info.Sign_Minute) + ":" +
              std::to_string(info.Sign_Sekunde);
  view.r = Cp1252ToUtf8(info.Sign_Teil1);
  view.s = Cp1252ToUtf8(info.Sign_Teil2);
  return view;
}

namespace {

// Left-pads a value of zero or more with zeros up to `width`; a negative value or one already that
// wide is returned as it is: 5 at width 2 gives "05", -5 gives "-5", 2008 at width 2 gives "2008".
std::string Padded(int32_t value, int width) {
  std::string digits = std::to_string(value);
  if (value >= 0 && static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

}  // namespace

std::string SignedAtText(const TelegrammInfo& info) {
  return Padded(info.Sign_Tag, 2) + "." + Padded(info.Sign_Monat, 2) + "." + Padded(info.Sign_Jahr, 4) + " " +
         Padded(info.Sign_Stunde, 2) + ":" + Padded(info.Sign_Minute, 2) + ":" + Padded(info.Sign_Sekunde, 2);
}

int64_t SignedAtOrder(const TelegrammInfo& info) {
  int64_t order = info.Sign_Jahr;
  // Each part after the year takes two decimal places, so 2.4.2008 14:30:05 gives 20080402143005;
  // a part above 99 or below 0 carries into the part before it, which is why the order only holds
  // for parts in their ranges.
  for (const int32_t part : {info.Sign_Monat, info.Sign_Tag, info.Sign_Stunde, info.Sign_Minute, info.Sign_Sekunde})
    order = order * 100 + part;
  return order;
}

}  // namespace ravelin

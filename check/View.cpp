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
      return Cp1252ToUtf8(std::string(1, letter));
  }
}

TelegramView MakeView(const TelegrammInfo& info) {
  TelegramView view;
  view.receiver = DisplayAddress(info.Empfaenger);
  view.sender = DisplayAddress(info.Absender);
  view.identification = Cp1252ToUtf8(info.AbsenderKennung.value_or(std::string()));
  view.keyVersion = std::to_string(info.Sign_Version);
  view.date =
      std::to_string(info.Sign_Tag) + "." + std::to_string(info.Sign_Monat) + "." + std::to_string(info.Sign_Jahr);
  view.time = std::to_string(info.Sign_Stunde) + ":" + std::to_string(info.Sign_Minute) + ":" +
              std::to_string(info.Sign_Sekunde);
  view.r = Cp1252ToUtf8(info.Sign_Teil1);
  view.s = Cp1252ToUtf8(info.Sign_Teil2);
  return view;
}

}  // namespace ravelin

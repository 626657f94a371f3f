// The key file: lines "EADR;Absenderkennung;Key_x;Key_y;" and the selection of
// the telegram sender's key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ravelin {

constexpr int kMaxSchluessel = 40;

struct SchluesselEintrag {
  int32_t EADR = 0;   // the line's bus address byte, widened from a signed 8-bit value
  std::string Key_x;  // 48 characters as written in the file
  std::string Key_y;  // 48 characters as written in the file
};

// Reads the key file text (`text` ends with a NUL) into `table` (at most 40
// valid lines, file order). Raises MessageError "Schlüsseldatei enthält keine
// gültigen Schlüssel" when no line is valid, and "Unbekannter Fehler bei der
// Analyse der Schlüssel-Datei" for any other failure.
void AnalyseSchluesselDatei(const char* text, std::vector<SchluesselEintrag>& table);

// The first entry whose EADR equals `absender` byte for byte. Raises
// MessageError "Analyse der Schlüssel: Keine passenden Schlüssel gefunden"
// when none matches, "Analyse der Schlüssel: Unbekannter Fehler aufgetreten"
// for any other failure.
const SchluesselEintrag& AnalyseSchluessel(const std::vector<SchluesselEintrag>& table, char absender);

}  // namespace ravelin

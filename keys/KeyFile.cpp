// The key file reader and the selection of the sender's key.
#include "keys/KeyFile.h"

#include <cstring>

#include "core/MessageError.h"
#include "telegram/UserDataTable.h"

namespace ravelin {

namespace {

const char* const kKeineGueltigen = "Schlüsseldatei enthält keine gültigen Schlüssel";
const char* const kDateiUnbekannt = "Unbekannter Fehler bei der Analyse der Schlüssel-Datei";
const char* const kKeinPassender = "Analyse der Schlüssel: Keine passenden Schlüssel gefunden";
const char* const kAuswahlUnbekannt = "Analyse der Schlüssel: Unbekannter Fehler aufgetreten";

constexpr std::size_t kMaxLineLength = 255;  // bytes in front of the LF
constexpr std::size_t kKeyTextLength = 48;

// Position of the first `c` in line[from, length), or -1.
std::ptrdiff_t FindInLine(const char* line, std::size_t length, std::size_t from, char c) {
  for (std::size_t i = from; i < length; ++i) {
    if (line[i] == c) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// The field from `start` to the line's end, cut at its ";".
std::optional<std::string> FieldFrom(const char* line, std::size_t length, std::size_t start) {
  return ExtractField(line + start, static_cast<int>(length - start), ';', '\0');
}

// Fills `entry` from one line; false when the line is not a valid key line.
// Every search stays inside the line.
bool ReadKeyLine(const char* line, std::size_t length, SchluesselEintrag& entry) {
  if (length > kMaxLineLength) return false;

  const std::optional<std::string> eadr = FieldFrom(line, length, 0);
  if (!eadr || eadr->size() != 1) return false;

  const std::ptrdiff_t firstSemicolon = FindInLine(line, length, 0, ';');
  if (firstSemicolon < 0) return false;
  const std::ptrdiff_t secondSemicolon = FindInLine(line, length, static_cast<std::size_t>(firstSemicolon) + 1, ';');
  if (secondSemicolon < 0) return false;
  const std::size_t xStart = static_cast<std::size_t>(secondSemicolon) + 1;
  std::optional<std::string> keyX = FieldFrom(line, length, xStart);
  if (!keyX || keyX->size() != kKeyTextLength) return false;

  const std::ptrdiff_t xEnd = FindInLine(line, length, xStart, ';');
  if (xEnd < 0) return false;
  std::optional<std::string> keyY = FieldFrom(line, length, static_cast<std::size_t>(xEnd) + 1);
  if (!keyY || keyY->size() != kKeyTextLength) return false;

  entry.EADR = static_cast<int32_t>(static_cast<signed char>((*eadr)[0]));
  entry.Key_x = std::move(*keyX);
  entry.Key_y = std::move(*keyY);
  return true;
}

void ReadKeyLines(const char* text, std::vector<SchluesselEintrag>& table) {
  if (text == nullptr) throw MessageError(kKeineGueltigen);
  std::vector<SchluesselEintrag> read;
  const char* pos = text;
  while (read.size() < static_cast<std::size_t>(kMaxSchluessel)) {
    // The search for the LF stops at the first NUL; text behind the last LF is never read.
    const char* lf = pos;
    while (*lf != '\0' && *lf != '\n') ++lf;
    if (*lf == '\0') break;
    SchluesselEintrag entry;
    if (ReadKeyLine(pos, static_cast<std::size_t>(lf - pos), entry)) read.push_back(std::move(entry));
    pos = lf + 1;
  }
  if (read.empty()) throw MessageError(kKeineGueltigen);
  table.swap(read);
}

}  // namespace

void AnalyseSchluesselDatei(const char* text, std::vector<SchluesselEintrag>& table) {
  try {
    table.clear();
    ReadKeyLines(text, table);
  } catch (const MessageError&) {
    throw;
  } catch (...) {
    throw MessageError(kDateiUnbekannt);
  }
}

const SchluesselEintrag& AnalyseSchluessel(const std::vector<SchluesselEintrag>& table, char absender) {
  try {
    const int32_t wanted = static_cast<int32_t>(static_cast<signed char>(absender));
    for (const SchluesselEintrag& entry : table) {
      if (entry.EADR == wanted) return entry;
    }
  } catch (...) {
    throw MessageError(kAuswahlUnbekannt);
  }
  throw MessageError(kKeinPassender);
}

}  // namespace ravelin

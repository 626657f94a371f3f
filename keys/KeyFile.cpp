// SPDX-License-Identifier: Apache-2.0
// The key file reader and the selection of the sender's key.
#include "keys/KeyFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/MessageError.h"
#include "core/Text.h"
#include "telegram/UserDataTable.h"

namespace ravelin {

const char* const kKeinPassenderSchluessel = "Analyse der Schlüssel: Keine passenden Schlüssel gefunden";

namespace {

const char* const kKeineGueltigen = "Schlüsseldatei enthält keine gültigen Schlüssel";
const char* const kDateiUnbekannt = "Unbekannter Fehler bei der Analyse der Schlüssel-Datei";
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

// The field from `start` to the line's end, cut at its ";", without the
// blanks of a key file around it.
std::optional<std::string> FieldFrom(const char* line, std::size_t length, std::size_t start) {
  return ExtractField(line + start, static_cast<int>(length - start), ';', '\0', FieldBlanks::KeyFile);
}

// A UTF-8 byte-order mark, as Windows editors write it in front of a file.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

namespace {

// The key version of a fifth field: digits only, as a 32-bit number.
std::optional<int32_t> VersionNumber(const std::string& field) {
  if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int64_t value = 0;
  for (const char c : field) {
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

const char* VersionFieldFault(const std::string& versionText) {
  const bool digits = !versionText.empty() && versionText.find_first_not_of("0123456789") == std::string::npos;
  return digits ? "Zahl zu groß" : "keine Zahl";
}

KeyLineStatus ReadKeyLine(const char* line, std::size_t length, SchluesselEintrag& entry,
                          std::string* versionText, bool utf8) {
  if (length > kMaxLineLength) return KeyLineStatus::TooLong;

  const std::optional<std::string> eadr = FieldFrom(line, length, 0);
  if (!eadr || eadr->empty()) return KeyLineStatus::NoAddress;
  if (eadr->size() != 1) return KeyLineStatus::AddressTooLong;

  const std::ptrdiff_t firstSemicolon = FindInLine(line, length, 0, ';');
  if (firstSemicolon < 0) return KeyLineStatus::NoSecondSemicolon;
  const std::ptrdiff_t secondSemicolon = FindInLine(line, length, static_cast<std::size_t>(firstSemicolon) + 1, ';');
  if (secondSemicolon < 0) return KeyLineStatus::NoSecondSemicolon;
  const std::size_t xStart = static_cast<std::size_t>(secondSemicolon) + 1;
  std::optional<std::string> keyX = FieldFrom(line, length, xStart);
  if (!keyX || keyX->size() != kKeyTextLength) return KeyLineStatus::XNot48;

  const std::ptrdiff_t xEnd = FindInLine(line, length, xStart, ';');
  if (xEnd < 0) return KeyLineStatus::YNot48;
  const std::size_t yStart = static_cast<std::size_t>(xEnd) + 1;
  std::optional<std::string> keyY = FieldFrom(line, length, yStart);
  if (!keyY || keyY->size() != kKeyTextLength) return KeyLineStatus::YNot48;

  // The fifth field, behind the ";" that ends Key_y: older files leave it out
  // or put anything there, so it never makes a line invalid.
  std::string fifth;
  const std::ptrdiff_t yEnd = FindInLine(line, length, yStart, ';');
  if (yEnd >= 0 && static_cast<std::size_t>(yEnd) + 1 < length)
    fifth = FieldFrom(line, length, static_cast<std::size_t>(yEnd) + 1).value_or(std::string());

  // UTF-8 is converted before the blanks are dropped, so that a last letter
  // such as "ü" is judged as its one Windows-1252 byte, as in any other file.
  std::string identification(line + firstSemicolon + 1, line + secondSemicolon);
  if (utf8) identification = Utf8ToCp1252(identification);
  entry.Absenderkennung = FieldFrom(identification.c_str(), identification.size(), 0).value_or(std::string());
  entry.EADR = static_cast<int32_t>(static_cast<signed char>((*eadr)[0]));
  entry.Key_x = std::move(*keyX);
  entry.Key_y = std::move(*keyY);
  entry.Version = VersionNumber(fifth);
  if (versionText) *versionText = entry.Version ? std::string() : fifth;
  return KeyLineStatus::Valid;
}

void WalkKeyFile(const char* text, bool listUnread, const std::function<void(const KeyFileLine&)>& visit) {
  if (text == nullptr) return;
  const char* pos = text;
  // A file behind a UTF-8 byte-order mark was saved as UTF-8: its
  // identifications are compared with the telegram's Windows-1252 bytes.
  const bool utf8 = std::strncmp(pos, kByteOrderMark, 3) == 0;
  if (utf8) pos += 3;
  int valid = 0;
  for (int number = 1; *pos != '\0'; ++number) {
    // The search for the LF stops at the first NUL; text behind the last LF is never read.
    const char* lf = pos;
    while (*lf != '\0' && *lf != '\n') ++lf;
    KeyFileLine line;
    line.number = number;
    if (valid == kMaxSchluessel) {
      if (!listUnread) return;
      line.status = KeyLineStatus::BeyondForty;
    } else if (*lf == '\0') {
      if (!listUnread) return;
      line.status = KeyLineStatus::NoLineEnd;
    } else {
      line.status = ReadKeyLine(pos, static_cast<std::size_t>(lf - pos), line.entry, &line.versionText, utf8);
      if (line.status == KeyLineStatus::Valid) ++valid;
    }
    visit(line);
    if (*lf == '\0') return;
    pos = lf + 1;
  }
}

const char* KeyLineReason(KeyLineStatus status) {
  switch (status) {
    case KeyLineStatus::Valid: return "";
    case KeyLineStatus::TooLong: return "Zeile länger als 255 Bytes";
    case KeyLineStatus::NoAddress: return "keine Adresse";
    case KeyLineStatus::AddressTooLong: return "Adresse länger als ein Zeichen";
    case KeyLineStatus::NoSecondSemicolon: return "kein zweites \";\"";
    case KeyLineStatus::XNot48: return "X nicht 48 Zeichen lang";
    case KeyLineStatus::YNot48: return "Y nicht 48 Zeichen lang";
    case KeyLineStatus::BeyondForty: return "nicht gelesen: mehr als 40 Schlüssel";
    case KeyLineStatus::NoLineEnd: return "nicht gelesen: Zeilenende fehlt";
    case KeyLineStatus::NulInLine: return "nicht gelesen: NUL-Byte in der Zeile";
    case KeyLineStatus::BehindNul: return "nicht gelesen: hinter einem NUL-Byte in Zeile ";
  }
  return "";
}

std::string KeyLineReason(const KeyFileLine& line) {
  std::string reason = KeyLineReason(line.status);
  if (line.status == KeyLineStatus::BehindNul) reason += std::to_string(line.nulLine);
  return reason;
}

std::string KeyFileText(std::string bytes) {
  if (bytes.compare(0, 2, "\xFF\xFE") == 0) return Utf16ToCp1252(bytes.substr(2), true);
  if (bytes.compare(0, 2, "\xFE\xFF") == 0) return Utf16ToCp1252(bytes.substr(2), false);
  return bytes;
}

std::vector<KeyFileLine> ListKeyLines(const std::string& text) {
  std::vector<KeyFileLine> lines;
  WalkKeyFile(text.c_str(), true, [&](const KeyFileLine& line) { lines.push_back(line); });
  // The reader stops at the first NUL; it is the end of the text unless the file goes on behind it.
  const std::size_t nul = text.find('\0');
  if (nul == std::string::npos) return lines;
  const int nulLine = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n'));
  if (lines.empty() || lines.back().number != nulLine) {
    KeyFileLine cut;  // a NUL at the very start of a line: the reader never began it
    cut.number = nulLine;
    cut.status = KeyLineStatus::NulInLine;
    lines.push_back(cut);
  } else if (lines.back().status == KeyLineStatus::NoLineEnd) {
    lines.back().status = KeyLineStatus::NulInLine;
  }
  std::size_t pos = text.find('\n', nul);
  while (pos != std::string::npos && pos + 1 < text.size()) {
    KeyFileLine behind;
    behind.number = lines.back().number + 1;
    behind.status = KeyLineStatus::BehindNul;
    behind.nulLine = nulLine;
    lines.push_back(behind);
    pos = text.find('\n', pos + 1);
  }
  return lines;
}

namespace {

void ReadKeyLines(const char* text, std::vector<SchluesselEintrag>& table) {
  if (text == nullptr) throw MessageError(kKeineGueltigen);
  std::vector<SchluesselEintrag> read;
  WalkKeyFile(text, false, [&](const KeyFileLine& line) {
    if (line.status == KeyLineStatus::Valid) read.push_back(line.entry);
  });
  if (read.empty()) throw MessageError(kKeineGueltigen);
  table.swap(read);
}

}  // namespace

void AnalyseSchluesselDatei(const char* text, std::vector<SchluesselEintrag>& table) {
  PassMessageOr(kDateiUnbekannt, [&] {
    table.clear();
    ReadKeyLines(text, table);
  });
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
  throw MessageError(kKeinPassenderSchluessel);
}

}  // namespace ravelin

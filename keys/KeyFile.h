// SPDX-License-Identifier: Apache-2.0
// The key file: lines "EADR;Absenderkennung;Key_x;Key_y;" and the selection of
// the telegram sender's key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ravelin {

constexpr int kMaxSchluessel = 40;

// "Analyse der Schlüssel: Keine passenden Schlüssel gefunden": no line for the
// sender's address, wherever a key is chosen.
extern const char* const kKeinPassenderSchluessel;

struct SchluesselEintrag {
  int32_t EADR = 0;   // the line's bus address byte, widened from a signed 8-bit value
  std::string Key_x;  // 48 characters as written in the file
  std::string Key_y;  // 48 characters as written in the file
  // The second field without the blanks around it, as Windows-1252 bytes (a
  // file behind a UTF-8 byte-order mark has it converted); may be empty.
  std::string Absenderkennung;
  // The optional fifth field when it is a number: the key version the line
  // is meant for. None when the field is missing, empty or not a number.
  std::optional<int32_t> Version;
};

// Why a line of a key file gives a key or not: the first rule it breaks, in
// the order the reader tests them, or why it was not read at all.
enum class KeyLineStatus {
  Valid,
  TooLong,            // more than 255 bytes in front of the LF
  NoAddress,          // the first field is empty
  AddressTooLong,     // the first field holds more than one character
  NoSecondSemicolon,  // no ";" behind the identification
  XNot48,             // the third field is not 48 characters
  YNot48,             // the fourth field is missing or not 48 characters
  BeyondForty,        // not read: 40 valid lines came before it
  NoLineEnd,          // not read: the last line has no LF
  NulInLine,          // not read: a NUL ends the text inside this line
  BehindNul,          // not read: the line lies behind a NUL in an earlier line
};

// The fixed German text of a status ("" for Valid); for BehindNul without
// the number of the line that holds the NUL (see the overload below).
const char* KeyLineReason(KeyLineStatus status);

// Reads one line of `length` bytes (its LF not included). On Valid fills
// `entry` (with `utf8` the identification is converted from UTF-8 to
// Windows-1252 before its blanks are dropped) and, when
// given, `versionText` with a fifth field that is there but is no version
// number (digits only, at most 2147483647), as written without its blanks,
// else with ""; otherwise leaves both as they were. Whether a line is Valid
// does not depend on the fifth field.
KeyLineStatus ReadKeyLine(const char* line, std::size_t length, SchluesselEintrag& entry,
                          std::string* versionText = nullptr, bool utf8 = false);

// Why a fifth field (as ReadKeyLine's `versionText` holds it) gives no
// version: "Zahl zu groß" for digits beyond 2147483647, else "keine Zahl".
const char* VersionFieldFault(const std::string& versionText);

// One line of a key file as the reader saw it, numbered from 1.
struct KeyFileLine {
  int number = 0;
  KeyLineStatus status = KeyLineStatus::Valid;
  SchluesselEintrag entry;  // filled when Valid
  std::string versionText;  // when Valid: a fifth field that is no number, as written; the line has no version
  int nulLine = 0;          // for BehindNul: the number of the line that holds the NUL
};

// The German text of why `line` gives no key, "" when it does: the status's
// text, for BehindNul with the number of the line holding the NUL
// ("nicht gelesen: hinter einem NUL-Byte in Zeile 3").
std::string KeyLineReason(const KeyFileLine& line);

// The text a key file's bytes are read as: a file that starts with a UTF-16
// byte-order mark (FF FE little-endian, FE FF big-endian) converted to
// Windows-1252 without the mark, as such a file would be saved as plain text;
// any other file as it is.
std::string KeyFileText(std::string bytes);

// Every line of the key file text `text` (its whole length, NULs included)
// as WalkKeyFile with `listUnread` hands them over; besides, the line in
// which a NUL stops the reading is NulInLine instead of NoLineEnd, and each
// line behind it (to the end of `text`, split at LF) is listed as BehindNul.
std::vector<KeyFileLine> ListKeyLines(const std::string& text);

// Hands every line the reader reads to `visit`, in file order: a leading
// UTF-8 byte-order mark is skipped (and the identifications behind it are
// converted from UTF-8 to Windows-1252, Utf8ToCp1252), the lines end with LF, reading stops at
// the first NUL and after the 40th valid line. With `listUnread` the lines
// not read are handed over too (BeyondForty, NoLineEnd); a null text gives none.
void WalkKeyFile(const char* text, bool listUnread, const std::function<void(const KeyFileLine&)>& visit);

// Reads the key file text (`text` ends with a NUL) into `table` (at most 40
// valid lines, file order), line by line as WalkKeyFile hands them over. Raises MessageError "Schlüsseldatei enthält keine
// gültigen Schlüssel" when no line is valid, and "Unbekannter Fehler bei der
// Analyse der Schlüssel-Datei" for any other failure.
void AnalyseSchluesselDatei(const char* text, std::vector<SchluesselEintrag>& table);

// The first entry whose EADR equals `absender` byte for byte. Raises
// MessageError "Analyse der Schlüssel: Keine passenden Schlüssel gefunden"
// when none matches, "Analyse der Schlüssel: Unbekannter Fehler aufgetreten"
// for any other failure.
const SchluesselEintrag& AnalyseSchluessel(const std::vector<SchluesselEintrag>& table, char absender);

}  // namespace ravelin

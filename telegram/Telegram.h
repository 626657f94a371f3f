// SPDX-License-Identifier: Apache-2.0
// The DSfG telegram reader: checks that a buffer holds one complete signed
// archive answer and takes it apart. Knows nothing of windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "telegram/UserDataTable.h"

namespace ravelin {

constexpr char STX = 0x02;
constexpr char US = 0x1F;
constexpr char GS = 0x1D;
constexpr char FS = 0x1C;

// What the reader extracts from a telegram. Texts are the file's bytes
// (Windows-1252), never decoded here.
struct TelegrammInfo {
  int32_t HeaderMaske = 0;
  char Empfaenger = 0;
  char Absender = 0;                            // 0 when the mask has no sender field
  std::optional<std::string> AbsenderKennung;   // none when the mask has no identification field
  int32_t Sign_Version = 0;
  int32_t Sign_Sekunde = 0;
  int32_t Sign_Minute = 0;
  int32_t Sign_Stunde = 0;
  int32_t Sign_Tag = 0;
  int32_t Sign_Monat = 0;
  int32_t Sign_Jahr = 0;
  std::string Sign_Teil1;  // R, 48 characters once read
  std::string Sign_Teil2;  // S, 48 characters once read
};

// Where the user data lie inside the telegram text.
struct UserDataLocation {
  std::size_t NutzdatenStart = 0;  // offset into the telegram text
  int32_t NutzdatenLaenge = 0;     // bytes hashed by the signature check; never negative
};

// XOR of `count` bytes into `start`; a count of 0 or less returns `start`.
uint8_t ComputeBCC(const char* bytes, int64_t count, uint8_t start);

// Decodes the two BCC characters (each 0x20..0x2F); false when either is out of range.
bool ParseBCC(char high, char low, uint8_t& value);

// Reads one telegram. `text` holds `length` bytes and a NUL at text[length].
// On success `info`, `where` and `table` are filled; the table's cells
// point into `text`. On failure raises
// MessageError with the fixed message of the failing check; `info` then holds
// what the steps before the failure stored, `where` is untouched, and `table`
// keeps its previous rows (a failed table build leaves no half table either).
// A telegram whose US behind S is its closing byte, so that its user-data
// length would be negative, fails with "Unbekannter Fehler bei der
// Untersuchung des DSfG-Telegramms"; a lone STX fails with "Fehlerhaftes
// Telegramm: BCC kann nicht interpretiert werden". Decimal numbers wrap modulo
// 2^32 instead of overflowing. Reentrant: no state outside the arguments.
void ReadTelegram(const char* text, int32_t length, TelegrammInfo& info, UserDataLocation& where,
                  std::vector<UserDataRow>& table);

// The same checks, with the records only counted into `records` (left as it
// was on failure) instead of built into a table.
void ReadTelegram(const char* text, int32_t length, TelegrammInfo& info, UserDataLocation& where,
                  std::size_t& records);

// The kind of failure a message of the reader stands for, so that a record can
// name it in plain words; Other for a text the reader does not raise.
enum class ReadFault {
  NoStart,           // no STX: not a DSfG file
  EndUnreadable,     // the BCC characters cannot be read: cut short or bytes behind the BCC
  BlockCheck,        // the block check differs: bytes changed on the way
  NotArchiveAnswer,  // not an answer, or not one to an archive query
  NotSigned,         // no signature block
  SignatureFormat,   // the signature block cannot be taken apart
  Other,
};
ReadFault ReadFaultOf(const std::string& message);

}  // namespace ravelin

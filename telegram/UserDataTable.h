// SPDX-License-Identifier: Apache-2.0
// The user-data table: one row of six texts per archive record, plus the
// field cutter and the time-stamp formatter it is built from.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ravelin {

// Six cells, in the order of kUserDataHeadings. Cells are Windows-1252 bytes,
// like the telegram they come from; the program's own cell texts ("---",
// "ungültig") are written in Windows-1252 too, so a front end decodes a cell once.
struct UserDataRow {
  std::array<std::string, 6> cells;
};

// "DEL", "Inhalt", "Datum / Zeit", "Ord.Nr.", "Status", "Prüfsumme" (UTF-8).
extern const std::array<const char*, 6> kUserDataHeadings;

// Splits the user data starting at `text` (running to the NUL behind the
// telegram's bytes) into rows, replacing `rows`. Raises MessageError
// "Unbekannter Fehler beim Kopieren der Daten des DSfG-Telegramms" on failure
// (a record of fewer than five fields), leaving `rows` as they were. An empty
// last record (an FS right at the start or right behind the previous record)
// adds no row.
void FillUserDataTable(const char* text, std::vector<UserDataRow>& rows);

// The number of rows FillUserDataTable would build, without building them;
// refuses exactly what it refuses, with the same message.
std::size_t CountUserDataRecords(const char* text);

// Which bytes count as blanks around a field.
enum class FieldBlanks {
  TableCell,  // 0x01..0x20; bytes 0x80..0xFF are Windows-1252 letters
  KeyFile,    // 0x01..0x20 and 0x80..0xFF, the rule stored key files were written for
};

// Cuts one field out of `count` bytes at `source`: the field ends at a NUL or
// at the first `first` or `second` delimiter (a `second` of 0 means none);
// then blanks are dropped at both ends, so an empty field gives an empty
// text. Returns none for a null source or a count of 0 or less. Reentrant:
// the result is returned by value.
std::optional<std::string> ExtractField(const char* source, int count, char first, char second,
                                        FieldBlanks blanks = FieldBlanks::TableCell);

// "%02d.%02d.%4d, %02d:%02d:%02d" (UTC) of the first eight hex digits of a
// time-stamp field, or "ungültig" (Windows-1252) when they are not eight hex digits.
std::string TimeStampText(const std::string& field);

}  // namespace ravelin

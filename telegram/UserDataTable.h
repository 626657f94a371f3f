// SPDX-License-Identifier: Apache-2.0
// The user-data table: one row of six cells per archive record, kept as
// places in the telegram's bytes, plus the field cutter and the time-stamp
// formatter it is built from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ravelin {

// Where a cell's text lies in the telegram's bytes (Windows-1252, blanks
// around it already left out).
struct CellSpan {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// What the "Datum / Zeit" field held.
enum class StampKind : std::uint8_t {
  None,     // an empty field: the cell is empty
  Invalid,  // not eight hex digits: the cell reads "ungültig"
  Valid,    // seconds since 1970 (UTC) in stampSeconds
};

// One archive record: six cells, in the order of kUserDataHeadings, kept as
// their places in the telegram's bytes rather than as texts, so that a table
// of a large answer costs little more than the answer itself. A cell's text
// is made when it is shown (CellText). The stamp is kept as its seconds; the
// "Prüfsumme" of a record of five fields is the program's own "---".
struct UserDataRow {
  std::array<CellSpan, 6> cells{};  // cells[2]: the stamp field as it stands
  std::uint32_t stampSeconds = 0;   // valid when stamp is StampKind::Valid
  StampKind stamp = StampKind::None;
  bool hasChecksum = false;         // false: cells[5] reads "---"
};

// "DEL", "Inhalt", "Datum / Zeit", "Ord.Nr.", "Status", "Prüfsumme" (UTF-8).
extern const std::array<const char*, 6> kUserDataHeadings;

// The text of cell `column` (0..5) of `row`, whose spans point into
// `buffer`: Windows-1252 bytes, like the telegram they come from; the
// program's own texts ("---", "ungültig") are written in Windows-1252 too, so
// a front end decodes a cell once. "Datum / Zeit" is TimeStampText's text.
std::string CellText(const char* buffer, const UserDataRow& row, std::size_t column);

// The stamp of `row` as seconds since 1970-01-01 00:00:00 UTC; none for an
// empty or invalid stamp field.
std::optional<std::int64_t> StampSeconds(const UserDataRow& row);

// The rows of one telegram with the bytes their cells lie in. Owns neither:
// valid while both stay as they were when it was made.
struct UserDataView {
  const char* text = nullptr;
  const std::vector<UserDataRow>* rows = nullptr;

  std::size_t size() const { return rows ? rows->size() : 0; }
  bool empty() const { return size() == 0; }
  const UserDataRow& operator[](std::size_t row) const { return (*rows)[row]; }
  std::string Cell(std::size_t row, std::size_t column) const { return CellText(text, (*rows)[row], column); }
  std::optional<std::int64_t> Stamp(std::size_t row) const { return StampSeconds((*rows)[row]); }
};

// Splits the user data starting at `buffer + start` (running to the NUL
// behind the telegram's bytes) into rows whose cells point into `buffer`,
// replacing `rows`. Raises MessageError "Unbekannter Fehler beim Kopieren der
// Daten des DSfG-Telegramms" on failure (a record of fewer than five fields,
// a cell beyond 4 GiB), leaving `rows` as they were. An empty last record (an
// FS right at the start or right behind the previous record) adds no row.
void FillUserDataTable(const char* buffer, std::size_t start, std::vector<UserDataRow>& rows);
inline void FillUserDataTable(const char* text, std::vector<UserDataRow>& rows) { FillUserDataTable(text, 0, rows); }

// Hands the rows of the user data at `text` (running to the NUL behind the
// telegram's bytes, of a telegram the reader accepted) to `each`, in order,
// with the bytes their cells lie in: valid during that call only. The user
// data are cut into batches of whole records, each ending behind a GS (the
// last running to the NUL), and each batch is split by FillUserDataTable on
// a copy of its own, so that the table of a large answer is never held
// whole. An accepted telegram has no field reaching behind its record's GS,
// so the rows are exactly those of the whole user data. Raises what
// FillUserDataTable raises.
void ForEachUserDataRow(const char* text, const std::function<void(const char* bytes, const UserDataRow& row)>& each);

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

// The seconds of the first eight hex digits of the `count` bytes at `field`;
// none when they are not eight hex digits.
std::optional<std::uint32_t> TimeStampSeconds(const char* field, std::size_t count);

// "%02d.%02d.%4d, %02d:%02d:%02d" of `seconds` since 1970 (UTC).
std::string TimeStampText(std::uint32_t seconds);

}  // namespace ravelin

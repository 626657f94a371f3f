// SPDX-License-Identifier: Apache-2.0
// The user-data table: splits the records of an archive answer into six
// cells each; ExtractField and TimeStampText are its two helpers.
#include "telegram/UserDataTable.h"

#include <cstdio>
#include <ctime>

#include "core/MessageError.h"
#include "telegram/Telegram.h"

namespace ravelin {

const std::array<const char*, 6> kUserDataHeadings = {"DEL", "Inhalt", "Datum / Zeit", "Ord.Nr.", "Status",
                                                      "Prüfsumme"};

namespace {

const char* const kKopierFehler = "Unbekannter Fehler beim Kopieren der Daten des DSfG-Telegramms";
const char* const kOhnePruefsumme = "---";
const char* const kUngueltig = "ung\xFC" "ltig";  // Windows-1252, like every cell

// Raised inside the build for a field that cannot be cut out.
struct FieldMissing {};

// In a table cell only the control characters and the space are blanks;
// bytes 0x80..0xFF are Windows-1252 letters and stay part of the field. Around
// a key-file field every byte 0x80..0xFF is a blank too, as stored key files
// were written for (a non-breaking blank 0xA0 from a Windows editor among them).
bool IsBlank(char c, FieldBlanks blanks) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x01 && byte <= 0x20) return true;
  return blanks == FieldBlanks::KeyFile && byte >= 0x80;
}

// Next `c` at or behind `pos`, stopping at the NUL that ends the text; -1 when none.
std::ptrdiff_t FindFrom(const char* text, std::ptrdiff_t pos, char c) {
  for (std::ptrdiff_t i = pos; text[i] != '\0'; ++i) {
    if (text[i] == c) return i;
  }
  return -1;
}

// Start of the field behind the next US after `from`; the search is not
// limited to the record, as the format's readers have always done.
std::ptrdiff_t NextFieldStart(const char* text, std::ptrdiff_t from) {
  const std::ptrdiff_t us = FindFrom(text, from, US);
  if (us < 0) throw FieldMissing{};
  return us + 1;
}

// A field that starts behind the record's end belongs to no record; the
// empty text stands for a cell that is checked but not cut out.
std::string CheckCell(std::ptrdiff_t start, std::ptrdiff_t recordEnd) {
  if (recordEnd - start < 0) throw FieldMissing{};
  return std::string();
}

// The cell of the field starting at `start` in a record ending at `recordEnd`.
std::string Cell(const char* text, std::ptrdiff_t start, std::ptrdiff_t recordEnd) {
  CheckCell(start, recordEnd);
  return ExtractField(text + start, static_cast<int>(recordEnd - start), US, GS).value_or(std::string());
}

// Walks the records and hands each row to `rows` (a null `rows` only
// counts them), so that counting refuses exactly what building refuses.
std::size_t WalkRecords(const char* text, std::vector<UserDataRow>* rows) {
  std::size_t count = 0;
  std::ptrdiff_t pos = 0;
  bool gsAhead = true;  // once no GS is left, none will appear further on
  for (;;) {
    std::ptrdiff_t recordEnd = gsAhead ? FindFrom(text, pos, GS) : -1;
    if (recordEnd < 0) {
      gsAhead = false;
      recordEnd = FindFrom(text, pos, FS);
    }
    if (recordEnd < 0) break;
    // An empty last record (no byte at all before its FS) is what a device
    // sends when the queried range holds no entry: it adds no row. An empty
    // record before a GS still fails below, as it always has.
    if (!gsAhead && recordEnd == pos) {
      pos = recordEnd + 1;
      continue;
    }

    // Cells are cut only when rows are kept; every check runs either way.
    const bool keep = rows != nullptr;
    auto cell = [&](std::ptrdiff_t start) { return keep ? Cell(text, start, recordEnd) : CheckCell(start, recordEnd); };
    UserDataRow row;
    row.cells[0] = cell(pos);
    const std::ptrdiff_t field2 = NextFieldStart(text, pos);
    row.cells[1] = cell(field2);
    const std::ptrdiff_t field3 = NextFieldStart(text, field2);
    if (field3 > recordEnd) throw FieldMissing{};
    if (keep) {
      const std::optional<std::string> stamp =
          ExtractField(text + field3, static_cast<int>(recordEnd - field3), US, GS);
      row.cells[2] = stamp ? TimeStampText(*stamp) : std::string();
    }
    const std::ptrdiff_t field4 = NextFieldStart(text, field3);
    row.cells[3] = cell(field4);
    const std::ptrdiff_t field5 = NextFieldStart(text, field4);
    row.cells[4] = cell(field5);
    if (keep) {
      const std::ptrdiff_t us6 = FindFrom(text, field5, US);
      row.cells[5] = (us6 >= 0 && us6 < recordEnd) ? Cell(text, us6 + 1, recordEnd) : std::string(kOhnePruefsumme);
      rows->push_back(std::move(row));
    }
    ++count;
    pos = recordEnd + 1;
  }
  return count;
}

}  // namespace

void FillUserDataTable(const char* text, std::vector<UserDataRow>& rows) {
  PassMessageOr(kKopierFehler, [&] {
    if (text == nullptr) throw FieldMissing{};
    // Built aside and swapped in, so a failed build leaves no half table behind.
    std::vector<UserDataRow> built;
    WalkRecords(text, &built);
    rows.swap(built);
  });
}

std::size_t CountUserDataRecords(const char* text) {
  try {
    if (text == nullptr) throw FieldMissing{};
    return WalkRecords(text, nullptr);
  } catch (...) {
    throw MessageError(kKopierFehler);
  }
}

std::optional<std::string> ExtractField(const char* source, int count, char first, char second,
                                        FieldBlanks blanks) {
  if (source == nullptr || count <= 0) return std::nullopt;
  // The field ends at the count, at a NUL, or at the first delimiter, whichever
  // comes first; it is cut there before its blanks are trimmed, so an empty
  // field stays empty.
  int end = 0;
  while (end < count && source[end] != '\0' && source[end] != first && (second == '\0' || source[end] != second)) {
    ++end;
  }
  int begin = 0;
  while (begin < end && IsBlank(source[begin], blanks)) ++begin;
  while (end > begin && IsBlank(source[end - 1], blanks)) --end;
  return std::string(source + begin, static_cast<std::size_t>(end - begin));
}

std::string TimeStampText(const std::string& field) {
  uint32_t seconds = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    if (i >= field.size()) return kUngueltig;
    const char c = field[i];
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else {
      return kUngueltig;
    }
    seconds = (seconds << 4) | digit;
  }
  // The whole unsigned range counts from 1970: 0x80000000 is in 2038.
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (gmtime_r(&when, &utc) == nullptr) return kUngueltig;
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%4d, %02d:%02d:%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

}  // namespace ravelin

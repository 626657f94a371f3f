// SPDX-License-Identifier: Apache-2.0
// The user-data table: splits the records of an archive answer into six
// cells each, kept as places in the bytes; ExtractField and TimeStampText
// are its two helpers.
#include "telegram/UserDataTable.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <utility>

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

// A field that starts behind the record's end belongs to no record.
void CheckCell(std::ptrdiff_t start, std::ptrdiff_t recordEnd) {
  if (recordEnd - start < 0) throw FieldMissing{};
}

// The bytes ExtractField keeps of the field starting at `start` in a record
// ending at `recordEnd`: it ends at the record's end, a NUL, a US or a GS,
// and its blanks are dropped at both ends.
std::pair<std::ptrdiff_t, std::ptrdiff_t> FieldBounds(const char* text, std::ptrdiff_t start, std::ptrdiff_t recordEnd) {
  std::ptrdiff_t end = start;
  while (end < recordEnd && text[end] != '\0' && text[end] != US && text[end] != GS) ++end;
  std::ptrdiff_t begin = start;
  while (begin < end && IsBlank(text[begin], FieldBlanks::TableCell)) ++begin;
  while (end > begin && IsBlank(text[end - 1], FieldBlanks::TableCell)) --end;
  return {begin, end};
}

// The cell of the field starting at `start` in a record ending at
// `recordEnd`, as its place counted from `base` (where `text` lies in the buffer).
CellSpan Cell(const char* text, std::size_t base, std::ptrdiff_t start, std::ptrdiff_t recordEnd) {
  CheckCell(start, recordEnd);
  const auto [begin, end] = FieldBounds(text, start, recordEnd);
  const std::size_t offset = base + static_cast<std::size_t>(begin);
  const auto length = static_cast<std::size_t>(end - begin);
  if (offset + length > std::numeric_limits<std::uint32_t>::max()) throw FieldMissing{};
  return CellSpan{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)};
}

// Walks the records and hands each row to `rows` (a null `rows` only
// counts them), so that counting refuses exactly what building refuses.
std::size_t WalkRecords(const char* text, std::size_t base, std::vector<UserDataRow>* rows) {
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

    // Cells are placed only when rows are kept; every check runs either way.
    const bool keep = rows != nullptr;
    auto cell = [&](std::ptrdiff_t start) {
      if (keep) return Cell(text, base, start, recordEnd);
      CheckCell(start, recordEnd);
      return CellSpan{};
    };
    UserDataRow row;
    row.cells[0] = cell(pos);
    const std::ptrdiff_t field2 = NextFieldStart(text, pos);
    row.cells[1] = cell(field2);
    const std::ptrdiff_t field3 = NextFieldStart(text, field2);
    if (field3 > recordEnd) throw FieldMissing{};
    if (keep) {
      // An empty stamp field (the US right at the record's end) gives an empty cell.
      if (field3 < recordEnd) {
        row.cells[2] = Cell(text, base, field3, recordEnd);
        const std::optional<std::uint32_t> seconds =
            TimeStampSeconds(text + (row.cells[2].offset - base), row.cells[2].length);
        row.stamp = seconds ? StampKind::Valid : StampKind::Invalid;
        row.stampSeconds = seconds.value_or(0);
      }
    }
    const std::ptrdiff_t field4 = NextFieldStart(text, field3);
    row.cells[3] = cell(field4);
    const std::ptrdiff_t field5 = NextFieldStart(text, field4);
    row.cells[4] = cell(field5);
    if (keep) {
      const std::ptrdiff_t us6 = FindFrom(text, field5, US);
      row.hasChecksum = us6 >= 0 && us6 < recordEnd;
      if (row.hasChecksum) row.cells[5] = Cell(text, base, us6 + 1, recordEnd);
      rows->push_back(row);
    }
    ++count;
    pos = recordEnd + 1;
  }
  return count;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void FillUserDataTable(const char* buffer, std::size_t start, std::vector<UserDataRow>& rows) {
  PassMessageOr(kKopierFehler, [&] {
    if (buffer == nullptr) throw FieldMissing{};
    // Built aside and swapped in, so a failed build leaves no half table behind.
    std::vector<UserDataRow> built;
    WalkRecords(buffer + start, start, &built);
    built.shrink_to_fit();
    rows.swap(built);
  });
}

namespace {
// Records and bytes of one batch of rows: few enough that a batch costs a
// small, fixed amount of memory, many enough that the copy is cheap.
constexpr std::size_t kBatchRecords = 4096;
constexpr std::ptrdiff_t kBatchBytes = 1 << 20;
}  // namespace

void ForEachUserDataRow(const char* text, const std::function<void(const char* bytes, const UserDataRow& row)>& each) {
  const char* const end = text + std::char_traits<char>::length(text);
  std::string batch;
  std::vector<UserDataRow> rows;
  for (const char* from = text; from < end;) {
    const char* to = from;
    std::size_t records = 0;
    while (records < kBatchRecords && to - from < kBatchBytes) {
      const auto* gs = static_cast<const char*>(std::memchr(to, GS, static_cast<std::size_t>(end - to)));
      if (gs == nullptr) break;
      to = gs + 1;
      ++records;
    }
    if (records == 0) to = end;  // no GS left: the rest is the last batch
    batch.assign(from, to);
    FillUserDataTable(batch.c_str(), rows);
    for (const UserDataRow& row : rows) each(batch.c_str(), row);
    from = to;
  }
}

std::size_t CountUserDataRecords(const char* text) {
  try {
    if (text == nullptr) throw FieldMissing{};
    return WalkRecords(text, 0, nullptr);
  } catch (...) {
    throw MessageError(kKopierFehler);
  }
}

std::string CellText(const char* buffer, const UserDataRow& row, std::size_t column) {
  if (column == 2) {
    switch (row.stamp) {
      case StampKind::None: return std::string();
      case StampKind::Invalid: return kUngueltig;
      case StampKind::Valid: return TimeStampText(row.stampSeconds);
    }
  }
  if (column == 5 && !row.hasChecksum) return kOhnePruefsumme;
  const CellSpan& span = row.cells[column];
  return std::string(buffer + span.offset, span.length);
}

std::optional<std::int64_t> StampSeconds(const UserDataRow& row) {
  if (row.stamp != StampKind::Valid) return std::nullopt;
  return static_cast<std::int64_t>(row.stampSeconds);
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

std::optional<std::uint32_t> TimeStampSeconds(const char* field, std::size_t count) {
  if (field == nullptr || count < 8) return std::nullopt;
  std::uint32_t seconds = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const int digit = HexDigit(field[i]);
    if (digit < 0) return std::nullopt;
    seconds = (seconds << 4) | static_cast<std::uint32_t>(digit);
  }
  return seconds;
}

std::string TimeStampText(std::uint32_t seconds) {
  // The whole unsigned range counts from 1970: 0x80000000 is in 2038.
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (gmtime_r(&when, &utc) == nullptr) return kUngueltig;
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%4d, %02d:%02d:%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::string TimeStampText(const std::string& field) {
  const std::optional<std::uint32_t> seconds = TimeStampSeconds(field.data(), field.size());
  return seconds ? TimeStampText(*seconds) : std::string(kUngueltig);
}

}  // namespace ravelin

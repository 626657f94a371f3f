// SPDX-License-Identifier: Apache-2.0
// The columns of a record of a check, described once: the results window
// (forms/BatchModel), the report, the CSV export and the JSON output of
// ravelin-cli all take them from this table.
#pragma once

#include <array>
#include <cstddef>

namespace ravelin {

// The record's columns in their order.
enum class RecordColumn {
  Datei,
  Crc32,
  Absender,
  AbsenderKennung,
  SigniertAm,
  Datensaetze,
  Ergebnis,
  Meldung,
  Sha256,
  Schluessel,
  Befund,
};
constexpr std::size_t kRecordColumns = 11;

enum class ColumnAlign { Left, Center, Right };

struct ColumnEntry {
  RecordColumn column;
  // The heading in the window, in the report and in the CSV's head line, so
  // that a spreadsheet shows what the window shows.
  const char* heading;
  ColumnAlign align;        // in the window and in the report
  const char* reportClass;  // the report cell's style class, or nullptr
  // Share of the report's table width ("Nr." takes the other 3 %); nullptr for
  // a column the report shows otherwise (the SHA-256 as a line under the file name).
  const char* reportWidth;
  bool inWindow;            // shown in the results window
  int windowWidth;          // its first width in the window in pixels; 0 for the last, which stretches
  const char* json;         // the JSON output's field that carries it, or nullptr where it has none
};

// The report's widths give each short column as much as its heading or its
// widest text needs on A4 across, the rest to the path and the message.
// Columns added later are appended behind "Meldung", so that scripts reading
// the CSV by position keep working.
inline constexpr ColumnEntry kRecordColumnTable[kRecordColumns] = {
    {RecordColumn::Datei, "Datei", ColumnAlign::Left, "path", "16%", true, 330, "file"},
    {RecordColumn::Crc32, "CRC-32", ColumnAlign::Left, "mono", "7%", false, 0, nullptr},
    {RecordColumn::Absender, "Absender", ColumnAlign::Center, nullptr, "6%", true, 70, "sender"},
    {RecordColumn::AbsenderKennung, "Absender-Kennung", ColumnAlign::Left, nullptr, "10%", true, 150, "sender_id"},
    {RecordColumn::SigniertAm, "signiert am", ColumnAlign::Left, "nowrap", "10%", true, 140, "signed"},
    {RecordColumn::Datensaetze, "Datensätze", ColumnAlign::Right, nullptr, "6%", true, 80, "records"},
    {RecordColumn::Ergebnis, "Ergebnis", ColumnAlign::Left, "nowrap", "9%", true, 120, nullptr},
    {RecordColumn::Meldung, "Meldung", ColumnAlign::Left, nullptr, "14%", true, 360, "message"},
    {RecordColumn::Sha256, "SHA-256", ColumnAlign::Left, "mono", nullptr, false, 0, "sha256"},
    // The key that decided: "keys/nord.csv:3 · v2 · 1A2B3C4D5E6F7081".
    {RecordColumn::Schluessel, "Schlüssel", ColumnAlign::Left, "path", "11%", true, 300, "key"},
    {RecordColumn::Befund, "Befund", ColumnAlign::Left, nullptr, "8%", true, 0, "reason"},
};

constexpr const ColumnEntry& ColumnOf(RecordColumn column) { return kRecordColumnTable[static_cast<std::size_t>(column)]; }

constexpr bool TableInOrder() {
  for (std::size_t c = 0; c < kRecordColumns; ++c)
    if (kRecordColumnTable[c].column != static_cast<RecordColumn>(c)) return false;
  return true;
}
static_assert(TableInOrder(), "kRecordColumnTable lists the columns in the order of RecordColumn");

// The headings in the record's order: the report's and the CSV's head line.
constexpr std::array<const char*, kRecordColumns> RecordHeadings() {
  std::array<const char*, kRecordColumns> headings{};
  for (std::size_t c = 0; c < kRecordColumns; ++c) headings[c] = kRecordColumnTable[c].heading;
  return headings;
}
inline constexpr std::array<const char*, kRecordColumns> kRecordHeadings = RecordHeadings();

// How many columns the results window shows.
constexpr std::size_t WindowColumnCount() {
  std::size_t count = 0;
  for (const ColumnEntry& entry : kRecordColumnTable) count += entry.inWindow ? 1 : 0;
  return count;
}

// The record column behind the window's column `windowColumn`; Datei for a
// number beyond the window's columns.
constexpr RecordColumn WindowColumn(std::size_t windowColumn) {
  for (const ColumnEntry& entry : kRecordColumnTable) {
    if (!entry.inWindow) continue;
    if (windowColumn == 0) return entry.column;
    --windowColumn;
  }
  return RecordColumn::Datei;
}

// The JSON output's field name of a column; the column must have one.
constexpr const char* JsonName(RecordColumn column) { return ColumnOf(column).json; }

}  // namespace ravelin

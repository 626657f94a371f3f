// SPDX-License-Identifier: Apache-2.0
// User-data rows made from the texts a table shows, for tests and benchmarks
// that need rows without a whole telegram: the texts are written as the
// user data of an answer (fields joined by US, records closed by GS, the last
// by FS) and read by the table builder, so the rows point into real bytes.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "telegram/CellValue.h"
#include "telegram/Telegram.h"
#include "telegram/UserDataTable.h"

namespace ravelin::test {

// The six texts of a row as the table shows them, in Windows-1252.
using TextRow = std::array<std::string, 6>;

// Rows with the bytes they point into, owned together.
struct OwnedRows {
  std::string text;
  std::vector<UserDataRow> rows;

  UserDataView View() const { return UserDataView{text.c_str(), &rows}; }
};

// "Datum / Zeit" is given as the table shows it ("02.04.2008, 15:09:52") and
// written back as its eight hex digits; any other text ("ungültig") becomes
// a field that is no stamp, an empty text an empty field. A "Prüfsumme" of
// "---" leaves the record with five fields, as a device writes it.
inline OwnedRows RowsOf(const std::vector<TextRow>& texts) {
  OwnedRows out;
  for (std::size_t r = 0; r < texts.size(); ++r) {
    const TextRow& row = texts[r];
    std::string stamp;
    if (!row[2].empty()) {
      const std::optional<std::int64_t> seconds = ParseStampText(row[2]);
      char hex[16];
      std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(seconds.value_or(0)));
      stamp = seconds ? std::string(hex) : std::string("kein Stempel");
    }
    out.text += row[0] + US + row[1] + US + stamp + US + row[3] + US + row[4];
    if (row[5] != "---") out.text += US + row[5];
    out.text += r + 1 == texts.size() ? FS : GS;
  }
  FillUserDataTable(out.text.c_str(), out.rows);
  return out;
}

}  // namespace ravelin::test

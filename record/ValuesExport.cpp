// SPDX-License-Identifier: Apache-2.0
#include "record/ValuesExport.h"

#include "check/View.h"
#include "core/Text.h"
#include "record/BatchResult.h"
#include "telegram/CellValue.h"
#include "telegram/UtcCalendar.h"

namespace ravelin {

namespace {

// Turns a column into its index in a ValueRow; this matches kValueColumnTable only because of the
// check below.
constexpr std::size_t Column(ValueColumn column) { return static_cast<std::size_t>(column); }

// Evaluated at compile time: entry c of kValueColumnTable must name column c, so a heading taken
// by index belongs to the cell of the same index.
constexpr bool ValueTableInOrder() {
  for (std::size_t c = 0; c < kValueColumns; ++c)
    if (kValueColumnTable[c].column != static_cast<ValueColumn>(c)) return false;
  return true;
}
static_assert(ValueTableInOrder(), "kValueColumnTable lists the columns in the order of ValueColumn");

}  // namespace

std::vector<ValueRow> ValueRows(const CheckedTelegram& telegram, ValuesOf which) {
  std::vector<ValueRow> out;
  // No rows for a telegram that was not read, nor for a non-intact one when only intact telegrams
  // are asked for.
  if (!telegram.read || (which == ValuesOf::Intact && telegram.verdict != Verdict::Intact)) return out;
  // Station, address and verdict word are the same for every record of the telegram, so they are
  // converted once.
  const std::string station = Cp1252ToUtf8(telegram.identification);
  const std::string address = DisplayAddress(telegram.address);
  const char* result = VerdictWord(telegram.verdict);
  const TelegramRows& rows = telegram.rows;
  out.reserve(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    ValueRow row;
    row[Column(ValueColumn::Station)] = station;
    row[Column(ValueColumn::Adresse)] = address;
    row[Column(ValueColumn::Del)] = Cp1252ToUtf8(rows.Cell(r, RowColumn::Del));
    row[Column(ValueColumn::OrdNr)] = Cp1252ToUtf8(rows.Cell(r, RowColumn::OrdNr));
    // Without a stamp "Zeit" stays empty.
    if (const std::optional<std::int64_t> stamp = rows.Stamp(r)) row[Column(ValueColumn::Zeit)] = UtcIsoText(*stamp);
    std::string content = Cp1252ToUtf8(rows.Cell(r, RowColumn::Inhalt));
    // "Wert" and "Einheit" are set only when "Inhalt" reads as a number: "12,5 m3" gives Wert
    // "12.5" and Einheit "m3", while Inhalt keeps "12,5 m3".
    if (std::optional<NumberWithUnit> number = ParseNumberWithUnit(content)) {
      row[Column(ValueColumn::Wert)] = std::move(number->digits);
      row[Column(ValueColumn::Einheit)] = std::move(number->unit);
    }
    row[Column(ValueColumn::Inhalt)] = std::move(content);
    row[Column(ValueColumn::Status)] = Cp1252ToUtf8(rows.Cell(r, RowColumn::Status));
    row[Column(ValueColumn::Datei)] = telegram.path;
    row[Column(ValueColumn::Ergebnis)] = result;
    row[Column(ValueColumn::Auffaelligkeit)] = telegram.remark;
    out.push_back(std::move(row));
  }
  return out;
}

std::string ValuesCsvHead(CsvFor target) {
  std::array<const char*, kValueColumns> headings{};
  for (std::size_t c = 0; c < kValueColumns; ++c) headings[c] = kValueColumnTable[c].heading;
  // Only the spreadsheet form gets the byte-order mark; the script form starts directly with the
  // headings.
  return (target == CsvFor::Spreadsheet ? "\xEF\xBB\xBF" : "") + CsvJoin(headings, target);
}

std::string ValuesCsvLine(const ValueRow& row, CsvFor target) {
  std::string line;
  line.reserve(160);
  for (std::size_t c = 0; c < kValueColumns; ++c) {
    if (c > 0) line += ';';
    // For a spreadsheet, Wert skips CsvCell and its "." becomes ",", so "-5.2" is written as -5,2;
    // in the script form Wert goes through CsvCell like every other cell.
    if (c == Column(ValueColumn::Wert) && target == CsvFor::Spreadsheet) {
      // Only digits, a "-" and a decimal sign: nothing to quote or guard.
      std::string value = row[c];
      for (char& ch : value)
        if (ch == '.') ch = ',';
      line += value;
    } else {
      line += CsvCell(row[c], target);
    }
  }
  // Every line ends in CR LF.
  return line + "\r\n";
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// The user-data table's rows as the chart's records.
#include "chart/ChartInput.h"

#include "core/Text.h"

namespace ravelin {

namespace {
// The columns the chart reads, in the order of kUserDataHeadings.
constexpr std::size_t kDel = 0;
constexpr std::size_t kInhalt = 1;
constexpr std::size_t kDatumZeit = 2;
constexpr std::size_t kOrdNr = 3;
constexpr std::size_t kStatus = 4;
}  // namespace

std::vector<ChartRecord> ChartRecordsOf(const UserDataView& rows) {
  std::vector<ChartRecord> records;
  records.reserve(rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    ChartRecord record;
    record.del = Cp1252ToUtf8(rows.Cell(row, kDel));
    record.number = ParseNumberWithUnit(Cp1252ToUtf8(rows.Cell(row, kInhalt)));
    record.seconds = rows.Stamp(row);
    // Status is compared as raw bytes, without decoding: an empty cell or "0" leaves disturbed
    // false, while "1" or any other text sets it.
    const std::string status = rows.Cell(row, kStatus);
    record.disturbed = !status.empty() && status != "0";
    record.row = row;
    records.push_back(std::move(record));
  }
  return records;
}

std::string PointText(const UserDataView& rows, std::size_t row) {
  std::string text;
  // The lines follow this list, not the column indices 0 to 4, so "Datum / Zeit" comes before
  // "Inhalt".
  for (std::size_t column : {kDel, kDatumZeit, kInhalt, kOrdNr, kStatus}) {
    // The newline goes before every line but the first, so the text ends without one.
    if (!text.empty()) text += '\n';
    text += kUserDataHeadings[column];
    text += ": ";
    text += Cp1252ToUtf8(rows.Cell(row, column));
  }
  return text;
}

}  // namespace ravelin

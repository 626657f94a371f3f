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

std::vector<ChartRecord> ChartRecordsOf(const std::vector<UserDataRow>& rows) {
  std::vector<ChartRecord> records;
  records.reserve(rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const auto& cells = rows[row].cells;
    ChartRecord record;
    record.del = Cp1252ToUtf8(cells[kDel]);
    record.number = ParseNumberWithUnit(Cp1252ToUtf8(cells[kInhalt]));
    record.seconds = ParseStampText(Cp1252ToUtf8(cells[kDatumZeit]));
    record.disturbed = !cells[kStatus].empty() && cells[kStatus] != "0";
    record.row = row;
    records.push_back(std::move(record));
  }
  return records;
}

std::string PointText(const UserDataRow& row) {
  std::string text;
  for (std::size_t column : {kDel, kDatumZeit, kInhalt, kOrdNr, kStatus}) {
    if (!text.empty()) text += '\n';
    text += kUserDataHeadings[column];
    text += ": ";
    text += Cp1252ToUtf8(row.cells[column]);
  }
  return text;
}

}  // namespace ravelin

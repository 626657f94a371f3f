// SPDX-License-Identifier: Apache-2.0
// What the chart reads of a record: its DEL, its number with unit, its stamp
// in seconds and whether its status is disturbed. This is the one place where
// the user-data table's rows are turned into the chart's input; everything
// else in chart/ works on these records only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "telegram/CellValue.h"
#include "telegram/UserDataTable.h"

namespace ravelin {

struct ChartRecord {
  std::string del;                        // UTF-8, the "DEL" cell as the table shows it
  std::optional<NumberWithUnit> number;   // none when "Inhalt" is not a number
  std::optional<std::int64_t> seconds;    // UTC seconds since 1970; none when "Datum / Zeit" is "ungültig"
  bool disturbed = false;                 // "Status" is neither empty nor "0"
  std::size_t row = 0;                    // index of the row in the table
};

// One record per row, in the table's order: "Inhalt" read by
// ParseNumberWithUnit (decoded from Windows-1252 first), "Datum / Zeit" as
// the row's stamp seconds.
std::vector<ChartRecord> ChartRecordsOf(const UserDataView& rows);

// The text shown for a point: the row's "DEL", "Datum / Zeit", "Inhalt",
// "Ord.Nr." and "Status" cells, one "heading: cell" line each, decoded to UTF-8.
std::string PointText(const UserDataView& rows, std::size_t row);

}  // namespace ravelin

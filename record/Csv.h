// SPDX-License-Identifier: Apache-2.0
// The results of a batch as CSV: ";" between cells, RFC 4180 quoting, CR LF
// line ends, the record's columns (record/Columns.h).
#pragma once

#include <string>
#include <vector>

#include "record/BatchResult.h"

namespace ravelin {

enum class CsvFor {
  // For spreadsheet programs: UTF-8 with a byte-order mark, so that they show
  // umlauts, and a cell starting with = + - @ (or a tab or CR) gets a leading
  // apostrophe, so that no spreadsheet evaluates it as a formula.
  Spreadsheet,
  // For scripts: no byte-order mark, every cell exactly as it is.
  Script,
};

// One cell: first with what can pose made visible (VisibleText, CR and LF
// kept); in quotes, with its quotes doubled, when it holds ";", a quote,
// CR or LF; for a spreadsheet guarded against evaluation.
std::string CsvCell(std::string text, CsvFor target);

// The cells of one line joined by ";" and ended by CR LF.
template <typename Cells>
std::string CsvJoin(const Cells& cells, CsvFor target) {
  std::string line;
  bool first = true;
  for (const auto& cell : cells) {
    if (!first) line += ';';
    first = false;
    line += CsvCell(cell, target);
  }
  return line + "\r\n";
}

// The heading line, with the byte-order mark in front for a spreadsheet.
std::string CsvHead(CsvFor target);
// One line of a result.
std::string CsvLine(const BatchResult& result, CsvFor target);
// The whole file: the head and one line per result in the order given.
std::string BatchCsv(const std::vector<BatchResult>& results, CsvFor target);

}  // namespace ravelin

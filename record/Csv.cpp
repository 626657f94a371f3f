// SPDX-License-Identifier: Apache-2.0
#include "record/Csv.h"

#include <algorithm>

#include "core/Text.h"

namespace ravelin {

// Example: "-5" is plain, gets the apostrophe for a spreadsheet and leaves as '-5 without quotes.
// A cell that reaches the quoting step as say "hi" comes out as "say ""hi""".
std::string CsvCell(std::string text, CsvFor target) {
  // Printable ASCII without ";" and quotes, the most cells, needs no escape and no quotes.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != ';' && c != '"'; });
  // Only non-plain text passes through VisibleText, which keeps CR and LF so that they can be
  // quoted below.
  if (!plain) text = VisibleText(text, {/*keepLineEnds=*/true, /*shortEscapes=*/false});
  // The first character is tested after VisibleText, so the guard sees the text as it will be
  // written; Script output never gets the apostrophe.
  if (target == CsvFor::Spreadsheet && !text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos)
    text.insert(0, 1, '\'');
  // Plain text can hold neither ";" nor a quote, and the apostrophe needs no quotes, so the search
  // is skipped for it.
  if (plain || text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvHead(CsvFor target) {
  // EF BB BF is the UTF-8 byte-order mark, written only in front of the heading line, once per
  // file.
  return (target == CsvFor::Spreadsheet ? "\xEF\xBB\xBF" : "") + CsvJoin(kRecordHeadings, target);
}

std::string CsvLine(const BatchResult& result, CsvFor target) { return CsvJoin(RecordCells(result), target); }

std::string BatchCsv(const std::vector<BatchResult>& results, CsvFor target) {
  std::string csv = CsvHead(target);
  for (const BatchResult& result : results) csv += CsvLine(result, target);
  return csv;
}

}  // namespace ravelin

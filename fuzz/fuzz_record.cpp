// SPDX-License-Identifier: Apache-2.0
// The report and the CSV of a batch on hostile texts: file names, messages,
// senders, identifications and signing times as a telegram or the file system
// may hand them over. Besides the sanitizers, the report is valid UTF-8 with
// one row per result and no markup from the texts, and the CSV, read back
// by RFC 4180, gives every cell exactly (for scripts) or guarded against
// evaluation (for a spreadsheet).
#include <array>
#include <string>
#include <vector>

#include "core/Text.h"
#include "fuzz/FuzzInput.h"
#include "record/Csv.h"
#include "record/Report.h"

using namespace ravelin;

namespace {

std::string Text(fuzz::Input& in) {
  const std::vector<uint8_t> bytes = in.Bytes(in.Byte() % 48);
  return std::string(bytes.begin(), bytes.end());
}

// The lines of a CSV text, each split into its cells, by RFC 4180 with ";".
std::vector<std::vector<std::string>> ReadCsv(const std::string& csv) {
  std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    std::string& cell = lines.back().back();
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"' && cell.empty()) {
      quoted = true;
    } else if (c == ';') {
      lines.back().emplace_back();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      ++i;
      lines.emplace_back(1);
    } else {
      fuzz::Require(c != '\r' && c != '\n' && c != '"', "a line end or quote outside quotes");
      cell += c;
    }
  }
  fuzz::Require(!quoted, "an unclosed quote");
  fuzz::Require(lines.back().size() == 1 && lines.back()[0].empty(), "a last line without CR LF");
  lines.pop_back();
  return lines;
}

// Each distinct text replaced by a harmless one of its own (the empty text
// stays empty), so that a report of the harmless texts has the structure the
// hostile texts must not change.
struct Harmless {
  std::vector<std::string> seen;
  void operator()(std::string& text) {
    if (text.empty()) return;
    std::size_t k = 0;
    while (k < seen.size() && seen[k] != text) ++k;
    if (k == seen.size()) seen.push_back(text);
    text = "t" + std::to_string(k);
  }
};

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  std::vector<BatchResult> results(in.Byte() % 4);
  for (BatchResult& r : results) {
    r.path = Text(in);
    r.verdict = static_cast<Verdict>(in.Byte() % 4);
    r.message = Text(in);
    if (in.Byte() & 1) r.fileCrc = 0x12345678u * in.Byte();
    r.read = in.Byte() & 1;
    r.sender = Text(in);
    r.identification = Text(in);
    r.signedAt = Text(in);
    r.records = in.Byte();
  }
  ReportFacts facts;
  facts.checkedAt = Text(in);
  facts.program = Text(in);
  facts.keys.fromFile = in.Byte() & 1;
  facts.keys.path = Text(in);
  facts.keys.x = Text(in);
  facts.keys.y = Text(in);

  const std::string page = ReportHtml(facts, results);
  fuzz::Require(ValidUtf8(page) == page, "a report that is not UTF-8");
  // A text cannot add or close a row: the report has the rows of the same
  // report made of harmless texts.
  Harmless harmless;
  std::vector<BatchResult> plainResults = results;
  for (BatchResult& r : plainResults) {
    for (std::string* text : {&r.path, &r.message, &r.sender, &r.identification, &r.signedAt}) harmless(*text);
  }
  ReportFacts plainFacts = facts;
  for (std::string* text : {&plainFacts.checkedAt, &plainFacts.program, &plainFacts.keys.path, &plainFacts.keys.x,
                            &plainFacts.keys.y}) {
    harmless(*text);
  }
  const std::string plain = ReportHtml(plainFacts, plainResults);
  fuzz::Require(Count(page, "<tr") == Count(plain, "<tr") && Count(page, "</tr>") == Count(plain, "</tr>") &&
                    Count(page, "<table") == Count(plain, "<table"),
                "a text made its own table row");
  fuzz::Require(Count(page, "<tr") == Count(page, "</tr>"), "a table row left open");
  fuzz::Require(Count(page, "<script") == 0 && Count(page, "<td") == Count(page, "</td>"),
                "markup from a text reached the report");

  for (const CsvFor target : {CsvFor::Script, CsvFor::Spreadsheet}) {
    std::string csv = BatchCsv(results, target);
    if (target == CsvFor::Spreadsheet) {
      fuzz::Require(csv.compare(0, 3, "\xEF\xBB\xBF") == 0, "a spreadsheet CSV without byte-order mark");
      csv.erase(0, 3);
    }
    const std::vector<std::vector<std::string>> lines = ReadCsv(csv);
    fuzz::Require(lines.size() == results.size() + 1, "a CSV line count that is not one per result");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      fuzz::Require(lines[i].size() == kRecordColumns, "a CSV line without every column");
      for (std::size_t c = 0; c < kRecordColumns; ++c) {
        // A cell reads back as its text with control characters and bytes that
        // are not UTF-8 made visible, line ends kept.
        const std::string want = i == 0 ? std::string(kRecordHeadings[c])
                                        : VisibleText(RecordCells(results[i - 1])[c], {/*keepLineEnds=*/true,
                                                                                       /*shortEscapes=*/false});
        const bool guarded = target == CsvFor::Spreadsheet && !want.empty() &&
                             std::string("=+-@\t\r").find(want[0]) != std::string::npos;
        fuzz::Require(lines[i][c] == (guarded ? "'" + want : want), "a CSV cell that does not read back");
      }
    }
  }
  return 0;
}

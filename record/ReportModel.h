// SPDX-License-Identifier: Apache-2.0
// The record of a check ("Prüfprotokoll") as a document of plain texts, made
// once and written twice: as an HTML page (record/Report.h) and painted as
// PDF pages (forms/ReportPdf). Both show the same sections in the same order:
//
//   head            title, check time, program and its source, keys, period, Prüfer, Bemerkung, result
//   Auffälligkeiten every row that is not "unversehrt": FALSCH, then without key, then the rest
//   je Station      one line per sender and identification
//   (further sections handed in by the caller, such as completeness)
//   alle Telegramme every row in list order, its SHA-256 as a line under the file name
//   closing         what the signature covers; a line for date and signature
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "check/Check.h"
#include "record/BatchResult.h"
#include "record/Columns.h"
#include "record/ProgramIdentity.h"

namespace ravelin {

// One line of a text: UTF-8, shown as it is (outside texts have been made
// visible already); in a fixed-width font where `mono`.
struct ReportText {
  std::string text;
  bool mono = false;
};

// A fact of the head: its label and its lines.
struct ReportFact {
  std::string label;
  std::vector<ReportText> lines;
  bool bold = false;
};

struct ReportColumn {
  std::string heading;
  int percent = 0;  // share of the table's width
  ColumnAlign align = ColumnAlign::Left;
  bool mono = false;
  bool nowrap = false;  // a short text kept on one line
  bool breakAnywhere = false;  // a path: broken anywhere when it has no blank
};

struct ReportRow {
  std::vector<std::string> cells;  // one per column
  std::string under;               // a line in fixed-width font under the row, from the second column on; may be empty
  Verdict verdict = Verdict::Intact;  // colours the cell of the table's verdict column
};

struct ReportTable {
  std::vector<ReportColumn> columns;
  std::vector<ReportRow> rows;
  int verdictColumn = -1;  // the column whose cell carries the verdict's marker, or -1
  bool shaded = true;      // every other row shaded
};

struct DocumentSection {
  std::string title;                    // empty: no heading
  std::vector<std::string> paragraphs;  // before the table
  std::optional<ReportTable> table;
  bool signatureLine = false;           // ends with lines for place, date and signature
};

struct ReportDocument {
  std::string title;      // "Prüfprotokoll"
  std::string checkedAt;  // on every page
  std::vector<ReportFact> head;
  std::vector<DocumentSection> sections;
};

// One key file of a check's register.
struct ReportKeyFile {
  std::string path;  // as given or found
  uint32_t fileCrc = 0;
  std::string fileSha256;  // 64 hex digits; empty when the file could not be read
  std::size_t validKeys = 0;
  std::optional<std::string> failure;  // why it gives no key
};

// Where the keys of a check came from.
struct ReportKeys {
  bool fromFile = false;
  std::string path;  // key file as given; the first of a register
  uint32_t fileCrc = 0;
  std::string fileSha256;  // 64 hex digits
  std::size_t validKeys = 0;
  int line = 0;      // for a record of one telegram: the key file's line the key came from; 0 unknown
  std::string x, y;  // typed keys, as bytes
  // A register of more than one file (or found in a folder): every file, the
  // summary line and the conflicts' texts.
  std::vector<ReportKeyFile> files;
  std::string summary;
  std::vector<std::string> conflicts;
};
ReportKeys DescribeKeys(const KeySource& keys);

struct ReportFacts {
  std::string checkedAt;      // CheckTimeText
  std::string program;        // ProgramIdentity: name, version, CRC-32
  std::string programSha256;  // ProgramSha256
  // The source and build date of the program making the record: this
  // build's own unless set otherwise.
  std::string programSource = SourceIdentity();
  std::string programBuilt = BuildDate();
  ReportKeys keys;
  std::optional<std::string> period;  // the period the check was asked to cover, as given
  std::string checker;                // "Prüfer"
  std::string note;                   // "Bemerkung"
  // The journal's head hash once the check is written into a journal: the
  // last link of its chain, so that a filed report anchors the journal.
  std::optional<std::string> journalHead;
  // For a record of one telegram: its header fields, R and S, as label and
  // text (shown as they are, after VisibleText).
  std::vector<ReportFact> telegram;
  // Sections that stand after the summary per station (completeness, say).
  std::vector<DocumentSection> afterStations;
};

// The place of the summary per station among the document's sections;
// sections made elsewhere follow it.
constexpr std::size_t kStationsSection = 1;

// The document of a check of `results` (in list order).
ReportDocument MakeReport(const ReportFacts& facts, const std::vector<BatchResult>& results);

// The rows not "unversehrt" in the order "Auffälligkeiten" lists them:
// FALSCH, then those without a key, then every other, then intact rows with
// a notice, each group in list order. Returns indices into `results`.
std::vector<std::size_t> ProblemOrder(const std::vector<BatchResult>& results);

// The sentence on what the signature covers.
extern const char* const kSignatureCovers;

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// The completeness of a check as a section of the report, self-contained:
// the same content as an HTML fragment for the report page and as plain
// texts for a report painted page by page.
#pragma once

#include <string>
#include <vector>

#include "record/Completeness.h"
#include "record/ReportModel.h"

namespace ravelin {

struct ReportSection {
  std::string title;                              // "Vollständigkeit"
  std::string summary;                            // CompletenessSummary
  std::vector<std::string> headings;              // of the table
  // One row per finding, each with its station, address, DEL, first and last
  // value, values and interval: the problems (gaps, contradictions, periods
  // not covered) first, then the other findings (doubles, stamps not valid),
  // then a row "vollständig" for each series without a finding. No cell
  // holds a line feed.
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> problem;                      // per row: a gap, a contradiction or a period not covered
  std::vector<bool> finding;                      // per row: anything but "vollständig"
  std::vector<std::string> notes;                 // lines under the table: the keys without telegram
  // The same keys as rows of the table's columns: identification, address,
  // the finding (the note's text), the others empty.
  std::vector<std::vector<std::string>> noteRows;
  std::string html;                               // all of the above as an HTML fragment (h2, p, table)
};

// Columns: "Station", "Adresse", "DEL", "erster Wert", "letzter Wert",
// "Werte", "Intervall", "Befund" (one finding, or "vollständig").
// Texts from outside are made visible, and escaped in the HTML.
ReportSection CompletenessSection(const CompletenessResult& result);

// The same section for the report document that is painted as PDF: the
// summary and the keys without telegram as paragraphs, then the table, the
// findings marked red where a series has a problem.
DocumentSection CompletenessDocumentSection(const ReportSection& section);

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
#include "record/CompletenessReport.h"

#include <algorithm>
#include <iterator>

#include "check/View.h"
#include "core/MessageError.h"
#include "core/Text.h"
#include "record/GasDayCompleteness.h"
#include "record/Report.h"

namespace ravelin {

namespace {

// Escapes first and only then turns line feeds into "<br />", so the inserted tags are not escaped
// themselves.
std::string Html(const std::string& text) {
  std::string out;
  for (const char c : HtmlEscaped(text)) {
    if (c == '\n')
      out += "<br />";
    else
      out += c;
  }
  return out;
}

}  // namespace

// Builds the rows first, sorts them by rank, derives the problem and finding flags from that rank,
// and then renders the HTML from the finished fields. The HTML therefore always shows the same
// order as the rows.
ReportSection CompletenessSection(const CompletenessResult& result) {
  ReportSection section;
  section.title = "Vollständigkeit";
  section.summary = CompletenessSummary(result);
  section.headings = {"Station", "Adresse", "DEL", "erster Wert", "letzter Wert", "Werte", "Intervall", "Befund"};
  // Rank 0: problems, 1: other findings, 2: complete; stable within a rank,
  // so that a series's findings stay in time order.
  struct Row {
    int rank;
    std::vector<std::string> cells;
  };
  std::vector<Row> rows;
  // Every series yields at least one row: either its findings, or a row "vollständig" when nothing
  // judged it.
  for (const SeriesCompleteness& s : result.series) {
    const std::vector<std::string> series = {VisibleText(Cp1252ToUtf8(s.identification)),
                                             VisibleText(DisplayAddress(s.address)),
                                             VisibleText(Cp1252ToUtf8(s.del)),
                                             s.first ? StampText(*s.first) : std::string(),
                                             s.last ? StampText(*s.last) : std::string(),
                                             std::to_string(s.values),
                                             IntervalText(s.interval)};
    // Copies the seven series cells into each new row and appends the finding, so every row has
    // eight cells and the finding is always the last one.
    auto add = [&](int rank, std::string finding) {
      rows.push_back({rank, series});
      rows.back().cells.push_back(std::move(finding));
    };
    // Only doubles rank as a mere finding; every other issue kind, gaps and contradictions among
    // them, ranks as a problem.
    for (const SeriesIssue& issue : s.issues) add(issue.kind == IssueKind::Double ? 1 : 0, IssueText(issue));
    if (s.invalidStamps > 0) add(1, std::to_string(s.invalidStamps) + " ohne gültigen Zeitstempel");
    // Gas-day lines below do not set this flag, so a series whose only rows are gas-day lines
    // still gets a row "vollständig".
    bool judged = !s.issues.empty() || s.invalidStamps > 0;
    if (s.IntervalUnknown()) {
      add(0, "Intervall nicht bestimmbar");
      judged = true;
    }
    // Gas days are judged only for a period made of whole gas days. If zone data are missing,
    // GasDaysOf throws and the series keeps only its UTC findings.
    if (JudgesGasDays(result)) {
      try {
        // The test for "fehl" matches the texts GasDayFinding writes ("1 Wert fehlt", "n Werte
        // fehlen"), so a day with missing values ranks as a problem, while a run of complete days
        // ranks 2.
        for (const std::string& line : GasDayFindings(GasDaysOf(s, result.period))) {
          // A gas day with values missing is a finding; the runs of complete days are not.
          add(line.find("fehl") != std::string::npos ? 0 : 2, line);
        }
      } catch (const MessageError&) {
        // Without zone data the UTC findings stand alone.
      }
    }
    if (!judged) add(2, "vollständig");
  }
  // A stable sort keeps the insertion order within each rank, so the rows of one series stay in
  // their order and the series keep the order of result.series.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.rank < b.rank; });
  for (Row& row : rows) {
    // Rank 0 marks a problem, and ranks 0 and 1 both count as a finding; only rank 2 rows,
    // "vollständig" and complete gas days, are neither.
    section.problem.push_back(row.rank == 0);
    section.finding.push_back(row.rank < 2);
    section.rows.push_back(std::move(row.cells));
  }
  // Every note also becomes a row of eight cells. Keys fill station and address, while stations
  // without values and header remarks leave all but the last cell empty.
  for (const RegisterKey& key : result.keysWithoutTelegram) {
    section.notes.push_back(KeyWithoutTelegramText(key));
    section.noteRows.push_back({VisibleText(Cp1252ToUtf8(key.identification)), VisibleText(DisplayAddress(key.address)),
                                "", "", "", "", "", section.notes.back()});
  }
  for (const RegisterStation& station : result.stationsWithoutValues) {
    section.notes.push_back(StationWithoutValuesText(station));
    section.noteRows.push_back({"", "", "", "", "", "", "", section.notes.back()});
  }
  for (const HeaderRemark& remark : result.headerRemarks) {
    section.notes.push_back(HeaderRemarkText(remark));
    section.noteRows.push_back({"", "", "", "", "", "", "", section.notes.back()});
  }

  std::string& html = section.html;
  html += "<h2>" + Html(section.title) + "</h2>\n<p><b>" + Html(section.summary) + "</b></p>\n";
  if (!section.rows.empty()) {
    html += "<table class=\"rows\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n";
    html += "<thead><tr bgcolor=\"#d0d0d0\">";
    for (const std::string& heading : section.headings) html += "<th align=\"left\">" + Html(heading) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (std::size_t r = 0; r < section.rows.size(); ++r) {
      // Every second row, counting from the second, gets a grey background.
      html += r % 2 == 1 ? "<tr bgcolor=\"#ececec\">" : "<tr>";
      const std::vector<std::string>& cells = section.rows[r];
      for (std::size_t c = 0; c < cells.size(); ++c) {
        // The last cell is the finding; column 5 ("Werte") is right-aligned. All other cells,
        // including the finding, use their own cell style: the finding may wrap, the others may
        // not.
        const bool findings = c + 1 == cells.size();
        html += findings || c == 5 ? (c == 5 ? "<td align=\"right\">" : "<td>") : "<td class=\"nowrap\">";
        if (findings && section.problem[r])
          html += "<span class=\"falsch\">" + Html(cells[c]) + "</span>";
        else
          html += Html(cells[c]);
        html += "</td>";
      }
      html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
  }
  for (const std::string& note : section.notes) html += "<p class=\"np\">" + Html(note) + "</p>\n";
  return section;
}

// Reuses the rows and flags CompletenessSection already sorted, so the PDF lists the rows in the
// same order as the HTML.
DocumentSection CompletenessDocumentSection(const ReportSection& section) {
  DocumentSection document;
  document.title = section.title;
  document.paragraphs.push_back(section.summary);
  document.paragraphs.insert(document.paragraphs.end(), section.notes.begin(), section.notes.end());
  // Without rows the document has only the summary and notes as paragraphs, and no table.
  if (section.rows.empty()) return document;
  // Shares of the width, in the order of the headings.
  constexpr int kPercent[] = {16, 6, 7, 12, 12, 6, 8, 33};
  ReportTable table;
  for (std::size_t c = 0; c < section.headings.size(); ++c) {
    ReportColumn column;
    column.heading = section.headings[c];
    // The eight shares add up to 100; any further heading would get 10.
    column.percent = c < std::size(kPercent) ? kPercent[c] : 10;
    column.align = c == 5 ? ColumnAlign::Right : ColumnAlign::Left;
    // Column 0 (station) and the finding column may wrap; columns 1 to 6 may not.
    column.nowrap = c >= 1 && c <= 6;
    column.breakAnywhere = c + 1 == section.headings.size();  // file names in the findings
    table.columns.push_back(column);
  }
  table.verdictColumn = static_cast<int>(section.headings.size()) - 1;
  for (std::size_t r = 0; r < section.rows.size(); ++r) {
    ReportRow row;
    row.cells = section.rows[r];
    // A row counts as "Falsch" only when its problem flag exists and is set; otherwise it counts
    // as intact.
    row.verdict = r < section.problem.size() && section.problem[r] ? Verdict::Falsch : Verdict::Intact;
    table.rows.push_back(std::move(row));
  }
  document.table = std::move(table);
  return document;
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
#include "record/Report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "checksum/Crc32.h"
#include "core/Text.h"

namespace ravelin {

// Local "DD.MM.YYYY hh:mm:ss" of `when` followed by its UTC offset as " +hh:mm"; an empty string
// when either conversion fails.
std::string CheckTimeText(std::time_t when) {
  std::tm local{}, utc{};
  if (localtime_r(&when, &local) == nullptr || gmtime_r(&when, &utc) == nullptr) return "";
  char text[64];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
  // Minutes east of UTC, from the two clock readings of the same moment (the
  // C library of Windows has no tm_gmtoff); they are at most a day apart.
  const int days = local.tm_year != utc.tm_year ? (local.tm_year > utc.tm_year ? 1 : -1) : local.tm_yday - utc.tm_yday;
  // Local 00:30 on the first day of a year against UTC 23:30 on the last day of the year before:
  // years differ and local is later, so days is 1 and offset is 1440 + (0 − 23)·60 + 0 = 60
  // minutes.
  const long offset = days * 1440L + (local.tm_hour - utc.tm_hour) * 60L + (local.tm_min - utc.tm_min);
  char zone[32];
  // Sign first, then hours and minutes of the absolute value: an offset of −90 gives " -01:30".
  std::snprintf(zone, sizeof zone, " %c%02ld:%02ld", offset < 0 ? '-' : '+', std::labs(offset) / 60,
                std::labs(offset) % 60);
  return std::string(text) + zone;
}

// Replaces the five characters HTML treats specially, so the text can stand in element content and
// in quoted attributes; the reserve allows one eighth extra.
std::string HtmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

// The colour of each result's marker; the word beside it says the same.
const char* VerdictClass(Verdict verdict) {
  // NotChecked falls through to "ng", the grey class.
  switch (verdict) {
    case Verdict::Intact: return "ok";
    case Verdict::Falsch: return "falsch";
    case Verdict::NotCheckable: return "np";
    case Verdict::NotChecked: break;
  }
  return "ng";
}

// The @page rule, word-break and print-color-adjust serve browsers. The rows
// are told apart by shading every other one rather than by ruled cells.
const char* const kStyle =
    "@page { size: A4 landscape; margin: 12mm; }\n"
    "body { font-family: 'DejaVu Sans', Arial, Helvetica, sans-serif; font-size: 8pt; color: #000000; "
    "-webkit-print-color-adjust: exact; print-color-adjust: exact; }\n"
    "h1 { font-size: 16pt; font-weight: bold; margin-bottom: 6pt; }\n"
    "h2 { font-size: 12pt; font-weight: bold; margin-top: 12pt; margin-bottom: 4pt; }\n"
    "table.facts { margin-bottom: 10pt; }\n"
    "th { font-weight: bold; white-space: nowrap; text-align: left; }\n"
    "td { vertical-align: top; }\n"
    "td.label { font-weight: bold; }\n"
    "td.path { word-break: break-all; }\n"
    ".nowrap { white-space: nowrap; }\n"
    ".mono { font-family: 'DejaVu Sans Mono', 'Courier New', monospace; white-space: nowrap; }\n"
    "td.under { font-size: 7pt; color: #404040; }\n"
    "p.sign { margin-top: 24pt; }\n"
    ".ok { color: #1b7a1b; }\n"
    ".falsch { color: #c00000; font-weight: bold; }\n"
    ".np { color: #a05a00; font-weight: bold; }\n"
    ".ng { color: #606060; }\n";

// Escaped text, wrapped in a monospace span when the line asks for it.
std::string Line(const ReportText& line) {
  const std::string text = HtmlEscaped(line.text);
  return line.mono ? "<span class=\"mono\">" + text + "</span>" : text;
}

// One row of the facts table: the label cell, then the fact's lines joined by <br />, with one <b>
// around all of them when bold.
void Fact(std::string& page, const ReportFact& fact) {
  page += "<tr><td class=\"label\" width=\"120\">" + HtmlEscaped(fact.label) + "</td><td>";
  if (fact.bold) page += "<b>";
  for (std::size_t i = 0; i < fact.lines.size(); ++i) {
    if (i > 0) page += "<br />";
    page += Line(fact.lines[i]);
  }
  if (fact.bold) page += "</b>";
  page += "</td></tr>\n";
}

// The attributes of a cell of `column`: its style class and its alignment.
std::string CellAttributes(const ReportColumn& column) {
  // One class at most: mono wins over nowrap, nowrap over breakAnywhere; an alignment other than
  // Center or Right adds no attribute.
  std::string attributes;
  if (column.mono)
    attributes += " class=\"mono\"";
  else if (column.nowrap)
    attributes += " class=\"nowrap\"";
  else if (column.breakAnywhere)
    attributes += " class=\"path\"";
  if (column.align == ColumnAlign::Center) attributes += " align=\"center\"";
  if (column.align == ColumnAlign::Right) attributes += " align=\"right\"";
  return attributes;
}

void Table(std::string& page, const ReportTable& table) {
  page += "<table class=\"rows\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n";
  page += "<thead><tr bgcolor=\"#d0d0d0\">";
  for (const ReportColumn& column : table.columns)
    page += "<th align=\"left\" width=\"" + std::to_string(column.percent) + "%\">" + HtmlEscaped(column.heading) + "</th>";
  page += "</tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const ReportRow& row = table.rows[i];
    // With shading, every row of odd index, the second, fourth and so on, gets the grey
    // background.
    const char* const open = table.shaded && i % 2 == 1 ? "<tr bgcolor=\"#ececec\">" : "<tr>";
    page += open;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      // A row with fewer cells than columns gets empty cells for the rest.
      const std::string& cell = c < row.cells.size() ? row.cells[c] : std::string();
      page += "<td" + CellAttributes(table.columns[c]) + ">";
      // verdictColumn is compared as an int, so a negative value marks no column.
      if (static_cast<int>(c) == table.verdictColumn) {
        // The result: a coloured marker and its word, so that it never rests on colour alone.
        page += std::string("<span class=\"") + VerdictClass(row.verdict) + "\">&#9632;&nbsp;" + HtmlEscaped(cell) +
                "</span>";
      } else {
        page += HtmlEscaped(cell);
      }
      page += "</td>";
    }
    page += "</tr>\n";
    // The note under a row reuses the row's opening tag, so it shares its shading, and spans every
    // column but the first.
    if (!row.under.empty()) {
      page += open;
      page += "<td></td><td class=\"under mono\" colspan=\"" + std::to_string(table.columns.size() - 1) + "\">" +
              HtmlEscaped(row.under) + "</td></tr>\n";
    }
  }
  page += "</tbody>\n</table>\n";
}

}  // namespace

std::string ReportHtml(const ReportDocument& document, const std::vector<std::string>& fragments) {
  std::size_t rows = 0;
  for (const DocumentSection& section : document.sections)
    if (section.table) rows += section.table->rows.size();
  std::string page;
  // A rough size estimate, 500 bytes per table row on top of a fixed part.
  page.reserve(2048 + rows * 500);
  page += "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\" />\n<title>" +
          HtmlEscaped(document.title) + "</title>\n";
  page += "<style type=\"text/css\">\n";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n<h1>" + HtmlEscaped(document.title) + "</h1>\n";
  page += "<table class=\"facts\" cellspacing=\"0\" cellpadding=\"2\">\n";
  for (const ReportFact& fact : document.head) Fact(page, fact);
  page += "</table>\n";
  for (std::size_t s = 0; s < document.sections.size(); ++s) {
    const DocumentSection& section = document.sections[s];
    if (!section.title.empty()) page += "<h2>" + HtmlEscaped(section.title) + "</h2>\n";
    for (const std::string& paragraph : section.paragraphs) page += "<p>" + HtmlEscaped(paragraph) + "</p>\n";
    if (section.table) Table(page, *section.table);
    if (section.signatureLine)
      page += "<p class=\"sign\">Ort, Datum: ______________________________ &nbsp;&nbsp;&nbsp; "
              "Unterschrift: ______________________________</p>\n";
    // Sections made elsewhere stand behind the summary per station.
    if (s == kStationsSection)
      for (const std::string& fragment : fragments) page += fragment;
  }
  page += "</body>\n</html>\n";
  return page;
}

std::string ReportHtml(const ReportFacts& facts, const std::vector<BatchResult>& results,
                       const std::vector<std::string>& sections) {
  // Builds the document from the facts and results, then renders it like the other overload, with
  // `sections` as the fragments.
  return ReportHtml(MakeReport(facts, results), sections);
}

}  // namespace ravelin

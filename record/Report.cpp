#include "record/Report.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "checksum/Crc32.h"
#include "core/Text.h"

namespace ravelin {

std::string CheckTimeText(std::time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return "";
  char text[64];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
  const long offset = local.tm_gmtoff / 60;  // minutes east of UTC
  char zone[32];
  std::snprintf(zone, sizeof zone, " %c%02ld:%02ld", offset < 0 ? '-' : '+', std::labs(offset) / 60,
                std::labs(offset) % 60);
  return std::string(text) + zone;
}

ReportKeys DescribeKeys(const KeySource& keys) {
  ReportKeys described;
  described.fromFile = keys.table.has_value();
  if (described.fromFile) {
    described.path = keys.path;
    described.fileCrc = keys.fileCrc;
    described.validKeys = keys.table->size();
  } else {
    described.x = keys.x;
    described.y = keys.y;
  }
  return described;
}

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

// A text from a file or the file system, ready for the page: what can pose made visible, then escaped.
std::string Shown(const std::string& bytes) { return HtmlEscaped(VisibleText(bytes)); }

// The colour of each result's marker; the word beside it says the same.
const char* VerdictClass(Verdict verdict) {
  switch (verdict) {
    case Verdict::Intact: return "ok";
    case Verdict::Falsch: return "falsch";
    case Verdict::NotCheckable: return "np";
    case Verdict::NotChecked: break;
  }
  return "ng";
}

// Qt's rich text reads the attributes and the simple selectors below; the
// @page rule, word-break and print-color-adjust serve browsers and are
// skipped by Qt. The rows are told apart by shading every other one rather
// than by ruled cells: Qt lays out and draws collapsed cell borders several
// times slower, which a report of thousands of rows feels.
const char* const kStyle =
    "@page { size: A4 landscape; margin: 12mm; }\n"
    "body { font-family: 'DejaVu Sans', Arial, Helvetica, sans-serif; font-size: 8pt; color: #000000; "
    "-webkit-print-color-adjust: exact; print-color-adjust: exact; }\n"
    "h1 { font-size: 16pt; font-weight: bold; margin-bottom: 6pt; }\n"
    "table.facts { margin-bottom: 10pt; }\n"
    "th { font-weight: bold; white-space: nowrap; }\n"
    "td { vertical-align: top; }\n"
    "td.label { font-weight: bold; }\n"
    "td.path { word-break: break-all; }\n"
    ".nowrap { white-space: nowrap; }\n"
    ".mono { font-family: 'DejaVu Sans Mono', 'Courier New', monospace; white-space: nowrap; }\n"
    ".ok { color: #1b7a1b; }\n"
    ".falsch { color: #c00000; font-weight: bold; }\n"
    ".np { color: #a05a00; font-weight: bold; }\n"
    ".ng { color: #606060; }\n";

void Fact(std::string& page, const char* label, const std::string& html) {
  page += "<tr><td class=\"label\" width=\"120\">";
  page += label;
  page += "</td><td>" + html + "</td></tr>\n";
}

std::string KeysHtml(const ReportKeys& keys) {
  if (!keys.fromFile)
    return "Schlüssel eingegeben<br />X: <span class=\"mono\">" + Shown(Cp1252ToUtf8(keys.x)) +
           "</span><br />Y: <span class=\"mono\">" + Shown(Cp1252ToUtf8(keys.y)) + "</span>";
  return Shown(keys.path) + "<br />Prüfsumme: " + Crc32Text(keys.fileCrc) + ", " + std::to_string(keys.validKeys) +
         (keys.validKeys == 1 ? " gültiger Schlüssel" : " gültige Schlüssel");
}

// The attributes of a cell of `column`: its style class and its alignment.
std::string CellAttributes(const ColumnSpec& column) {
  std::string attributes;
  if (column.reportClass) attributes += std::string(" class=\"") + column.reportClass + "\"";
  if (column.align == ColumnAlign::Center) attributes += " align=\"center\"";
  if (column.align == ColumnAlign::Right) attributes += " align=\"right\"";
  return attributes;
}

void Row(std::string& page, std::size_t number, const BatchResult& result) {
  const std::array<std::string, kRecordColumns> cells = RecordCells(result);
  page += number % 2 == 0 ? "<tr bgcolor=\"#ececec\">" : "<tr>";
  page += "<td align=\"right\">" + std::to_string(number) + "</td>";
  for (std::size_t c = 0; c < kRecordColumns; ++c) {
    if (!kRecordColumnSpecs[c].reportWidth) continue;
    page += "<td" + CellAttributes(kRecordColumnSpecs[c]) + ">";
    if (kRecordColumnSpecs[c].column == RecordColumn::Ergebnis) {
      // The result: a coloured marker and its word, so that it never rests on colour alone.
      const char* cls = VerdictClass(result.verdict);
      page += std::string("<span class=\"") + cls + "\">&#9632;&nbsp;" + Shown(cells[c]) + "</span>";
    } else {
      page += Shown(cells[c]);
    }
    page += "</td>";
  }
  page += "</tr>\n";
}

}  // namespace

std::string ReportHtml(const ReportFacts& facts, const std::vector<BatchResult>& results) {
  std::string page;
  page.reserve(1024 + results.size() * 400);
  page += "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\" />\n<title>Prüfprotokoll</title>\n";
  page += "<style type=\"text/css\">\n";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n<h1>Prüfprotokoll</h1>\n";
  page += "<table class=\"facts\" cellspacing=\"0\" cellpadding=\"2\">\n";
  Fact(page, "Prüfung am", Shown(facts.checkedAt));
  Fact(page, "Programm", Shown(facts.program));
  Fact(page, facts.keys.fromFile ? "Schlüssel-Datei" : "Schlüssel", KeysHtml(facts.keys));
  Fact(page, "Ergebnis", "<b>" + Shown(SummaryText(Summarize(results))) + "</b>");
  page += "</table>\n";

  page += "<table class=\"rows\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n";
  page += "<thead><tr bgcolor=\"#d0d0d0\">";
  page += "<th align=\"left\" width=\"3%\">Nr.</th>";
  for (std::size_t c = 0; c < kRecordColumns; ++c)
    if (kRecordColumnSpecs[c].reportWidth) page += std::string("<th align=\"left\" width=\"") + kRecordColumnSpecs[c].reportWidth + "\">" +
            kRecordColumnSpecs[c].heading + "</th>";
  page += "</tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < results.size(); ++i) Row(page, i + 1, results[i]);
  page += "</tbody>\n</table>\n</body>\n</html>\n";
  return page;
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// The record of a check ("Prüfprotokoll") as one self-contained HTML page:
// inline CSS, no scripts, laid out for A4 across, written as text. Its
// sections are those of the document (record/ReportModel.h), which the
// desktop program also paints as PDF pages.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "record/BatchResult.h"
#include "record/ProgramIdentity.h"
#include "record/ReportModel.h"

namespace ravelin {

// The moment of a check in local time with the offset from UTC:
// "12.12.2025 16:40:12 +01:00".
std::string CheckTimeText(std::time_t when);

// The page of `document`. Every text is HTML-escaped; outside texts have been
// made visible when the document was made. `fragments` (HTML) follow the
// summary per station.
std::string ReportHtml(const ReportDocument& document, const std::vector<std::string>& fragments = {});

// The page of a check: ReportHtml(MakeReport(facts, results)). Sections made
// elsewhere as HTML fragments (such as the completeness) stand after the
// summary per station, in the order given.
std::string ReportHtml(const ReportFacts& facts, const std::vector<BatchResult>& results,
                       const std::vector<std::string>& sections = {});

// `text` with & < > " ' written as character references.
std::string HtmlEscaped(const std::string& text);

}  // namespace ravelin

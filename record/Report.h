// SPDX-License-Identifier: Apache-2.0
// The record of a batch check ("Prüfprotokoll") as one self-contained HTML
// page: inline CSS, no scripts, laid out for A4. It keeps within the HTML that
// Qt's rich text understands, so that the desktop program's PDF of it and a
// browser show the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "record/BatchResult.h"
#include "record/ProgramIdentity.h"
#include "check/Keys.h"

namespace ravelin {

// The moment of a check in local time with the offset from UTC:
// "12.12.2025 16:40:12 +01:00".
std::string CheckTimeText(std::time_t when);

// One key file of a check's register.
struct ReportKeyFile {
  std::string path;  // as given or found
  uint32_t fileCrc = 0;
  std::size_t validKeys = 0;
  std::optional<std::string> failure;  // why it gives no key
};

// Where the keys of a check came from.
struct ReportKeys {
  bool fromFile = false;
  std::string path;  // key file as given; the first of a register
  uint32_t fileCrc = 0;
  std::size_t validKeys = 0;
  std::string x, y;  // typed keys, as bytes
  // A register of more than one file (or found in a folder): every file, the
  // summary line and the conflicts' texts.
  std::vector<ReportKeyFile> files;
  std::string summary;
  std::vector<std::string> conflicts;
};
ReportKeys DescribeKeys(const KeySource& keys);

struct ReportFacts {
  std::string checkedAt;  // CheckTimeText
  std::string program;    // ProgramIdentity
  ReportKeys keys;
};

// The page: title, facts, summary and one row per result in the order given.
// Every text from outside (paths, messages, identifications) is shown
// through VisibleText, then HTML-escaped.
// Sections made elsewhere (HTML fragments, such as the completeness) follow
// the rows in the order given.
std::string ReportHtml(const ReportFacts& facts, const std::vector<BatchResult>& results,
                       const std::vector<std::string>& sections = {});

// `text` with & < > " ' written as character references.
std::string HtmlEscaped(const std::string& text);

}  // namespace ravelin

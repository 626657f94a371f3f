// SPDX-License-Identifier: Apache-2.0
// The record of one telegram checked in the main window: the same report as
// for a batch, with the telegram's header fields, R and S, where the key
// came from and the verdict.
#pragma once

#include <optional>
#include <string>

#include "check/Check.h"
#include "record/ReportModel.h"

namespace ravelin {

// What a check in the main window leaves, taken at the moment of the check.
struct SingleCheck {
  std::string path;   // the telegram's path as opened
  std::string bytes;  // the telegram file's bytes
  TelegrammInfo info;
  std::size_t records = 0;
  Finding finding;
  std::optional<KeyStation> station;  // the station the key names (Document::Station)
  // The key: from a key file (its path and bytes) or typed (X and Y as bytes).
  bool keyFromFile = false;
  std::string keyPath;
  std::string keyFileBytes;
  std::string x, y;
};

// The document of `check`; `checkedAt`, `program` and `programSha256` as for a batch.
ReportDocument SingleTelegramReport(const SingleCheck& check, const std::string& checkedAt, const std::string& program,
                                    const std::string& programSha256);

}  // namespace ravelin

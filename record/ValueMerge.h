// SPDX-License-Identifier: Apache-2.0
// The values export over many telegrams: a value that two intact telegrams
// of a station hold alike (same DEL, stamp, content and status) is kept once,
// with the other files named; one they hold with another content or status
// is kept from each, every row naming the files that contradict it. Rows of
// telegrams that are not intact and rows without a stamp pass unmerged.
// Optionally only the values of a period, and the stamps in German legal
// time. No Qt.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "record/Completeness.h"
#include "record/Csv.h"
#include "record/ValuesExport.h"

namespace ravelin {

struct MergedValue {
  ValueRow row;
  std::vector<std::string> sameIn;       // further files holding the same value, in the order of the check
  std::vector<std::string> contradicts;  // files holding another value for the same stamp
};

class ValueMerge {
 public:
  // With `period` rows outside it and rows without a stamp are left out;
  // with `legalTime` "Zeit" is written as "2026-03-29T03:00:00+02:00".
  explicit ValueMerge(std::optional<Period> period = std::nullopt, bool legalTime = false);

  // The rows of one telegram (ValueRows), telegrams in the order of the check.
  // Raises MessageError(kZoneDataMissing) with `legalTime` and no zone data.
  void Add(const std::vector<ValueRow>& rows);

  const std::vector<MergedValue>& Rows() const { return rows_; }

 private:
  using Key = std::tuple<std::string, std::string, std::string, std::string>;  // station, address, DEL, time
  std::optional<Period> period_;
  bool legalTime_;
  std::vector<MergedValue> rows_;
  std::map<Key, std::vector<std::size_t>> byStamp_;  // rows of intact telegrams
};

// The columns of ValuesCsvHead and then "ebenso in" and "Widerspruch mit",
// each a list of files joined by " | ".
std::string MergedCsvHead(CsvFor target);
std::string MergedCsvLine(const MergedValue& value, CsvFor target);

}  // namespace ravelin

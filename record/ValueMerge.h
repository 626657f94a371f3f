// SPDX-License-Identifier: Apache-2.0
// The values export over many telegrams: a value that two intact telegrams
// of a station hold alike (same DEL, stamp, content and status) is kept once,
// with the other files named; one they hold with another content or status
// is kept from each, every row naming the files that contradict it. Rows of
// telegrams that are not intact and rows without a stamp pass unmerged.
// Optionally only the values of a period, and the stamps in German legal
// time. No Qt.
//
// Nothing can be written before the last telegram is in, so only what the
// output needs is kept of each row: its text up to the status, as the
// caller's form renders it, and its file as an index; a million rows take
// some 200 MB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "record/Completeness.h"
#include "record/Csv.h"
#include "record/ValuesExport.h"

namespace ravelin {

// A row as it is written at the end.
struct MergedValue {
  const std::string* text = nullptr;     // what Render made of the row: its cells up to "Status"
  const std::string* file = nullptr;     // its "Datei"
  const std::string* result = nullptr;   // its "Ergebnis"
  const std::string* remark = nullptr;   // its "Auffälligkeit"
  std::vector<std::string> sameIn;       // further files holding the same value, in the order of the check
  std::vector<std::string> contradicts;  // files holding another value for the same stamp
};

class ValueMerge {
 public:
  // What is kept of a row (its "Zeit" already in legal time with `legalTime`).
  using Render = std::function<std::string(const ValueRow& row)>;

  // With `period` rows outside it and rows without a stamp are left out;
  // with `legalTime` "Zeit" is written as "2026-03-29T03:00:00+02:00".
  explicit ValueMerge(Render render, std::optional<Period> period = std::nullopt, bool legalTime = false);

  // The rows of one telegram (ValueRows, all of one file), telegrams in the
  // order of the check. Raises MessageError(kZoneDataMissing) with
  // `legalTime` and no zone data.
  void Add(const std::vector<ValueRow>& rows);

  std::size_t size() const { return rows_.size(); }
  // Every row kept, in the order of the check.
  void ForEach(const std::function<void(const MergedValue& value)>& each) const;

 private:
  struct Row {
    std::string text;
    std::string valueAndStatus;  // "Inhalt", US, "Status"; empty where the row is not merged
    std::uint32_t file = 0;
    std::uint32_t nextAlike = UINT32_MAX;  // the next row of the same station, DEL and stamp
    bool intact = false;
  };
  struct Key {
    std::uint32_t series;
    std::int64_t stamp;
    bool operator==(const Key& other) const { return series == other.series && stamp == other.stamp; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<std::int64_t>()(key.stamp * 1000003 + key.series);
    }
  };
  struct Relations {
    std::vector<std::uint32_t> sameIn, contradicts;  // files
  };

  Render render_;
  std::optional<Period> period_;
  bool legalTime_;
  std::vector<std::string> files_, results_, remarks_;  // per telegram
  std::vector<Row> rows_;
  std::map<std::tuple<std::string, std::string, std::string>, std::uint32_t> series_;  // station, address, DEL
  std::unordered_map<Key, std::uint32_t, KeyHash> firstAt_;  // the first intact row of each key
  std::unordered_map<std::uint32_t, Relations> relations_;   // the few rows held elsewhere too
};

// The CSV's head: the columns of ValuesCsvHead, then "ebenso in" and
// "Widerspruch mit", each a list of files joined by " | ".
std::string MergedCsvHead(CsvFor target);
// What a CSV keeps of a row: its cells up to "Status", as ValuesCsvLine writes them.
std::string MergedCsvText(const ValueRow& row, CsvFor target);
// The whole line of a merged row.
std::string MergedCsvLine(const MergedValue& value, CsvFor target);

}  // namespace ravelin

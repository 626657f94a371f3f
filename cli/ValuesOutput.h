// SPDX-License-Identifier: Apache-2.0
// What ravelin-cli values writes: the values of all telegrams merged (a value
// held alike in two intact telegrams once, contradictions from each file,
// marked), or one row per station, DEL and gas day (--per-gastag); as the
// script CSV, the spreadsheet CSV (--tabelle) or JSON Lines. Also the
// completeness per gas day as text lines and JSON objects.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "check/CheckRun.h"
#include "record/Completeness.h"
#include "record/GasDayValues.h"
#include "record/ValueMerge.h"

namespace ravelin::cli {

struct ValuesForm {
  bool json = false;
  bool spreadsheet = false;  // --tabelle
  bool legalTime = false;    // --ortszeit
  bool perGasDay = false;    // --per-gastag
  std::optional<Period> period;
};

// Collects the values of a run as its telegrams are handed over, and writes
// them once the run has ended, when every file holding a value is known.
class ValuesOutput {
 public:
  explicit ValuesOutput(const ValuesForm& form);
  // The item's value rows, and with --per-gastag its intact telegram.
  void Add(const RunItem& item);
  // Writes the whole output through `out`, a line or so at a time; with
  // --per-gastag `completeness` of the same run fills "fehlend". Raises
  // MessageError(kZoneDataMissing) where legal time is needed and the zone data are missing.
  void WriteTo(const std::function<void(const std::string&)>& out,
               const std::optional<CompletenessResult>& completeness) const;

 private:
  ValuesForm form_;
  ValueMerge merge_;
  GasDayValues gasDays_;
};

// What JSON Lines keep of a value row: the fields of ValueJson up to "status".
std::string MergedJsonText(const ValueRow& row);
// One merged value: the fields of ValueJson, then "same_in" and "contradicts" as arrays of files.
std::string MergedJsonLine(const MergedValue& value);
// One gas-day row: the fields of kGasDayColumnTable; "values", "missing",
// "status_not_0" and "contradictions" as numbers, cells that do not apply as null.
nlohmann::ordered_json GasDayJson(const GasDayRow& row);
// The completeness per gas day as JSON Lines objects with "kind":
// "completeness" and "item": "gas_day", one per station, DEL and gas day:
// "station", "address", "del", "gas_day", "start", "end" (legal time with
// offset), "hours", "expected", "values", "missing", "text".
std::vector<nlohmann::ordered_json> GasDayCompletenessJson(const CompletenessResult& result);

}  // namespace ravelin::cli

// SPDX-License-Identifier: Apache-2.0
#include "cli/ValuesOutput.h"

#include "check/View.h"
#include "cli/Format.h"
#include "core/Text.h"
#include "record/GasDayCompleteness.h"

namespace ravelin::cli {

using json = nlohmann::ordered_json;

ValuesOutput::ValuesOutput(const ValuesForm& form)
    : form_(form), merge_(form.period, form.legalTime), gasDays_(form.period) {}

void ValuesOutput::Add(const RunItem& item) {
  if (form_.perGasDay) {
    if (item.telegram) gasDays_.Add(*item.telegram);
  } else {
    merge_.Add(item.values);
  }
}

std::string ValuesOutput::Text(const std::optional<CompletenessResult>& completeness) const {
  const CsvFor target = form_.spreadsheet ? CsvFor::Spreadsheet : CsvFor::Script;
  std::string text;
  if (form_.perGasDay) {
    if (!form_.json) text += GasDayCsvHead(target);
    for (const GasDayRow& row : gasDays_.Rows(completeness ? &*completeness : nullptr))
      text += form_.json ? Dump(GasDayJson(row)) + "\n" : GasDayCsvLine(row, target);
    return text;
  }
  if (!form_.json) text += MergedCsvHead(target);
  for (const MergedValue& value : merge_.Rows())
    text += form_.json ? Dump(MergedValueJson(value)) + "\n" : MergedCsvLine(value, target);
  return text;
}

json MergedValueJson(const MergedValue& value) {
  json o = ValueJson(value.row);
  o["same_in"] = value.sameIn;
  o["contradicts"] = value.contradicts;
  return o;
}

json GasDayJson(const GasDayRow& row) {
  json o;
  for (std::size_t c = 0; c < kGasDayColumns; ++c) {
    const GasDayColumn column = kGasDayColumnTable[c].column;
    const bool count = column == GasDayColumn::Werte || column == GasDayColumn::Fehlend ||
                       column == GasDayColumn::StatusNichtNull || column == GasDayColumn::Widersprueche;
    const bool always = column == GasDayColumn::Station || column == GasDayColumn::Adresse ||
                        column == GasDayColumn::Del || column == GasDayColumn::Einheit;
    if (row[c].empty() && !always)
      o[kGasDayColumnTable[c].json] = nullptr;
    else if (count)
      o[kGasDayColumnTable[c].json] = std::stoull(row[c]);
    else
      o[kGasDayColumnTable[c].json] = row[c];
  }
  return o;
}

std::vector<json> GasDayCompletenessJson(const CompletenessResult& result) {
  std::vector<json> out;
  for (const SeriesCompleteness& s : result.series) {
    for (const GasDayCount& day : GasDaysOf(s, result.period)) {
      json o;
      o["kind"] = "completeness";
      o["item"] = "gas_day";
      o["station"] = Cp1252ToUtf8(s.identification);
      o["address"] = DisplayAddress(s.address);
      o["del"] = Cp1252ToUtf8(s.del);
      o["gas_day"] = GasDayIso(day.day);
      o["start"] = LocalIsoText(day.start);
      o["end"] = LocalIsoText(day.end);
      o["hours"] = (day.end - day.start) / 3600.0;
      o["expected"] = day.expected;
      o["values"] = day.values;
      o["missing"] = day.Missing();
      o["text"] = GasDayLine(day);
      out.push_back(std::move(o));
    }
  }
  return out;
}

}  // namespace ravelin::cli

// SPDX-License-Identifier: Apache-2.0
#include "cli/ValuesOutput.h"

#include "check/View.h"
#include "cli/Format.h"
#include "core/Text.h"
#include "record/GasDayCompleteness.h"

namespace ravelin::cli {

using json = nlohmann::ordered_json;

// The merge receives a function that turns each value row into its JSON or CSV text right away. It
// captures a copy of the form. Both collectors are built, but Add feeds only the one the form
// selects.
ValuesOutput::ValuesOutput(const ValuesForm& form)
    : form_(form),
      merge_(
          [form](const ValueRow& row) {
            return form.json ? MergedJsonText(row)
                             : MergedCsvText(row, form.spreadsheet ? CsvFor::Spreadsheet : CsvFor::Script);
          },
          form.period, form.legalTime),
      gasDays_(form.period) {}

// With perGasDay, only items that carry a telegram count; otherwise every item's values go to the
// merge.
void ValuesOutput::Add(const RunItem& item) {
  if (form_.perGasDay) {
    if (item.telegram) gasDays_.Add(*item.telegram);
  } else {
    merge_.Add(item.values);
  }
}

// CSV starts with its head line, while JSON Lines has none. Each piece is handed to `out` in
// order, each row ending in a line end.
void ValuesOutput::WriteTo(const std::function<void(const std::string&)>& out,
                           const std::optional<CompletenessResult>& completeness) const {
  const CsvFor target = form_.spreadsheet ? CsvFor::Spreadsheet : CsvFor::Script;
  if (form_.perGasDay) {
    // Made before the head, so that missing zone data leave no half output.
    const std::vector<GasDayRow> rows = gasDays_.Rows(completeness ? &*completeness : nullptr);
    if (!form_.json) out(GasDayCsvHead(target));
    for (const GasDayRow& row : rows)
      out(form_.json ? Dump(GasDayJson(row)) + "\n" : GasDayCsvLine(row, target));
    return;
  }
  if (!form_.json) out(MergedCsvHead(target));
  merge_.ForEach([&](const MergedValue& value) {
    out(form_.json ? MergedJsonLine(value) + "\n" : MergedCsvLine(value, target));
  });
}

// Removes file, result and remark, which MergedJsonLine appends for each merged value. Then drops
// the final character, the closing brace, leaving an open object: {"a":1} becomes {"a":1.
std::string MergedJsonText(const ValueRow& row) {
  json o = ValueJson(row);
  o.erase(kValueColumnTable[static_cast<std::size_t>(ValueColumn::Datei)].json);
  o.erase(std::string(kValueColumnTable[static_cast<std::size_t>(ValueColumn::Datei)].json) + "_bytes");
  o.erase(kValueColumnTable[static_cast<std::size_t>(ValueColumn::Ergebnis)].json);
  o.erase(kValueColumnTable[static_cast<std::size_t>(ValueColumn::Auffaelligkeit)].json);
  std::string text = Dump(o);
  text.pop_back();  // the closing brace: the telegram's fields and the merge follow at the end
  return text;
}

// Completes the open object from MergedJsonText. The tail is dumped as an object of its own and
// its opening brace cut off, so {"a":1 and {"file":…} give {"a":1,"file":…}. file, result, remark
// and text are dereferenced without a check.
std::string MergedJsonLine(const MergedValue& value) {
  const auto name = [](ValueColumn column) { return kValueColumnTable[static_cast<std::size_t>(column)].json; };
  nlohmann::ordered_json tail;
  PutFileName(tail, name(ValueColumn::Datei), *value.file);
  tail[name(ValueColumn::Ergebnis)] = *value.result;
  tail[name(ValueColumn::Auffaelligkeit)] = value.remark->empty() ? nlohmann::ordered_json(nullptr)
                                                                  : nlohmann::ordered_json(*value.remark);
  tail["same_in"] = value.sameIn;
  tail["contradicts"] = value.contradicts;
  const std::string fields = Dump(tail);
  return *value.text + "," + fields.substr(1);
}

// Empty cells become null, except station, address, DEL and unit, which stay strings. Count
// columns are parsed as unsigned numbers, "24" giving 24, so a non-empty count cell must hold
// digits or stoull throws.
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

// One object per station-and-DEL series and gas day of the period. Hours come from the span in
// seconds, e.g. 86400 gives 24 and 82800 gives 23.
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

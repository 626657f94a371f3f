// SPDX-License-Identifier: Apache-2.0
// The chart's records as one time series per DEL.
#include "chart/Series.h"

#include <algorithm>
#include <unordered_map>

#include "telegram/Interval.h"

namespace ravelin {

namespace {

// The unit most of `records` carry; a tie goes to the one seen first.
std::string MajorityUnit(const std::vector<const ChartRecord*>& records) {
  // Each unit keeps its count and the position of its first record, so the tie rule does not
  // depend on the unordered_map's iteration order.
  struct Tally {
    std::size_t count = 0;
    std::size_t first = 0;  // position of its first record
  };
  std::unordered_map<std::string, Tally> tallies;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // try_emplace sets `first` only when a unit is first seen; later records of that unit only
    // raise its count. Every record must carry a number, since `number` is dereferenced
    // unconditionally.
    Tally& tally = tallies.try_emplace(records[i]->number->unit, Tally{0, i}).first->second;
    ++tally.count;
  }
  const std::string* best = nullptr;
  Tally bestTally;
  for (const auto& [unit, tally] : tallies) {
    // Example: units °C, K, °C, K give two each; °C has first 0 and K has first 1, so °C wins.
    if (best == nullptr || tally.count > bestTally.count ||
        (tally.count == bestTally.count && tally.first < bestTally.first)) {
      best = &unit;
      bestTally = tally;
    }
  }
  // No records give an empty unit.
  return best ? *best : std::string();
}

// Each numeric record is counted exactly once, by the first test it fails, and a missing stamp is
// tested before the unit, so numeric equals invalidStamp + otherUnit + points.size().
Series MakeSeries(const std::string& del, const std::vector<const ChartRecord*>& numeric) {
  Series series;
  series.del = del;
  series.numeric = numeric.size();
  series.unit = MajorityUnit(numeric);
  series.points.reserve(numeric.size());
  for (const ChartRecord* record : numeric) {
    if (!record->seconds)
      ++series.invalidStamp;
    else if (record->number->unit != series.unit)
      ++series.otherUnit;
    else
      series.points.push_back(
          {static_cast<double>(*record->seconds), record->number->value, record->row, record->disturbed});
  }
  // stable_sort keeps the table's order among equal stamps. Both UsualInterval and SplitAtGaps
  // need the points sorted by time.
  std::stable_sort(series.points.begin(), series.points.end(),
                   [](const SeriesPoint& a, const SeriesPoint& b) { return a.time < b.time; });
  series.usualInterval = UsualInterval(series.points);
  // Segments need the usual interval, so this must follow the line above.
  series.segments = SplitAtGaps(series.points, series.usualInterval);
  return series;
}

std::string CountSentence(std::size_t count, const char* reason) {
  // Singular for exactly one record, plural for every other count, zero included.
  return std::to_string(count) + (count == 1 ? " Datensatz " : " Datensätze ") + reason + " nicht dargestellt";
}

}  // namespace

ChartData MakeChartData(const std::vector<ChartRecord>& records) {
  ChartData data;
  // The map keeps no order, so this list fixes the series order by each DEL's first record that
  // has a number.
  std::vector<std::string> order;  // DELs with numbers, by their first numeric record
  std::unordered_map<std::string, std::vector<const ChartRecord*>> byDel;
  for (const ChartRecord& record : records) {
    if (!record.number) {
      // Counted over all DELs, before grouping, so SeriesNote reports it whatever is chosen.
      ++data.withoutNumber;
      continue;
    }
    auto [it, fresh] = byDel.try_emplace(record.del);
    if (fresh) order.push_back(record.del);
    // The pointers refer into `records` and are used only until this function returns; MakeSeries
    // copies the values into points.
    it->second.push_back(&record);
  }
  data.series.reserve(order.size());
  for (const std::string& del : order) data.series.push_back(MakeSeries(del, byDel[del]));
  return data;
}

std::vector<std::size_t> InitialChoice(const ChartData& data) {
  std::vector<std::size_t> chosen;
  if (data.series.empty()) return chosen;
  // Compares every unit with the first series' unit; an empty unit counts as a unit of its own.
  const bool oneUnit = std::all_of(data.series.begin(), data.series.end(),
                                   [&](const Series& s) { return s.unit == data.series.front().unit; });
  if (oneUnit) {
    for (std::size_t i = 0; i < data.series.size() && i < kMostSeriesAtFirst; ++i) chosen.push_back(i);
    return chosen;
  }
  std::size_t best = 0;
  // Strict > keeps the lowest index on a tie in point count.
  for (std::size_t i = 1; i < data.series.size(); ++i)
    if (data.series[i].points.size() > data.series[best].points.size()) best = i;
  chosen.push_back(best);
  return chosen;
}

std::string MoreSeriesNote(const ChartData& data, const std::vector<std::size_t>& chosen) {
  if (data.series.size() <= kMostSeriesAtFirst) return {};
  std::vector<bool> taken(data.series.size(), false);
  std::size_t shown = 0;
  // Duplicate and out-of-range indices are skipped, so `shown` counts distinct valid series.
  // Example: 11 series, chosen {0, 0, 3}: shown 2, more 9.
  for (std::size_t index : chosen)
    if (index < taken.size() && !taken[index]) {
      taken[index] = true;
      ++shown;
    }
  const std::size_t more = data.series.size() - shown;
  if (more == 0) return {};
  return std::to_string(more) + (more == 1 ? " weitere Reihe ausgeblendet" : " weitere Reihen ausgeblendet");
}

AxisPlan PlanAxes(const ChartData& data, const std::vector<std::size_t>& chosen) {
  AxisPlan plan;
  // Every series starts hidden; only chosen ones with a usable unit get an axis.
  plan.axis.assign(data.series.size(), AxisPlan::kHidden);
  for (std::size_t index : chosen) {
    // An index hidden for its unit keeps kHidden, so a repeat of it passes here and is caught by
    // the duplicate check on `hidden` below.
    if (index >= data.series.size() || plan.axis[index] != AxisPlan::kHidden) continue;
    const std::string& unit = data.series[index].unit;
    const auto known = std::find(plan.units.begin(), plan.units.end(), unit);
    // Example: chosen units °C, bar, °C, % give axes 0, 1, 0, and the % series goes to `hidden`.
    if (known != plan.units.end()) {
      plan.axis[index] = static_cast<int>(known - plan.units.begin());
    } else if (plan.units.size() < 2) {
      plan.axis[index] = static_cast<int>(plan.units.size());
      plan.units.push_back(unit);
    } else if (std::find(plan.hidden.begin(), plan.hidden.end(), index) == plan.hidden.end()) {
      plan.hidden.push_back(index);
    }
  }
  return plan;
}

std::string SeriesName(const Series& series) {
  return series.unit.empty() ? series.del : series.del + " (" + series.unit + ")";
}

std::string SeriesNote(const ChartData& data, const std::vector<std::size_t>& chosen) {
  std::size_t invalidStamp = 0, otherUnit = 0;
  // Guards against a series chosen twice adding its counts twice.
  std::vector<bool> counted(data.series.size(), false);
  for (std::size_t index : chosen) {
    if (index >= data.series.size() || counted[index]) continue;
    counted[index] = true;
    invalidStamp += data.series[index].invalidStamp;
    otherUnit += data.series[index].otherUnit;
  }
  std::string note;
  const auto add = [&](std::size_t count, const char* reason) {
    if (count == 0) return;
    if (!note.empty()) note += "; ";
    note += CountSentence(count, reason);
  };
  add(data.withoutNumber, "ohne Zahlenwert");
  add(invalidStamp, "mit ungültigem Zeitstempel");
  add(otherUnit, "mit anderer Einheit");
  return note;
}

std::string HiddenNote(const ChartData& data, const AxisPlan& plan) {
  if (plan.hidden.empty()) return {};
  std::string note = "Nur zwei Einheiten je Diagramm, ausgeblendet: ";
  for (std::size_t i = 0; i < plan.hidden.size(); ++i) {
    if (i > 0) note += ", ";
    // The indices in `plan.hidden` must come from PlanAxes on this same `data`; they are not
    // range-checked here.
    note += SeriesName(data.series[plan.hidden[i]]);
  }
  return note;
}

double UsualInterval(const std::vector<SeriesPoint>& points) {
  return UsualStep(points, [](const SeriesPoint& point) { return point.time; });
}

std::vector<SeriesSegment> SplitAtGaps(const std::vector<SeriesPoint>& points, double usualInterval) {
  std::vector<SeriesSegment> segments;
  if (points.empty()) return segments;
  // The end of each segment is set only when the next one starts, or after the loop.
  segments.push_back({0, 0});
  for (std::size_t i = 1; i < points.size(); ++i) {
    // A usual interval of 0 never splits. Example: usual 60 s and a step of 150 s, more than 120,
    // start a new segment at i.
    if (usualInterval > 0 && points[i].time - points[i - 1].time > 2 * usualInterval) {
      segments.back().end = i;
      segments.push_back({i, 0});
    }
  }
  segments.back().end = points.size();
  return segments;
}

}  // namespace ravelin

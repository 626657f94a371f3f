// The user-data rows as a time series for the chart.
#include "chart/Series.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "telegram/CellValue.h"
#include "telegram/Interval.h"
#include "core/Text.h"

namespace ravelin {

namespace {

// The columns the chart reads, in the order of kUserDataHeadings.
constexpr std::size_t kInhalt = 1;
constexpr std::size_t kDatumZeit = 2;
constexpr std::size_t kOrdNr = 3;
constexpr std::size_t kStatus = 4;

struct NumericRow {
  std::size_t row;
  NumberWithUnit number;
};

// The unit most numeric rows carry; a tie goes to the one seen first.
std::string MajorityUnit(const std::vector<NumericRow>& numeric) {
  struct Tally {
    std::size_t count = 0;
    std::size_t first = 0;  // position of its first row among the numeric rows
  };
  std::unordered_map<std::string, Tally> tallies;
  for (std::size_t i = 0; i < numeric.size(); ++i) {
    Tally& tally = tallies.try_emplace(numeric[i].number.unit, Tally{0, i}).first->second;
    ++tally.count;
  }
  const std::string* best = nullptr;
  Tally bestTally;
  for (const auto& [unit, tally] : tallies) {
    if (best == nullptr || tally.count > bestTally.count ||
        (tally.count == bestTally.count && tally.first < bestTally.first)) {
      best = &unit;
      bestTally = tally;
    }
  }
  return best ? *best : std::string();
}

std::string CountSentence(std::size_t count, const char* reason) {
  return std::to_string(count) + (count == 1 ? " Datensatz " : " Datensätze ") + reason + " nicht dargestellt";
}

}  // namespace

Series MakeSeries(const std::vector<UserDataRow>& rows) {
  Series series;
  std::vector<NumericRow> numeric;
  numeric.reserve(rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    std::optional<NumberWithUnit> number = ParseNumberWithUnit(Cp1252ToUtf8(rows[row].cells[kInhalt]));
    if (number)
      numeric.push_back({row, std::move(*number)});
    else
      ++series.withoutNumber;
  }
  series.unit = MajorityUnit(numeric);

  series.points.reserve(numeric.size());
  for (const NumericRow& n : numeric) {
    const UserDataRow& row = rows[n.row];
    const std::optional<std::int64_t> stamp = ParseStampText(Cp1252ToUtf8(row.cells[kDatumZeit]));
    if (!stamp) {
      ++series.invalidStamp;
    } else if (n.number.unit != series.unit) {
      ++series.otherUnit;
    } else {
      const std::string& status = row.cells[kStatus];
      series.points.push_back({static_cast<double>(*stamp), n.number.value, n.row, !status.empty() && status != "0"});
    }
  }
  std::stable_sort(series.points.begin(), series.points.end(),
                   [](const SeriesPoint& a, const SeriesPoint& b) { return a.time < b.time; });
  series.usualInterval = UsualInterval(series.points);
  series.segments = SplitAtGaps(series.points, series.usualInterval);
  return series;
}

double UsualInterval(const std::vector<SeriesPoint>& points) {
  return UsualStep(points, [](const SeriesPoint& point) { return point.time; });
}

std::vector<SeriesSegment> SplitAtGaps(const std::vector<SeriesPoint>& points, double usualInterval) {
  std::vector<SeriesSegment> segments;
  if (points.empty()) return segments;
  segments.push_back({0, 0});
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (usualInterval > 0 && points[i].time - points[i - 1].time > 2 * usualInterval) {
      segments.back().end = i;
      segments.push_back({i, 0});
    }
  }
  segments.back().end = points.size();
  return segments;
}

std::string SeriesNote(const Series& series) {
  std::string note;
  const auto add = [&](std::size_t count, const char* reason) {
    if (count == 0) return;
    if (!note.empty()) note += "; ";
    note += CountSentence(count, reason);
  };
  add(series.withoutNumber, "ohne Zahlenwert");
  add(series.invalidStamp, "mit ungültigem Zeitstempel");
  add(series.otherUnit, "mit anderer Einheit");
  return note;
}

std::string PointText(const UserDataRow& row) {
  std::string text;
  for (std::size_t column : {kDatumZeit, kInhalt, kOrdNr, kStatus}) {
    if (!text.empty()) text += '\n';
    text += kUserDataHeadings[column];
    text += ": ";
    text += Cp1252ToUtf8(row.cells[column]);
  }
  return text;
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// The chart's data: one time series per DEL, what was left out and why, where
// each series has gaps, which DELs are shown at first and which value axis
// each shown series uses. Made from ChartRecord only (chart/ChartInput.h),
// so the chart shows nothing the table does not.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chart/ChartInput.h"

namespace ravelin {

struct SeriesPoint {
  double time = 0;         // seconds since 1970-01-01 00:00:00 UTC, read from "Datum / Zeit"
  double value = 0;        // the number of "Inhalt"
  std::size_t row = 0;     // index of the row in the table
  bool disturbed = false;  // "Status" is neither empty nor "0"
};

// The points [begin, end) of one run without a gap.
struct SeriesSegment {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The numbers of one DEL.
struct Series {
  std::string del;                      // UTF-8, as the table shows it
  std::string unit;                     // UTF-8; the unit of most of the DEL's numeric rows, empty for none
  std::vector<SeriesPoint> points;      // sorted by time; equal stamps keep the table's order
  std::vector<SeriesSegment> segments;  // in time order, covering all points; none when there are no points
  double usualInterval = 0;             // median of the positive differences of neighbours; 0 when there are none
  std::size_t numeric = 0;              // the DEL's rows whose "Inhalt" is a number
  std::size_t invalidStamp = 0;         // of those, the rows whose stamp is "ungültig" (or no stamp at all)
  std::size_t otherUnit = 0;            // of those, the rows with a valid stamp and another unit
};

struct ChartData {
  std::vector<Series> series;  // one per DEL with at least one number, in the order of the DEL's first row
  std::size_t withoutNumber = 0;  // rows whose "Inhalt" is not a number, of every DEL
};

// Groups the records by DEL (compared as written) and reads each DEL's:
// 1. the unit written by most of its numeric records (a tie goes to the unit
//    that comes first);
// 2. a numeric record becomes a point when it has a stamp and the DEL's unit;
//    the others are counted by their first reason: invalid stamp, other unit;
// 3. the points are sorted by time; where two neighbours lie more than twice
//    the usual interval apart, a new segment begins.
// A DEL without any numeric record gives no series; its records count as
// "without number", like every other record that is no number.
ChartData MakeChartData(const std::vector<ChartRecord>& records);

// At most this many series are shown at first, one colour each; the chooser
// lists the others. Drawing each of thousands of DELs at once would make the
// chart unreadable and keep the window busy for minutes.
constexpr std::size_t kMostSeriesAtFirst = 8;

// The series shown at first: the first kMostSeriesAtFirst of them when they
// all share one unit, else the one with the most points (a tie goes to the
// first). Indices into data.series, ascending; empty when there is no series.
std::vector<std::size_t> InitialChoice(const ChartData& data);

// "12 weitere Reihen ausgeblendet" (or "1 weitere Reihe ausgeblendet") for the
// series not in `chosen`, when the data has more than kMostSeriesAtFirst
// series; empty otherwise, and when every series is chosen.
std::string MoreSeriesNote(const ChartData& data, const std::vector<std::size_t>& chosen);

// Which value axis each chosen series uses: the first two units among the
// chosen series, in the order they were chosen, get an axis each (the first
// the left one); a series of a further unit is hidden.
struct AxisPlan {
  static constexpr int kHidden = -1;
  std::vector<int> axis;           // per series of the data: 0 left, 1 right, kHidden (also when not chosen)
  std::vector<std::string> units;  // the units of the axes in use, left first; at most two
  std::vector<std::size_t> hidden;  // chosen series left out for their unit, in the order chosen
};
AxisPlan PlanAxes(const ChartData& data, const std::vector<std::size_t>& chosen);

// The name of a series in the legend and the chooser: "DEL (unit)", or the
// DEL alone when its numbers have no unit.
std::string SeriesName(const Series& series);

// What the chart says about the rows it leaves out, one sentence per reason,
// joined by "; ", e.g. "3 Datensätze ohne Zahlenwert nicht dargestellt";
// the counts of invalid stamps and other units are those of the chosen
// series. Empty when nothing was left out.
std::string SeriesNote(const ChartData& data, const std::vector<std::size_t>& chosen);

// The note on chosen series hidden for their unit:
// "Nur zwei Einheiten je Diagramm, ausgeblendet: cabad (°C)"; empty when none is.
std::string HiddenNote(const ChartData& data, const AxisPlan& plan);

// The median of the positive differences of neighbouring times in `points`
// (sorted by time); 0 when no two neighbours differ.
double UsualInterval(const std::vector<SeriesPoint>& points);

// Splits `points` (sorted by time) where neighbours lie more than twice
// `usualInterval` apart; one segment for all when `usualInterval` is 0.
std::vector<SeriesSegment> SplitAtGaps(const std::vector<SeriesPoint>& points, double usualInterval);

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// The chart's data: the user-data table's rows read as points of a time
// series, what was left out and why, and where the series has gaps. Built
// only from the texts the table shows (the decoded "Inhalt", "Datum / Zeit"
// and "Status" cells), so the chart shows nothing the table does not.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "telegram/UserDataTable.h"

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

struct Series {
  std::vector<SeriesPoint> points;      // sorted by time; equal stamps keep the table's order
  std::vector<SeriesSegment> segments;  // in time order, covering all points; none when there are no points
  std::string unit;                     // UTF-8; the unit of most numeric rows, empty when that is no unit
  double usualInterval = 0;             // median of the positive differences of neighbours; 0 when there are none
  std::size_t withoutNumber = 0;        // rows whose "Inhalt" is not a number
  std::size_t invalidStamp = 0;         // numeric rows whose stamp is "ungültig" (or no stamp at all)
  std::size_t otherUnit = 0;            // numeric rows with a valid stamp and another unit
};

// Reads the rows (cells in Windows-1252, as the table holds them):
// 1. every row whose "Inhalt" reads as a number (ParseNumberWithUnit) is numeric;
// 2. the unit written by most numeric rows becomes the series' unit (a tie goes
//    to the unit that comes first in the table);
// 3. a numeric row becomes a point when its "Datum / Zeit" reads as a stamp
//    (ParseStampText) and its unit is the series' unit; the others are counted
//    by their first reason in the order: no number, invalid stamp, other unit;
// 4. the points are sorted by time; where two neighbours lie more than twice
//    the usual interval apart, a new segment begins.
Series MakeSeries(const std::vector<UserDataRow>& rows);

// What the chart says about the rows it leaves out, one sentence per reason,
// joined by "; ", e.g. "3 Datensätze ohne Zahlenwert nicht dargestellt";
// empty when nothing was left out.
std::string SeriesNote(const Series& series);

// The median of the positive differences of neighbouring times in `points`
// (sorted by time); 0 when no two neighbours differ.
double UsualInterval(const std::vector<SeriesPoint>& points);

// Splits `points` (sorted by time) where neighbours lie more than twice
// `usualInterval` apart; one segment for all when `usualInterval` is 0.
std::vector<SeriesSegment> SplitAtGaps(const std::vector<SeriesPoint>& points, double usualInterval);

// The text shown for a point: the row's "Datum / Zeit", "Inhalt", "Ord.Nr."
// and "Status" cells, one "heading: cell" line each, decoded to UTF-8.
std::string PointText(const UserDataRow& row);

}  // namespace ravelin

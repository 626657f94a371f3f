// SPDX-License-Identifier: Apache-2.0
// The drawing plan of a series and the point under the mouse.
#include "chart/SeriesDraw.h"

#include <algorithm>
#include <cmath>

namespace ravelin {

namespace {

using Points = std::vector<SeriesPoint>;

// The first point at or after `time`.
std::size_t FirstFrom(const Points& points, double time) {
  return static_cast<std::size_t>(
      std::lower_bound(points.begin(), points.end(), time, [](const SeriesPoint& p, double t) { return p.time < t; }) -
      points.begin());
}

// The first point after `time`.
std::size_t FirstAfter(const Points& points, double time) {
  return static_cast<std::size_t>(
      std::upper_bound(points.begin(), points.end(), time, [](double t, const SeriesPoint& p) { return t < p.time; }) -
      points.begin());
}

// Cuts the points [begin, end) that `take` accepts down to the lowest and
// highest of each pixel column, appended to `out` in time order.
template <typename Take>
void ReducePerColumn(const Points& points, std::size_t begin, std::size_t end, double from, double to, int columns,
                     Take take, std::vector<std::size_t>& out) {
  const double scale = columns / (to - from);
  int column = -1;
  std::size_t low = 0, high = 0;
  const auto flush = [&] {
    if (column < 0) return;
    out.push_back(std::min(low, high));
    if (low != high) out.push_back(std::max(low, high));
  };
  for (std::size_t i = begin; i < end; ++i) {
    if (!take(points[i])) continue;
    const int c = std::clamp(static_cast<int>((points[i].time - from) * scale), 0, columns - 1);
    if (c != column) {
      flush();
      column = c;
      low = high = i;
    } else if (points[i].value < points[low].value) {
      low = i;
    } else if (points[i].value > points[high].value) {
      high = i;
    }
  }
  flush();
}

}  // namespace

DrawPlan PlanDrawing(const Series& series, double from, double to, int columns) {
  const Points& points = series.points;
  columns = std::max(columns, 1);
  DrawPlan plan;
  const std::size_t first = FirstFrom(points, from);  // the points [first, last) lie in the range
  const std::size_t last = std::max(first, FirstAfter(points, to));
  plan.hasValues = first < last;
  plan.reduced = last - first > kFullDetailPoints;
  for (std::size_t i = first; i < last; ++i) {
    if (i == first || points[i].value < plan.low) plan.low = points[i].value;
    if (i == first || points[i].value > plan.high) plan.high = points[i].value;
  }

  const auto any = [](const SeriesPoint&) { return true; };
  for (const SeriesSegment& segment : series.segments) {
    const std::size_t begin = std::max(segment.begin, first), end = std::min(segment.end, last);
    const bool before = begin > segment.begin, after = end < segment.end;  // the segment goes on beyond the range
    if (begin >= end && !(before && after && begin == end)) continue;      // wholly outside, not across it
    std::vector<std::size_t> line;
    if (before) line.push_back(begin - 1);
    if (plan.reduced) {
      ReducePerColumn(points, begin, end, from, to, columns, any, line);
    } else {
      for (std::size_t i = begin; i < end; ++i) line.push_back(i);
    }
    if (after) line.push_back(end);
    plan.lines.push_back(std::move(line));
  }

  const double scale = columns / (to - from);
  int column = -1;
  for (std::size_t i = first; i < last; ++i) {
    if (!points[i].disturbed) continue;
    const int c = std::clamp(static_cast<int>((points[i].time - from) * scale), 0, columns - 1);
    if (c == column) continue;
    plan.marks.push_back(i);
    column = c;
  }
  return plan;
}

ValueScale NiceValueScale(double low, double high, int maxTicks) {
  maxTicks = std::max(maxTicks, 2);
  ValueScale scale;
  // A spread this small (values such as 0 and 4.94e-324) has no step a
  // power of ten can express: the logarithm below would be of 0. Such a
  // range is drawn as the one value it practically is.
  constexpr double kMinSpread = 1e-290;
  if (!(high - low >= kMinSpread)) {
    // Room on both sides; on one side twice where the other would overflow.
    const double room = std::max(std::abs(low) * 0.05, 1.0);
    if (std::isfinite(high + room))
      high += room;
    else
      low -= room;
    if (std::isfinite(low - room))
      low -= room;
    else
      high += room;
  }
  if (!std::isfinite(high - low)) {
    // Values near the ends of the double range: their distance has no round step.
    scale.min = low;
    scale.max = high;
    scale.step = 0;
    return scale;
  }
  // Divisions by a round step miss by a rounding error now and then: a
  // little slack keeps 16.2 / 0.1 at 162, not 161.
  constexpr double kSlack = 1e-9;
  for (int exponent = static_cast<int>(std::floor(std::log10((high - low) / maxTicks))) - 1;; ++exponent) {
    for (const double mantissa : {1.0, 2.0, 5.0}) {
      const double step = mantissa * std::pow(10.0, exponent);
      const double first = std::floor(low / step + kSlack), last = std::ceil(high / step - kSlack);
      // A step past the double range, or one so wide that the slack folds both
      // bounds onto one tick (two ticks asked for across zero): no round scale.
      const bool noRoundScale = !std::isfinite(step) || last <= first;
      if (!noRoundScale && last - first + 1 > maxTicks) continue;
      if (noRoundScale || !std::isfinite(last * step) || !std::isfinite(first * step)) {
        // Rounded outwards, the bounds would overflow: they stay as they are.
        scale.min = low;
        scale.max = high;
        scale.step = 0;
        return scale;
      }
      scale.min = first * step;
      scale.max = last * step;
      scale.step = step;
      scale.ticks = static_cast<int>(last - first) + 1;
      scale.decimals = std::max(0, -exponent);
      return scale;
    }
  }
}

std::optional<std::size_t> NearestPoint(const Series& series, double time, double value, double pixelsPerSecond,
                                        double pixelsPerValue, double radius) {
  const Points& points = series.points;
  const double reach = radius / pixelsPerSecond;
  std::optional<std::size_t> nearest;
  double nearestSquare = radius * radius;
  for (std::size_t i = FirstFrom(points, time - reach), end = FirstAfter(points, time + reach); i < end; ++i) {
    const double dx = (points[i].time - time) * pixelsPerSecond, dy = (points[i].value - value) * pixelsPerValue;
    const double square = dx * dx + dy * dy;
    if (square < nearestSquare || (!nearest && square <= nearestSquare)) {
      nearest = i;
      nearestSquare = square;
    }
  }
  return nearest;
}

}  // namespace ravelin

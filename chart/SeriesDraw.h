// SPDX-License-Identifier: Apache-2.0
// What the chart draws of a series for a visible time range: every point
// while there are few, a min/max reduction per pixel column when there are
// many, so that a large archive answer draws in time proportional to the
// chart's width; and the point under the mouse.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "chart/Series.h"

namespace ravelin {

// Up to this many points in the visible range are drawn one by one.
constexpr std::size_t kFullDetailPoints = 4000;

struct DrawPlan {
  // One entry per segment that shows in the range, in time order: indices
  // into Series::points, ascending. The points in the range, plus the
  // segment's nearest point on each side, so that the line runs on to the edge.
  std::vector<std::vector<std::size_t>> lines;
  // The disturbed points in the range, at most one per pixel column (the
  // first of each), ascending.
  std::vector<std::size_t> marks;
  bool reduced = false;      // more than kFullDetailPoints in the range: per column only its lowest and highest point
  bool hasValues = false;    // any point lies in the range
  double low = 0, high = 0;  // the lowest and highest value in the range, when hasValues
};

// The points to draw for the times [from, to] (from < to) on `columns` pixel
// columns (at least 1). When more than kFullDetailPoints points lie in the
// range, each segment's points in the range are cut down to the lowest and
// highest point of each pixel column (both kept, in time order; one when they
// are the same point), so each column's vertical extent is exact. Marks are
// cut down to one per pixel column whether the line is reduced or not, so
// that they never hide the line of a large answer.
DrawPlan PlanDrawing(const Series& series, double from, double to, int columns);

// A value axis of round numbers: [min, max] covers the given range, both
// multiples of `step`, which is 1, 2 or 5 times a power of ten.
struct ValueScale {
  double min = 0, max = 1;
  double step = 1;
  int ticks = 2;     // tick marks from min to max, both included
  int decimals = 0;  // decimal places a label of `step` needs
};

// The smallest such step that keeps to at most `maxTicks` tick marks (at
// least 2); a range of one value, or of two values less than 1e-290 apart
// (zero and a subnormal, say), is widened around it first (by 5 % of the
// lower bound, at least 1, on each side). Bounds so far apart that their distance
// overflows, or so near the ends of the double range that rounding them
// outwards would, are kept as they are, with two ticks and a step of 0.
ValueScale NiceValueScale(double low, double high, int maxTicks);

// The point nearest to the spot (time, value) in screen distance, measured
// with `pixelsPerSecond` and `pixelsPerValue` (both positive), when it lies
// within `radius` pixels; the first in time order among equally near ones.
std::optional<std::size_t> NearestPoint(const Series& series, double time, double value, double pixelsPerSecond,
                                        double pixelsPerValue, double radius);

}  // namespace ravelin

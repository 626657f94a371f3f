// SPDX-License-Identifier: Apache-2.0
// What the chart draws for a visible range: all points while few, the lowest
// and highest of each pixel column when many; the marks at most one per
// pixel column; and the point under the mouse.
// The reduction is checked against a plain pass over the points per column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "chart/SeriesDraw.h"

namespace ravelin {
namespace {

using Indices = std::vector<std::size_t>;

// Points at the given times with values equal to their index, in the given segments.
Series Make(const std::vector<double>& times, const std::vector<SeriesSegment>& segments,
            const std::vector<std::size_t>& disturbed = {}) {
  Series series;
  for (std::size_t i = 0; i < times.size(); ++i)
    series.points.push_back(
        {times[i], static_cast<double>(i), i, std::find(disturbed.begin(), disturbed.end(), i) != disturbed.end()});
  series.segments = segments;
  return series;
}

TEST(PlanDrawing, FewPointsAreDrawnWithTheirNeighboursOutsideTheRange) {
  // Segments [0, 4) at 0..30 and [4, 7) at 100..120; segment [7, 9) at 200, 300.
  const Series series = Make({0, 10, 20, 30, 100, 110, 120, 200, 300}, {{0, 4}, {4, 7}, {7, 9}}, {2, 5});
  DrawPlan plan = PlanDrawing(series, 15, 105, 100);
  EXPECT_FALSE(plan.reduced);
  ASSERT_EQ(plan.lines.size(), 2u);
  EXPECT_EQ(plan.lines[0], (Indices{1, 2, 3}));  // 10 lies before the range and continues the line
  EXPECT_EQ(plan.lines[1], (Indices{4, 5}));     // 110 lies after it
  EXPECT_EQ(plan.marks, (Indices{2}));
  ASSERT_TRUE(plan.hasValues);
  EXPECT_EQ(plan.low, 2);  // values of the points at 20, 30 and 100
  EXPECT_EQ(plan.high, 4);

  // A range between two points of one segment draws the line across it; no values lie in it.
  plan = PlanDrawing(series, 210, 290, 100);
  ASSERT_EQ(plan.lines.size(), 1u);
  EXPECT_EQ(plan.lines[0], (Indices{7, 8}));
  EXPECT_FALSE(plan.hasValues);
  EXPECT_TRUE(plan.marks.empty());

  // A range in the gap between two segments draws nothing.
  plan = PlanDrawing(series, 40, 90, 100);
  EXPECT_TRUE(plan.lines.empty());
  EXPECT_FALSE(plan.hasValues);

  // The whole range: every point, one line per segment.
  plan = PlanDrawing(series, 0, 300, 100);
  ASSERT_EQ(plan.lines.size(), 3u);
  EXPECT_EQ(plan.lines[0], (Indices{0, 1, 2, 3}));
  EXPECT_EQ(plan.lines[1], (Indices{4, 5, 6}));
  EXPECT_EQ(plan.lines[2], (Indices{7, 8}));
  EXPECT_EQ(plan.marks, (Indices{2, 5}));
  EXPECT_EQ(plan.low, 0);
  EXPECT_EQ(plan.high, 8);
}

// Many points with values that go up and down irregularly; every seventh disturbed.
Series ManyPoints(std::size_t count) {
  Series series;
  for (std::size_t i = 0; i < count; ++i) {
    const double value = std::sin(i * 0.37) * 100 + static_cast<double>((i * 7919) % 101);
    series.points.push_back({static_cast<double>(i) * 10, value, i, i % 7 == 0});
  }
  series.segments = {{0, count}};
  return series;
}

TEST(PlanDrawing, ManyPointsKeepEachColumnsLowestAndHighest) {
  const Series series = ManyPoints(50000);
  const double from = 12345, to = 412345;  // 40000 points in the range
  const int columns = 300;
  const DrawPlan plan = PlanDrawing(series, from, to, columns);
  ASSERT_TRUE(plan.reduced);
  ASSERT_EQ(plan.lines.size(), 1u);
  const Indices& line = plan.lines[0];
  EXPECT_TRUE(std::is_sorted(line.begin(), line.end()));
  EXPECT_LE(line.size(), 2u * columns + 2);
  // The neighbours outside the range open and close the line.
  EXPECT_EQ(line.front(), 1234u);
  EXPECT_EQ(line.back(), 41235u);

  // Per column, by a plain pass: the lowest and highest value among the points in the range.
  using Extents = std::map<int, std::pair<double, double>>;
  const auto columnOf = [&](const SeriesPoint& p) {
    return std::min(columns - 1, static_cast<int>((p.time - from) / (to - from) * columns));
  };
  const auto extents = [&](const Indices& indices) {
    Extents got;
    for (std::size_t i : indices) {
      const SeriesPoint& p = series.points[i];
      if (p.time < from || p.time > to) continue;
      auto [it, fresh] = got.try_emplace(columnOf(p), p.value, p.value);
      it->second.first = std::min(it->second.first, p.value);
      it->second.second = std::max(it->second.second, p.value);
    }
    return got;
  };
  Indices all(series.points.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  const Extents expected = extents(all);
  EXPECT_EQ(extents(line), expected);
  EXPECT_EQ(expected.size(), static_cast<std::size_t>(columns));

  // The marks: exactly one per column that holds a disturbed point (every
  // seventh point is, so every column does), the first of that column.
  std::map<int, std::size_t> firstDisturbed;
  for (std::size_t i = 0; i < series.points.size(); ++i) {
    const SeriesPoint& p = series.points[i];
    if (p.disturbed && p.time >= from && p.time <= to) firstDisturbed.try_emplace(columnOf(p), i);
  }
  ASSERT_EQ(firstDisturbed.size(), static_cast<std::size_t>(columns));
  Indices expectedMarks;
  for (const auto& [column, index] : firstDisturbed) expectedMarks.push_back(index);
  EXPECT_EQ(plan.marks, expectedMarks);

  double low = 1e300, high = -1e300;
  for (const auto& [c, extent] : expected) {
    low = std::min(low, extent.first);
    high = std::max(high, extent.second);
  }
  EXPECT_EQ(plan.low, low);
  EXPECT_EQ(plan.high, high);
}

// Marks are one per pixel column even where the line is drawn point by
// point: ten disturbed points on five columns give five marks, the first of each.
TEST(PlanDrawing, AtMostOneMarkPerPixelColumnAlsoUnreduced) {
  const Series series = Make({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{0, 10}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  const DrawPlan plan = PlanDrawing(series, 0, 10, 5);
  EXPECT_FALSE(plan.reduced);
  ASSERT_EQ(plan.lines.size(), 1u);
  EXPECT_EQ(plan.lines[0].size(), 10u);
  EXPECT_EQ(plan.marks, (Indices{0, 2, 4, 6, 8}));
}

TEST(PlanDrawing, ReductionStartsAboveTheLimit) {
  const Series series = ManyPoints(kFullDetailPoints + 1);
  const double last = series.points.back().time;
  EXPECT_TRUE(PlanDrawing(series, 0, last, 100).reduced);
  const DrawPlan plan = PlanDrawing(series, 0, last - 1, 100);  // one point fewer in the range
  EXPECT_FALSE(plan.reduced);
  ASSERT_EQ(plan.lines.size(), 1u);
  EXPECT_EQ(plan.lines[0].size(), kFullDetailPoints + 1);  // all in the range and the last one after it
}

TEST(NiceValueScale, RoundStepsWithinTheTickLimit) {
  const struct {
    double low, high;
    int maxTicks;
    double min, max, step;
    int ticks, decimals;
  } cases[] = {
      {5.6, 24.9, 6, 5, 25, 5, 5, 0},                           // steps 1 and 2 make 21 and 12 ticks
      {16.2, 16.5, 6, 16.2, 16.5, 0.1, 4, 1},                   // 0.05 makes 7
      {-3.2, 7.9, 11, -4, 8, 2, 7, 0},                          // 1 makes 13
      {4711815.27, 4712046.62, 8, 4711800, 4712050, 50, 6, 0},  // 20 makes 14
      {0.0012, 0.0049, 5, 0.001, 0.005, 0.001, 5, 3},
      {20, 20, 5, 19, 21, 0.5, 5, 1},         // one value: widened by 1 on each side
      {-400, -400, 5, -420, -380, 10, 5, 0},  // by 5 % of it
  };
  for (const auto& c : cases) {
    const ValueScale scale = NiceValueScale(c.low, c.high, c.maxTicks);
    EXPECT_NEAR(scale.min, c.min, 1e-9 * std::abs(c.step)) << c.low << " " << c.high;
    EXPECT_NEAR(scale.max, c.max, 1e-9 * std::abs(c.step)) << c.low << " " << c.high;
    EXPECT_DOUBLE_EQ(scale.step, c.step) << c.low << " " << c.high;
    EXPECT_EQ(scale.ticks, c.ticks) << c.low << " " << c.high;
    EXPECT_EQ(scale.decimals, c.decimals) << c.low << " " << c.high;
  }
}

// Values next to zero: the spread is too small for any power of ten, and
// the scale must neither take the logarithm of 0 nor divide by a step of 0.
TEST(NiceValueScale, ZeroSubnormalAndTinySpreads) {
  const double subnormal = 4.94e-324;  // the smallest double above zero
  const struct {
    double low, high;
  } cases[] = {{0, subnormal}, {-subnormal, subnormal}, {0, 5e-310}, {1e-300, 1.0000001e-300}, {0, 0}, {-0.0, 0}};
  for (const auto& c : cases) {
    const ValueScale scale = NiceValueScale(c.low, c.high, 5);
    EXPECT_LE(scale.min, c.low) << c.low << " " << c.high;
    EXPECT_GE(scale.max, c.high) << c.low << " " << c.high;
    EXPECT_EQ(scale.min, -1.0) << c.low << " " << c.high;  // widened by 1 on each side, then rounded
    EXPECT_EQ(scale.max, 1.0) << c.low << " " << c.high;
    EXPECT_GT(scale.step, 0.0);
    EXPECT_LE(scale.ticks, 5);
  }
  // Just above the limit a round step still exists.
  const ValueScale tiny = NiceValueScale(0, 1e-280, 5);
  EXPECT_EQ(tiny.min, 0.0);
  EXPECT_GE(tiny.max, 1e-280);
  EXPECT_GT(tiny.step, 0.0);
}

TEST(NiceValueScale, BoundsWhoseDistanceOverflows) {
  const ValueScale scale = NiceValueScale(-1e308, 1e308, 5);
  EXPECT_EQ(scale.min, -1e308);
  EXPECT_EQ(scale.max, 1e308);
  EXPECT_EQ(scale.ticks, 2);
  // One value too near the top to be widened upwards: widened downwards only.
  const ValueScale top = NiceValueScale(1.75e308, 1.75e308, 5);
  EXPECT_LT(top.min, 1.75e308);
  EXPECT_GE(top.max, 1.75e308);
  EXPECT_TRUE(std::isfinite(top.max));
  EXPECT_GT(top.step, 0);
  // Rounded outwards, 1.79e308 would become 2e308, which no double holds.
  const ValueScale edge = NiceValueScale(1e308, 1.79e308, 3);
  EXPECT_EQ(edge.min, 1e308);
  EXPECT_EQ(edge.max, 1.79e308);
}

TEST(NearestPoint, WithinTheRadiusOnScreen) {
  // Points at (0, 0), (10, 0), (20, 2) and (30, 3); ten pixels per second, one pixel per value unit.
  Series series = Make({0, 10, 20, 30}, {{0, 4}});
  series.points[1].value = 0;
  series.points[2].value = 2;
  series.points[3].value = 3;
  EXPECT_EQ(NearestPoint(series, 10.3, 0, 10, 1, 8), std::optional<std::size_t>(1));     // 3 px away
  EXPECT_EQ(NearestPoint(series, 10.9, 0, 10, 1, 8), std::nullopt);                      // 9 px away
  EXPECT_EQ(NearestPoint(series, 20, 6, 10, 1, 8), std::optional<std::size_t>(2));       // 4 px above
  EXPECT_EQ(NearestPoint(series, 20, 12, 10, 1, 8), std::nullopt);                       // 10 px above
  EXPECT_EQ(NearestPoint(series, 25, 2.5, 10, 10, 100), std::optional<std::size_t>(2));  // equally near: the first
  EXPECT_EQ(NearestPoint(Series{}, 0, 0, 1, 1, 8), std::nullopt);
}

}  // namespace
}  // namespace ravelin

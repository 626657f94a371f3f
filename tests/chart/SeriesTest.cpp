// SPDX-License-Identifier: Apache-2.0
// The table's rows as a time series: which rows become points, the unit, the
// note on what was left out, the order, the disturbed points and the gaps.
// Times are written out by hand (2008-04-02 00:00:00 UTC is 1207094400).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/Series.h"

namespace ravelin {
namespace {

constexpr double kDay = 1207094400;  // 02.04.2008, 00:00:00
constexpr double kHour = 3600, kMinute = 60;

// A temperature as the table holds it: the degree sign is 0xB0 in Windows-1252.
std::string Celsius(const char* number) { return std::string(number) + " \xB0" + "C"; }

// A row as the table holds it: cells in Windows-1252.
UserDataRow Row(const std::string& value, const std::string& stamp, const std::string& ordNr,
                const std::string& status) {
  return UserDataRow{{"caaad", value, stamp, ordNr, status, "---"}};
}

std::vector<UserDataRow> Fixture() {
  return {
      Row(Celsius("20.0"), "02.04.2008, 12:00:00", "1", "0"),
      Row(Celsius("20.5"), "02.04.2008, 12:15:00", "2", ""),
      Row("abc", "02.04.2008, 12:30:00", "3", "0"),
      Row(Celsius("21,0"), "02.04.2008, 12:30:00", "4", "1"),
      Row(Celsius("21.5"), "02.04.2008, 12:45:00", "5", "0"),
      Row(Celsius("22.0"), "02.04.2008, 14:00:00", "6", "0"),  // 75 minutes after the last: a gap
      Row("3.0 bar", "02.04.2008, 14:15:00", "7", "0"),
      Row(Celsius("22.5"), "ung\xFCltig", "8", "0"),
      Row(Celsius("22.7"), "02.04.2008, 14:15:00", "9", "0"),
      Row(Celsius("19.5"), "02.04.2008, 11:45:00", "10", "0"),  // earlier than all: sorted first
  };
}

TEST(MakeSeries, PointsUnitNoteOrderAndGaps) {
  const Series series = MakeSeries(Fixture());
  EXPECT_EQ(series.unit, "°C");
  EXPECT_EQ(series.withoutNumber, 1u);
  EXPECT_EQ(series.invalidStamp, 1u);
  EXPECT_EQ(series.otherUnit, 1u);
  EXPECT_EQ(SeriesNote(series),
            "1 Datensatz ohne Zahlenwert nicht dargestellt; 1 Datensatz mit ungültigem Zeitstempel nicht dargestellt; "
            "1 Datensatz mit anderer Einheit nicht dargestellt");

  const struct {
    std::size_t row;
    double time, value;
    bool disturbed;
  } expected[] = {
      {9, kDay + 11 * kHour + 45 * kMinute, 19.5, false}, {0, kDay + 12 * kHour, 20.0, false},
      {1, kDay + 12 * kHour + 15 * kMinute, 20.5, false}, {3, kDay + 12 * kHour + 30 * kMinute, 21.0, true},
      {4, kDay + 12 * kHour + 45 * kMinute, 21.5, false}, {5, kDay + 14 * kHour, 22.0, false},
      {8, kDay + 14 * kHour + 15 * kMinute, 22.7, false},
  };
  ASSERT_EQ(series.points.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(series.points[i].row, expected[i].row) << i;
    EXPECT_EQ(series.points[i].time, expected[i].time) << i;
    EXPECT_DOUBLE_EQ(series.points[i].value, expected[i].value) << i;
    EXPECT_EQ(series.points[i].disturbed, expected[i].disturbed) << i;
  }
  // Differences 15, 15, 15, 15, 75, 15 minutes: the usual interval is 15 minutes, 75 is a gap.
  EXPECT_EQ(series.usualInterval, 15 * kMinute);
  ASSERT_EQ(series.segments.size(), 2u);
  EXPECT_EQ(series.segments[0].begin, 0u);
  EXPECT_EQ(series.segments[0].end, 5u);
  EXPECT_EQ(series.segments[1].begin, 5u);
  EXPECT_EQ(series.segments[1].end, 7u);
}

TEST(MakeSeries, NoteCountsInThePlural) {
  std::vector<UserDataRow> rows = {
      Row("1", "02.04.2008, 12:00:00", "1", "0"), Row("", "02.04.2008, 12:15:00", "2", "0"),
      Row("---", "02.04.2008, 12:30:00", "3", "0"), Row("1 234", "02.04.2008, 12:45:00", "4", "0")};
  const Series series = MakeSeries(rows);
  EXPECT_EQ(SeriesNote(series), "3 Datensätze ohne Zahlenwert nicht dargestellt");
  EXPECT_EQ(series.unit, "");
  EXPECT_EQ(series.points.size(), 1u);
}

TEST(MakeSeries, StatusZeroOrEmptyIsUndisturbed) {
  const struct {
    const char* status;
    bool disturbed;
  } cases[] = {{"0", false}, {"", false}, {"1", true}, {"00", true}, {"A", true}, {"-", true}};
  for (const auto& c : cases) {
    const Series series = MakeSeries({Row("5", "02.04.2008, 12:00:00", "1", c.status)});
    ASSERT_EQ(series.points.size(), 1u) << c.status;
    EXPECT_EQ(series.points[0].disturbed, c.disturbed) << c.status;
  }
}

TEST(MakeSeries, MostRowsGiveTheUnitATieGoesToTheFirst) {
  const std::string stamp = "02.04.2008, 12:00:00";
  Series series =
      MakeSeries({Row("1 bar", stamp, "1", "0"), Row(Celsius("2"), stamp, "2", "0"), Row(Celsius("3"), stamp, "3", "0"),
                  Row("4 bar", stamp, "4", "0"), Row(Celsius("5"), stamp, "5", "0")});
  EXPECT_EQ(series.unit, "°C");
  EXPECT_EQ(series.points.size(), 3u);
  EXPECT_EQ(SeriesNote(series), "2 Datensätze mit anderer Einheit nicht dargestellt");

  series = MakeSeries({Row("1 bar", stamp, "1", "0"), Row(Celsius("2"), stamp, "2", "0"),
                       Row(Celsius("3"), stamp, "3", "0"), Row("4 bar", stamp, "4", "0")});
  EXPECT_EQ(series.unit, "bar");
  // Units are compared as written: "Bar" is another unit than "bar".
  series = MakeSeries({Row("1 Bar", stamp, "1", "0"), Row("2 bar", stamp, "2", "0"), Row("3 bar", stamp, "3", "0")});
  EXPECT_EQ(series.unit, "bar");
  EXPECT_EQ(series.otherUnit, 1u);
  // Rows whose stamp is invalid still vote for the unit, but are counted as invalid.
  series = MakeSeries({Row("1 m\xB3", "ung\xFCltig", "1", "0"), Row("2 m\xB3", "ung\xFCltig", "2", "0"),
                       Row("3 bar", stamp, "3", "0")});
  EXPECT_EQ(series.unit, "m³");
  EXPECT_EQ(series.points.size(), 0u);
  EXPECT_EQ(series.invalidStamp, 2u);
  EXPECT_EQ(series.otherUnit, 1u);
}

TEST(MakeSeries, EmptyTableAndEqualStamps) {
  const Series empty = MakeSeries({});
  EXPECT_TRUE(empty.points.empty());
  EXPECT_TRUE(empty.segments.empty());
  EXPECT_EQ(SeriesNote(empty), "");
  EXPECT_EQ(empty.usualInterval, 0);

  // Equal stamps keep the table's order and make no interval.
  const std::string stamp = "02.04.2008, 12:00:00";
  const Series same = MakeSeries({Row("3", stamp, "1", "0"), Row("1", stamp, "2", "0"), Row("2", stamp, "3", "0")});
  ASSERT_EQ(same.points.size(), 3u);
  EXPECT_EQ(same.points[0].row, 0u);
  EXPECT_EQ(same.points[1].row, 1u);
  EXPECT_EQ(same.points[2].row, 2u);
  EXPECT_EQ(same.usualInterval, 0);
  ASSERT_EQ(same.segments.size(), 1u);
  EXPECT_EQ(same.segments[0].end, 3u);
}

std::vector<SeriesPoint> AtTimes(const std::vector<double>& times) {
  std::vector<SeriesPoint> points;
  for (double t : times) points.push_back({t, 0, points.size(), false});
  return points;
}

TEST(UsualInterval, MedianOfPositiveDifferences) {
  EXPECT_EQ(UsualInterval(AtTimes({})), 0);
  EXPECT_EQ(UsualInterval(AtTimes({5})), 0);
  EXPECT_EQ(UsualInterval(AtTimes({0, 10, 30, 60, 100})), 25);     // 10 20 30 40: between the middle two
  EXPECT_EQ(UsualInterval(AtTimes({0, 10, 10, 10, 40, 50})), 10);  // zeros do not count: 10 30 10
  EXPECT_EQ(UsualInterval(AtTimes({0, 900, 1800, 9000})), 900);    // 900 900 7200
}

TEST(SplitAtGaps, MoreThanTwiceTheUsualIntervalBreaksTheLine) {
  // Differences 10 10 20 10: a gap of exactly twice the interval is no gap.
  auto segments = SplitAtGaps(AtTimes({0, 10, 20, 40, 50}), 10);
  ASSERT_EQ(segments.size(), 1u);
  // Differences 10 21 10 50: two gaps.
  segments = SplitAtGaps(AtTimes({0, 10, 31, 41, 91}), 10);
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0].begin, 0u);
  EXPECT_EQ(segments[0].end, 2u);
  EXPECT_EQ(segments[1].begin, 2u);
  EXPECT_EQ(segments[1].end, 4u);
  EXPECT_EQ(segments[2].begin, 4u);
  EXPECT_EQ(segments[2].end, 5u);
  EXPECT_EQ(SplitAtGaps(AtTimes({0, 1000}), 0).size(), 1u);
  EXPECT_TRUE(SplitAtGaps(AtTimes({}), 10).empty());
}

TEST(PointText, TheRowsCellsUnderTheirHeadings) {
  EXPECT_EQ(PointText(Row(Celsius("21.4"), "02.04.2008, 13:45:00", "1024", "3")),
            "Datum / Zeit: 02.04.2008, 13:45:00\nInhalt: 21.4 °C\nOrd.Nr.: 1024\nStatus: 3");
}

}  // namespace
}  // namespace ravelin

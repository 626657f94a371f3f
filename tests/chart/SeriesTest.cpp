// SPDX-License-Identifier: Apache-2.0
// The table's rows as time series, one per DEL: which rows become points, the
// unit, the note on what was left out, the order, the disturbed points and the
// gaps; which DELs are shown at first and which value axis each uses.
// Times are written out by hand (2008-04-02 00:00:00 UTC is 1207094400).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/Series.h"
#include "tests/support/UserDataRows.h"

namespace ravelin {
namespace {

constexpr double kDay = 1207094400;  // 02.04.2008, 00:00:00
constexpr double kHour = 3600, kMinute = 60;

// A temperature as the table holds it: the degree sign is 0xB0 in Windows-1252.
std::string Celsius(const char* number) { return std::string(number) + " \xB0" + "C"; }

using test::TextRow;

// A row as the table shows it: cells in Windows-1252.
TextRow Row(const std::string& value, const std::string& stamp, const std::string& ordNr, const std::string& status) {
  return TextRow{"caaad", value, stamp, ordNr, status, "---"};
}

// The records and the point text of rows made from their texts.
std::vector<ChartRecord> ChartRecordsOf(const std::vector<TextRow>& texts) {
  return ravelin::ChartRecordsOf(test::RowsOf(texts).View());
}
std::string PointText(const TextRow& texts) { return ravelin::PointText(test::RowsOf({texts}).View(), 0); }

// The chart data of rows that all belong to one DEL, and that DEL's series.
struct OneDel {
  ChartData data;
  const Series& series() const { return data.series.at(0); }
};
OneDel MakeOne(const std::vector<TextRow>& rows) { return {MakeChartData(ChartRecordsOf(rows))}; }
std::string Note(const ChartData& data) { return SeriesNote(data, InitialChoice(data)); }

std::vector<TextRow> Fixture() {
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
  const OneDel one = MakeOne(Fixture());
  ASSERT_EQ(one.data.series.size(), 1u);
  const Series& series = one.series();
  EXPECT_EQ(series.del, "caaad");
  EXPECT_EQ(series.unit, "°C");
  EXPECT_EQ(one.data.withoutNumber, 1u);
  EXPECT_EQ(series.numeric, 9u);
  EXPECT_EQ(series.invalidStamp, 1u);
  EXPECT_EQ(series.otherUnit, 1u);
  EXPECT_EQ(Note(one.data),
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
  std::vector<TextRow> rows = {
      Row("1", "02.04.2008, 12:00:00", "1", "0"), Row("", "02.04.2008, 12:15:00", "2", "0"),
      Row("---", "02.04.2008, 12:30:00", "3", "0"), Row("1 234", "02.04.2008, 12:45:00", "4", "0")};
  const OneDel one = MakeOne(rows);
  EXPECT_EQ(Note(one.data), "3 Datensätze ohne Zahlenwert nicht dargestellt");
  EXPECT_EQ(one.series().unit, "");
  EXPECT_EQ(one.series().points.size(), 1u);
}

TEST(MakeSeries, StatusZeroOrEmptyIsUndisturbed) {
  const struct {
    const char* status;
    bool disturbed;
  } cases[] = {{"0", false}, {"", false}, {"1", true}, {"00", true}, {"A", true}, {"-", true}};
  for (const auto& c : cases) {
    const OneDel one = MakeOne({Row("5", "02.04.2008, 12:00:00", "1", c.status)});
    ASSERT_EQ(one.series().points.size(), 1u) << c.status;
    EXPECT_EQ(one.series().points[0].disturbed, c.disturbed) << c.status;
  }
}

TEST(MakeSeries, MostRowsGiveTheUnitATieGoesToTheFirst) {
  const std::string stamp = "02.04.2008, 12:00:00";
  OneDel one =
      MakeOne({Row("1 bar", stamp, "1", "0"), Row(Celsius("2"), stamp, "2", "0"), Row(Celsius("3"), stamp, "3", "0"),
               Row("4 bar", stamp, "4", "0"), Row(Celsius("5"), stamp, "5", "0")});
  EXPECT_EQ(one.series().unit, "°C");
  EXPECT_EQ(one.series().points.size(), 3u);
  EXPECT_EQ(Note(one.data), "2 Datensätze mit anderer Einheit nicht dargestellt");

  one = MakeOne({Row("1 bar", stamp, "1", "0"), Row(Celsius("2"), stamp, "2", "0"),
                    Row(Celsius("3"), stamp, "3", "0"), Row("4 bar", stamp, "4", "0")});
  EXPECT_EQ(one.series().unit, "bar");
  // Units are compared as written: "Bar" is another unit than "bar".
  one = MakeOne({Row("1 Bar", stamp, "1", "0"), Row("2 bar", stamp, "2", "0"), Row("3 bar", stamp, "3", "0")});
  EXPECT_EQ(one.series().unit, "bar");
  EXPECT_EQ(one.series().otherUnit, 1u);
  // Rows whose stamp is invalid still vote for the unit, but are counted as invalid.
  one = MakeOne({Row("1 m\xB3", "ung\xFCltig", "1", "0"), Row("2 m\xB3", "ung\xFCltig", "2", "0"),
                 Row("3 bar", stamp, "3", "0")});
  EXPECT_EQ(one.series().unit, "m³");
  EXPECT_EQ(one.series().points.size(), 0u);
  EXPECT_EQ(one.series().invalidStamp, 2u);
  EXPECT_EQ(one.series().otherUnit, 1u);
}

TEST(MakeSeries, EmptyTableAndEqualStamps) {
  const ChartData empty = MakeChartData({});
  EXPECT_TRUE(empty.series.empty());
  EXPECT_EQ(Note(empty), "");
  EXPECT_TRUE(InitialChoice(empty).empty());

  // Equal stamps keep the table's order and make no interval.
  const std::string stamp = "02.04.2008, 12:00:00";
  const OneDel one = MakeOne({Row("3", stamp, "1", "0"), Row("1", stamp, "2", "0"), Row("2", stamp, "3", "0")});
  const Series& same = one.series();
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
            "DEL: caaad\nDatum / Zeit: 02.04.2008, 13:45:00\nInhalt: 21.4 °C\nOrd.Nr.: 1024\nStatus: 3");
}

// An hourly answer with four channels as a station sends it: two counters in
// m³, a pressure in bar and a temperature in °C, the four records of an hour
// sharing stamp and Ord.Nr.; the second counter misses one hour and has one
// record without a number, the temperature one with another unit.
std::vector<TextRow> Channels() {
  std::vector<TextRow> rows;
  for (int hour = 0; hour < 6; ++hour) {
    const std::string stamp = "03.04.2008, 0" + std::to_string(hour) + ":00:00", ord = std::to_string(5201 + hour);
    rows.push_back({{"caaad", std::to_string(1523400 + 100 * hour) + " m\xB3", stamp, ord, "0", "---"}});
    if (hour != 3)
      rows.push_back({{"cbaad", hour == 4 ? "---" : std::to_string(982100 + 80 * hour) + " m\xB3", stamp, ord,
                       hour == 2 ? "1" : "0", "---"}});
    rows.push_back({{"cabac", "4.0" + std::to_string(hour) + " bar", stamp, ord, "0", "---"}});
    rows.push_back({{"cabad", hour == 5 ? "281.2 K" : Celsius((std::to_string(7 + hour) + ".5").c_str()), stamp, ord,
                     "0", "---"}});
  }
  return rows;
}

TEST(MakeChartData, OneSeriesPerDelInTheOrderOfTheTable) {
  const ChartData data = MakeChartData(ChartRecordsOf(Channels()));
  const struct {
    const char* del;
    const char* unit;
    std::size_t points, numeric, otherUnit;
    const char* name;
  } expected[] = {{"caaad", "m³", 6, 6, 0, "caaad (m³)"},
                  {"cbaad", "m³", 4, 4, 0, "cbaad (m³)"},
                  {"cabac", "bar", 6, 6, 0, "cabac (bar)"},
                  {"cabad", "°C", 5, 6, 1, "cabad (°C)"}};
  ASSERT_EQ(data.series.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Series& s = data.series[i];
    EXPECT_EQ(s.del, expected[i].del);
    EXPECT_EQ(s.unit, expected[i].unit) << s.del;
    EXPECT_EQ(s.points.size(), expected[i].points) << s.del;
    EXPECT_EQ(s.numeric, expected[i].numeric) << s.del;
    EXPECT_EQ(s.otherUnit, expected[i].otherUnit) << s.del;
    EXPECT_EQ(SeriesName(s), expected[i].name);
    // Each series holds its own DEL's rows only, in time order.
    for (std::size_t p = 1; p < s.points.size(); ++p) EXPECT_LT(s.points[p - 1].time, s.points[p].time) << s.del;
  }
  EXPECT_EQ(data.withoutNumber, 1u);
  // The counter's missing hour (03:00) lies between 02:00 and 05:00 (after
  // the record without a number): three hours against a usual one, a gap.
  EXPECT_EQ(data.series[1].usualInterval, 3600);
  ASSERT_EQ(data.series[1].segments.size(), 2u);
  EXPECT_TRUE(data.series[1].points[2].disturbed);
  EXPECT_EQ(data.series[0].segments.size(), 1u);
  // A DEL that has no number at all gives no series; a unit-less number is named by its DEL alone.
  const ChartData none = MakeChartData(ChartRecordsOf({Row("---", "03.04.2008, 00:00:00", "1", "0"),
                                                       {{"cbaad", "17", "03.04.2008, 00:00:00", "1", "0", ""}}}));
  ASSERT_EQ(none.series.size(), 1u);
  EXPECT_EQ(SeriesName(none.series[0]), "cbaad");
  EXPECT_EQ(none.withoutNumber, 1u);
}

TEST(InitialChoice, AllWhenFewOfOneUnitElseTheLargest) {
  const std::string stamp = "03.04.2008, 00:00:00";
  const auto rows = [&](std::vector<std::pair<const char*, const char*>> delAndValue) {
    std::vector<TextRow> out;
    for (const auto& [del, value] : delAndValue) out.push_back({{del, value, stamp, "1", "0", ""}});
    return out;
  };
  const struct {
    const char* what;
    std::vector<TextRow> rows;
    std::vector<std::size_t> chosen;
  } cases[] = {
      {"the four channels", Channels(), {0}},  // caaad and cabac have six points each: the first wins
      {"two counters alike", rows({{"caaad", "1 m\xB3"}, {"cbaad", "2 m\xB3"}}), {0, 1}},
      {"the most points", rows({{"caaad", "1 m\xB3"}, {"cabac", "2 bar"}, {"cabac", "3 bar"}}), {1}},
      {"without units alike", rows({{"caaad", "1"}, {"cbaad", "2"}}), {0, 1}},
      {"one DEL", rows({{"caaad", "1 bar"}}), {0}},
      {"no number", rows({{"caaad", "---"}}), {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InitialChoice(MakeChartData(ChartRecordsOf(c.rows))), c.chosen) << c.what;
}

// Many DELs of one unit, each its own series: only the first few are chosen,
// and the note counts the others whatever the choice becomes.
TEST(InitialChoice, ManyDelsOfOneUnitShowTheFirstFew) {
  const auto dels = [](int count) {
    std::vector<TextRow> out;
    for (int i = 0; i < count; ++i)
      out.push_back({{"c" + std::to_string(1000 + i), "4.0 bar", "03.04.2008, 00:00:00", "1", "0", ""}});
    return MakeChartData(ChartRecordsOf(out));
  };
  const ChartData eight = dels(8), nine = dels(9), many = dels(2500);
  EXPECT_EQ(InitialChoice(eight), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(InitialChoice(nine), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(InitialChoice(many), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  const struct {
    const char* what;
    const ChartData& data;
    std::vector<std::size_t> chosen;
    const char* note;
  } cases[] = {
      {"eight are few: no note", eight, {0}, ""},
      {"nine, eight chosen", nine, InitialChoice(nine), "1 weitere Reihe ausgeblendet"},
      {"nine, all chosen", nine, {0, 1, 2, 3, 4, 5, 6, 7, 8}, ""},
      {"2500, first choice", many, InitialChoice(many), "2492 weitere Reihen ausgeblendet"},
      {"2500, none chosen", many, {}, "2500 weitere Reihen ausgeblendet"},
      {"an index twice or out of range counts once", many, {3, 3, 2500}, "2499 weitere Reihen ausgeblendet"},
  };
  for (const auto& c : cases) EXPECT_EQ(MoreSeriesNote(c.data, c.chosen), c.note) << c.what;
}

TEST(PlanAxes, TheFirstTwoUnitsChosenGetAnAxisAFurtherOneIsHidden) {
  const ChartData data = MakeChartData(ChartRecordsOf(Channels()));  // m³, m³, bar, °C
  const int H = AxisPlan::kHidden;
  const struct {
    const char* what;
    std::vector<std::size_t> chosen;
    std::vector<int> axis;
    std::vector<std::string> units;
    std::vector<std::size_t> hidden;
    const char* note;
  } cases[] = {
      {"nothing chosen", {}, {H, H, H, H}, {}, {}, ""},
      {"both counters share the left axis", {0, 1}, {0, 0, H, H}, {"m³"}, {}, ""},
      {"pressure chosen first goes left", {2, 0}, {1, H, 0, H}, {"bar", "m³"}, {}, ""},
      {"all four: the temperature is hidden", {0, 1, 2, 3}, {0, 0, 1, H}, {"m³", "bar"}, {3},
       "Nur zwei Einheiten je Diagramm, ausgeblendet: cabad (°C)"},
      {"temperature first, then pressure: the counters are hidden", {3, 2, 0, 1}, {H, H, 1, 0}, {"°C", "bar"}, {0, 1},
       "Nur zwei Einheiten je Diagramm, ausgeblendet: caaad (m³), cbaad (m³)"},
      {"an index twice or out of range counts once", {2, 2, 9}, {H, H, 0, H}, {"bar"}, {}, ""},
  };
  for (const auto& c : cases) {
    const AxisPlan plan = PlanAxes(data, c.chosen);
    EXPECT_EQ(plan.axis, c.axis) << c.what;
    EXPECT_EQ(plan.units, c.units) << c.what;
    EXPECT_EQ(plan.hidden, c.hidden) << c.what;
    EXPECT_EQ(HiddenNote(data, plan), c.note) << c.what;
  }
  // The note counts what the chosen series leave out; the rows without a number always.
  EXPECT_EQ(SeriesNote(data, {0}), "1 Datensatz ohne Zahlenwert nicht dargestellt");
  EXPECT_EQ(SeriesNote(data, {0, 3}),
            "1 Datensatz ohne Zahlenwert nicht dargestellt; 1 Datensatz mit anderer Einheit nicht dargestellt");
}

}  // namespace
}  // namespace ravelin

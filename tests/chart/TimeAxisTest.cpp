// SPDX-License-Identifier: Apache-2.0
// Tick marks of the UTC time axis; times written out by hand
// (2008-04-02 00:00:00 UTC is 1207094400, computed with Python's calendar.timegm).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/TimeAxis.h"

namespace ravelin {
namespace {

constexpr double kDay = 1207094400;  // 02.04.2008, 00:00:00, a Wednesday
constexpr double kHour = 3600;

std::vector<std::string> Labels(const std::vector<TimeTick>& ticks) {
  std::vector<std::string> labels;
  for (const TimeTick& t : ticks) labels.push_back(t.label);
  return labels;
}

TEST(TimeTicks, ADayInThreeHourStepsWithTheDateAtMidnight) {
  const auto ticks = TimeTicks(kDay, kDay + 24 * kHour, 10);  // two hours would make 13
  EXPECT_EQ(Labels(ticks), (std::vector<std::string>{"00:00\n02.04.2008", "03:00", "06:00", "09:00", "12:00", "15:00",
                                                     "18:00", "21:00", "00:00\n03.04.2008"}));
  ASSERT_EQ(ticks.size(), 9u);
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].at, kDay + 3 * kHour * i);
}

TEST(TimeTicks, TheFirstTickAndEachNewDayCarryTheDate) {
  // 20:00 to 04:00 on at most five ticks: two hours.
  EXPECT_EQ(Labels(TimeTicks(kDay + 19.5 * kHour, kDay + 28.2 * kHour, 5)),
            (std::vector<std::string>{"20:00\n02.04.2008", "22:00", "00:00\n03.04.2008", "02:00", "04:00"}));
}

TEST(TimeTicks, SecondsWeeksMonthsAndYears) {
  // Ten seconds on at most six ticks: two seconds.
  EXPECT_EQ(
      Labels(TimeTicks(kDay + 12 * kHour, kDay + 12 * kHour + 10, 6)),
      (std::vector<std::string>{"12:00:00\n02.04.2008", "12:00:02", "12:00:04", "12:00:06", "12:00:08", "12:00:10"}));
  // 60 days on at most ten ticks: weeks, from Mondays (07.04.2008 is one).
  const auto weeks = TimeTicks(kDay, kDay + 60 * 86400, 10);
  ASSERT_FALSE(weeks.empty());
  EXPECT_EQ(weeks.front().at, 1207526400);
  EXPECT_EQ(weeks.front().label, "07.04.2008");
  EXPECT_EQ(weeks[1].label, "14.04.2008");
  EXPECT_EQ(weeks.size(), 8u);  // 07.04. to 26.05.; 01.06.2008 is a Sunday
  // 15.01.2008 to 15.01.2009 on at most seven ticks: every second month from January.
  EXPECT_EQ(Labels(TimeTicks(1200355200, 1231977600, 7)),
            (std::vector<std::string>{"03.2008", "05.2008", "07.2008", "09.2008", "11.2008", "01.2009"}));
  // 1970 to 2106 on at most eight ticks: twenty years.
  EXPECT_EQ(Labels(TimeTicks(0, 4294967295.0, 8)),
            (std::vector<std::string>{"1980", "2000", "2020", "2040", "2060", "2080", "2100"}));
}

TEST(TimeTicks, NoTicksForAnEmptyOrImpossibleRange) {
  EXPECT_TRUE(TimeTicks(kDay + 1, kDay, 10).empty());
  EXPECT_TRUE(TimeTicks(0, 1e13, 10).empty());
  // A single instant: one tick when it is round.
  EXPECT_EQ(Labels(TimeTicks(kDay, kDay, 10)), (std::vector<std::string>{"00:00:00\n02.04.2008"}));
}

}  // namespace
}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// Reading the table's texts back into numbers: values with units, stamps,
// and the calendar arithmetic under them. Expected times were computed with
// Python's calendar.timegm; the round trip compares with the table's own
// stamp texts, which the C library's gmtime makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>
#include <string>

#include "telegram/CellValue.h"
#include "telegram/Interval.h"
#include "telegram/UtcCalendar.h"
#include "core/Text.h"
#include "telegram/UserDataTable.h"

namespace ravelin {
namespace {

struct NumberCase {
  const char* text;
  double value;
  const char* unit;
};

TEST(ParseNumberWithUnit, ReadsNumbersWithAndWithoutUnit) {
  const NumberCase cases[] = {
      {"21.4 °C", 21.4, "°C"},
      {"21,4 °C", 21.4, "°C"},
      {"4711815.27", 4711815.27, ""},
      {"-3", -3, ""},
      {"+7,25 bar", 7.25, "bar"},
      {"0", 0, ""},
      {"12.", 12, ""},
      {",5", 0.5, ""},
      {"-.5 m³", -0.5, "m³"},
      {"5   m³/h", 5, "m³/h"},
      {"  42  ", 42, ""},
      {"7\tbar", 7, "bar"},
      {"21.4\xC2\xA0°C", 21.4, "°C"},  // a no-break space between number and unit
      {"99 %", 99, "%"},
      {"007", 7, ""},
  };
  for (const NumberCase& c : cases) {
    const auto number = ParseNumberWithUnit(c.text);
    ASSERT_TRUE(number.has_value()) << c.text;
    EXPECT_DOUBLE_EQ(number->value, c.value) << c.text;
    EXPECT_EQ(number->unit, c.unit) << c.text;
  }
}

TEST(ParseNumberWithUnit, KeepsTheDigitsAsWritten) {
  // The export writes these, never a double printed again: 0.1 + 0.2 stays "0.3" and
  // trailing zeros stay.
  const std::pair<const char*, const char*> cases[] = {
      {"21,40 °C", "21.40"}, {"-5,2", "-5.2"},  {"+7.25 bar", "7.25"},     {"007", "007"},
      {",5", ".5"},          {"12.", "12."},    {"4711815.27", "4711815.27"}, {"-0,000", "-0.000"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
  };
  for (const auto& [text, digits] : cases) {
    const auto number = ParseNumberWithUnit(text);
    ASSERT_TRUE(number.has_value()) << text;
    EXPECT_EQ(number->digits, digits) << text;
  }
}

TEST(ParseNumberWithUnit, RefusesEverythingElse) {
  const std::string huge = "1" + std::string(400, '0');
  const char* const cases[] = {
      "",     "-",    ".",       ",",    "+-1",   "--1",    "1.2.3",    "1,234.5",    "1.234,5",  "1 234",
      "1e5",  "1E5",  "1 e5x y", "0x1F", "12abc", "21.4°C", "abc",      "°C 21.4",    "12 °C xy", "1 -2",
      "1 +2", "1 .5", "nan",     "inf",  "1_000", "- 5",    "ungültig", huge.c_str(),
  };
  for (const char* text : cases) EXPECT_FALSE(ParseNumberWithUnit(text).has_value()) << text;
}

struct StampCase {
  const char* text;
  std::int64_t seconds;
};

TEST(ParseStampText, ReadsTheTablesStampText) {
  const StampCase cases[] = {
      {"01.01.1970, 00:00:00", 0},
      {"02.04.2008, 15:09:52", 0x47F3A1C0},
      {"19.01.2038, 03:14:08", 0x80000000LL},
      {"07.02.2106, 06:28:15", 0xFFFFFFFFLL},
      {"29.02.2000, 12:00:00", 951825600},
      {"28.02.2100, 23:59:59", 4107542399LL},
      {"01.03.2100, 00:00:00", 4107542400LL},
  };
  for (const StampCase& c : cases) {
    const auto seconds = ParseStampText(c.text);
    ASSERT_TRUE(seconds.has_value()) << c.text;
    EXPECT_EQ(*seconds, c.seconds) << c.text;
  }
}

TEST(ParseStampText, RefusesWhatIsNoStamp) {
  const char* const cases[] = {
      "ungültig",
      "",
      "29.02.2100, 00:00:00",  // 2100 is no leap year
      "29.02.2007, 00:00:00",
      "31.04.2008, 00:00:00",
      "32.01.2008, 00:00:00",
      "00.01.2008, 00:00:00",
      "01.00.2008, 00:00:00",
      "01.13.2008, 00:00:00",
      "01.01.2008, 24:00:00",
      "01.01.2008, 23:60:00",
      "01.01.2008, 23:59:60",
      "31.12.1969, 23:59:59",
      "01.01.1970 00:00:00",
      "1.1.1970, 00:00:00",
      "01.01.1970, 00:00:00 ",
      "01-01-1970, 00:00:00",
      "01.01.1970; 00:00:00",
      "0a.01.1970, 00:00:00",
  };
  for (const char* text : cases) EXPECT_FALSE(ParseStampText(text).has_value()) << text;
}

// Every stamp the table can show reads back as the seconds it was made from.
TEST(ParseStampText, ReadsBackWhatTheTableShows) {
  const std::uint32_t special[] = {0,          1,          59,         86399,      86400,     0x47F3A1C0,
                                   0x7FFFFFFF, 0x80000000, 0xF4D41F7F, 0xF4D41F80, 0xFFFFFFFF};
  const auto check = [](std::uint32_t seconds) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", seconds);
    const std::string shown = Cp1252ToUtf8(TimeStampText(hex));
    const auto read = ParseStampText(shown);
    ASSERT_TRUE(read.has_value()) << shown;
    EXPECT_EQ(*read, static_cast<std::int64_t>(seconds)) << shown;
  };
  for (std::uint32_t seconds : special) check(seconds);
  // A spread over the whole unsigned range; the odd step reaches every time of day and every month.
  for (std::uint64_t seconds = 12345; seconds <= 0xFFFFFFFFu; seconds += 4294967u + 7919u) {
    check(static_cast<std::uint32_t>(seconds));
  }
}

TEST(UtcCalendar, KnownDaysAndTheWayBack) {
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(DaysFromCivil(1969, 12, 31), -1);
  EXPECT_EQ(DaysFromCivil(2000, 3, 1), 11017);
  EXPECT_EQ(DaysFromCivil(1, 1, 1), -719162);
  EXPECT_EQ(DaysFromCivil(2008, 4, 2), 1207094400 / 86400);
  for (std::int64_t days = -800000; days <= 3000000; days += 97) {
    const CivilDate date = CivilFromDays(days);
    ASSERT_GE(date.month, 1);
    ASSERT_LE(date.month, 12);
    ASSERT_GE(date.day, 1);
    ASSERT_LE(date.day, DaysInMonth(date.year, date.month));
    ASSERT_EQ(DaysFromCivil(date.year, date.month, date.day), days)
        << date.year << "-" << date.month << "-" << date.day;
  }
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2008));
  EXPECT_EQ(DaysInMonth(2008, 2), 29);
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
}

TEST(UtcCalendar, IsoText) {
  // The seconds from date(1) -u +%s.
  EXPECT_EQ(UtcIsoText(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(UtcIsoText(1207203300), "2008-04-03T06:15:00Z");
  EXPECT_EQ(UtcIsoText(951825600), "2000-02-29T12:00:00Z");
  EXPECT_EQ(UtcIsoText(4294967295LL), "2106-02-07T06:28:15Z");
  EXPECT_EQ(UtcIsoText(-1), "1969-12-31T23:59:59Z");
}

TEST(UsualStep, TheMedianOfThePositiveDifferences) {
  struct Case {
    std::vector<double> times;
    double step;
  };
  const Case cases[] = {
      {{}, 0},
      {{5}, 0},
      {{5, 5, 5}, 0},                        // no positive difference
      {{0, 900, 1800, 1800, 2700}, 900},     // a repeated stamp is no difference
      {{0, 900, 1800, 5400, 6300}, 900},     // one long step among short ones
      {{0, 3600, 10800}, 5400},              // even count: the mean of 3600 and 7200
      {{0, 60, 120, 3720}, 60},              // odd count: 60 60 3600
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(UsualStep(c.times, [](double t) { return t; }), c.step);
}

}  // namespace
}  // namespace ravelin

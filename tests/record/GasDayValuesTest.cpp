// SPDX-License-Identifier: Apache-2.0
// The values per gas day (a counter and a measured value over the 23-hour gas
// day 28.03.2026) and the merged values export (a value held alike in two
// telegrams, a contradiction), on fixture telegrams checked by the real
// check. Expected figures are worked out by hand in the comments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/Completeness.h"
#include "record/GasDayValues.h"
#include "record/ValueMerge.h"
#include "tests/record/GasDaySupport.h"

namespace ravelin {
namespace {

using gasdaytest::Checked;
using gasdaytest::Rec;
using gasdaytest::Utc;

const std::int64_t kDay28 = Utc(2026, 3, 28, 5);  // 06:00 CET; the gas day holds 92 quarter hours

std::string Cell(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

// a.DSfG: per quarter hour of the gas day 28.03.2026 the counter caaad
// (1000,5 m³ rising by 2) and the temperature caaba (20,0 20,5 21,0 21,5 °C
// in turn, status 1 at quarter 5), and the counter at 06:00 of the next gas day.
std::vector<Rec> ReadoutA() {
  std::vector<Rec> records;
  for (int i = 0; i < 92; ++i) {
    const std::int64_t t = kDay28 + i * 900;
    records.push_back({"caaad", Cell("%.1f m\xB3", 1000.5 + 2 * i), t});
    records.push_back({"caaba", Cell("%.1f \xB0" "C", 20.0 + (i % 4) * 0.5), t, i == 5 ? "1" : "0"});
  }
  records.push_back({"caaad", "1184,5 m\xB3", Utc(2026, 3, 29, 4)});
  return records;
}

// b.DSfG: the first four counter readings alike, and another one for quarter 10.
std::vector<Rec> ReadoutB() {
  std::vector<Rec> records;
  for (int i = 0; i < 4; ++i) records.push_back({"caaad", Cell("%.1f m\xB3", 1000.5 + 2 * i), kDay28 + i * 900});
  records.push_back({"caaad", "9999,0 m\xB3", kDay28 + 10 * 900});
  return records;
}

// c.DSfG, not intact: a counter reading of its own, which must count nowhere.
std::vector<Rec> ReadoutC() { return {{"caaad", "1,0 m\xB3", kDay28 + 95 * 900}}; }

using Row = std::vector<std::string>;
Row AsVector(const GasDayRow& row) { return Row(row.begin(), row.end()); }

TEST(GasDayValues, CounterAndMeasuredValueOverThe23HourDay) {
  std::string error;
  const std::optional<Period> period = ParsePeriod("gastag:2026-03-28..2026-03-29", error);
  ASSERT_TRUE(period) << error;
  GasDayValues values(period);
  Completeness completeness(period);
  for (const CheckedTelegram& telegram :
       {Checked("a.DSfG", ReadoutA()), Checked("b.DSfG", ReadoutB()), Checked("c.DSfG", ReadoutC(), true)}) {
    values.Add(telegram);
    completeness.Add(telegram);
  }
  const CompletenessResult found = completeness.Result();
  std::vector<Row> rows;
  for (const GasDayRow& row : values.Rows(&found)) rows.push_back(AsVector(row));
  const std::string day28 = "2026-03-28T06:00:00+01:00", day29 = "2026-03-29T06:00:00+02:00",
                    day30 = "2026-03-30T06:00:00+02:00";
  const std::vector<Row> expected = {
      // Counter: 1000,5 + 2·91 = 1182,5; quarter 10 contradicted by b, its first value kept.
      {"K1", "B", "caaad", "", "2026-03-28", day28, day29, "92", "0", "1000.5", "1182.5", "182.0", "", "", "",
       "m³", "0", "1"},
      // The reading at 06:00 of the next day opens that gas day; its 95 other quarter hours are missing.
      {"K1", "B", "caaad", "", "2026-03-29", day29, day30, "1", "95", "1184.5", "1184.5", "0.0", "", "", "", "m³",
       "0", "0"},
      // Measured: 23 rounds of 20,0 20,5 21,0 21,5, mean 20,75.
      {"K1", "B", "caaba", "", "2026-03-28", day28, day29, "92", "0", "20.0", "21.5", "", "20.0", "21.5", "20.750",
       "°C", "1", "0"},
      // No value at all on the next day: a row with its 96 missing values.
      {"K1", "B", "caaba", "", "2026-03-29", day29, day30, "0", "96", "", "", "", "", "", "", "°C", "0", "0"},
  };
  EXPECT_EQ(rows, expected);
}

TEST(GasDayValues, WithoutCompletenessMissingStaysEmptyAndThePeriodLimits) {
  std::string error;
  GasDayValues values(ParsePeriod("gastag:2026-03-29", error));
  values.Add(Checked("a.DSfG", ReadoutA()));
  const std::vector<GasDayRow> rows = values.Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][static_cast<std::size_t>(GasDayColumn::Gastag)], "2026-03-29");
  EXPECT_EQ(rows[0][static_cast<std::size_t>(GasDayColumn::Fehlend)], "");
}

TEST(GasDayValues, KindFromTheUnitElseFromTheValues) {
  const struct {
    const char* unit;
    std::optional<ChannelKind> kind;
  } units[] = {{"m³", ChannelKind::Counter}, {"m3", ChannelKind::Counter},   {"Nm³", ChannelKind::Counter},
               {"kWh", ChannelKind::Counter}, {"MWh", ChannelKind::Counter}, {"m³/h", ChannelKind::Measured},
               {"bar", ChannelKind::Measured}, {"°C", ChannelKind::Measured}, {"kWh/m³", ChannelKind::Measured},
               {"", std::nullopt}};
  for (const auto& u : units) EXPECT_EQ(KindOfUnit(u.unit), u.kind) << u.unit;

  // Without a unit: 5 7 7 never falls (a counter), 5 3 does (a measured value).
  GasDayValues values;
  values.Add(Checked("n.DSfG", {{"cabaa", "5", kDay28}, {"cabaa", "7", kDay28 + 900}, {"cabaa", "7", kDay28 + 1800},
                               {"cabab", "5", kDay28}, {"cabab", "3", kDay28 + 900}}));
  const std::vector<GasDayRow> rows = values.Rows();
  ASSERT_EQ(rows.size(), 2u);
  const auto cell = [&](std::size_t r, GasDayColumn c) { return rows[r][static_cast<std::size_t>(c)]; };
  EXPECT_EQ(cell(0, GasDayColumn::Differenz), "2");
  EXPECT_EQ(cell(0, GasDayColumn::Mittel), "");
  EXPECT_EQ(cell(1, GasDayColumn::Differenz), "");
  EXPECT_EQ(cell(1, GasDayColumn::Minimum), "3");
  EXPECT_EQ(cell(1, GasDayColumn::Maximum), "5");
  EXPECT_EQ(cell(1, GasDayColumn::Mittel), "4.00");
}

TEST(GasDayValues, SpreadsheetLineHasDecimalCommasAndGuards) {
  GasDayRow row;
  row[static_cast<std::size_t>(GasDayColumn::Station)] = "=HYPERLINK(1)";
  row[static_cast<std::size_t>(GasDayColumn::ErsterWert)] = "-5.25";
  row[static_cast<std::size_t>(GasDayColumn::Mittel)] = "20.750";
  row[static_cast<std::size_t>(GasDayColumn::Einheit)] = "m³";
  EXPECT_EQ(GasDayCsvLine(row, CsvFor::Spreadsheet), "'=HYPERLINK(1);;;;;;;;;-5,25;;;;;20,750;m³;;\r\n");
  EXPECT_EQ(GasDayCsvLine(row, CsvFor::Script), "=HYPERLINK(1);;;;;;;;;-5.25;;;;;20.750;m³;;\r\n");
  EXPECT_EQ(GasDayCsvHead(CsvFor::Spreadsheet),
            "\xEF\xBB\xBFStation;Adresse;DEL;Name;Gastag;Beginn;Ende;Werte;fehlend;erster Wert;letzter Wert;"
            "Differenz;Minimum;Maximum;Mittel;Einheit;Status≠0;Widersprüche\r\n");
}

// ---------------------------------------------------------------- merged values

// The CSV lines of a merge, in script or spreadsheet form.
std::vector<std::string> MergedLines(const std::vector<std::vector<ValueRow>>& telegrams, CsvFor target,
                                     std::optional<Period> period = std::nullopt, bool legalTime = false) {
  ValueMerge merge([target](const ValueRow& row) { return MergedCsvText(row, target); }, period, legalTime);
  for (const std::vector<ValueRow>& rows : telegrams) merge.Add(rows);
  std::vector<std::string> lines;
  merge.ForEach([&](const MergedValue& value) { lines.push_back(MergedCsvLine(value, target)); });
  EXPECT_EQ(lines.size(), merge.size());
  return lines;
}

TEST(ValueMerge, AValueHeldAlikeOnceAContradictionFromEachFile) {
  const std::vector<std::string> lines =
      MergedLines({ValueRows(Checked("a.DSfG", ReadoutA()), ValuesOf::Intact),
                   ValueRows(Checked("b.DSfG", ReadoutB()), ValuesOf::Intact),
                   ValueRows(Checked("c.DSfG", ReadoutC(), true), ValuesOf::All)},
                  CsvFor::Script);
  // a's 185 rows, b's contradiction, c's row that is not intact.
  ASSERT_EQ(lines.size(), 185u + 1 + 1);
  // The counter at 06:00 and the fourth reading: held alike by b; the fifth is a's alone.
  EXPECT_EQ(lines[0], "K1;B;caaad;1;2026-03-28T05:00:00Z;1000.5;m³;1000,5 m³;0;a.DSfG;unversehrt;;b.DSfG;\r\n");
  EXPECT_EQ(lines[6], "K1;B;caaad;7;2026-03-28T05:45:00Z;1006.5;m³;1006,5 m³;0;a.DSfG;unversehrt;;b.DSfG;\r\n");
  EXPECT_EQ(lines[8], "K1;B;caaad;9;2026-03-28T06:00:00Z;1008.5;m³;1008,5 m³;0;a.DSfG;unversehrt;;;\r\n");
  // Quarter 10 from each file, each naming the other.
  EXPECT_EQ(lines[20], "K1;B;caaad;21;2026-03-28T07:30:00Z;1020.5;m³;1020,5 m³;0;a.DSfG;unversehrt;;;b.DSfG\r\n");
  EXPECT_EQ(lines[185], "K1;B;caaad;5;2026-03-28T07:30:00Z;9999.0;m³;9999,0 m³;0;b.DSfG;unversehrt;;;a.DSfG\r\n");
  // Not intact: passed as it is, never merged with the intact ones.
  EXPECT_EQ(lines[186], "K1;B;caaad;1;2026-03-29T04:45:00Z;1284;;1284;0;c.DSfG;FALSCH;;;\r\n");
  EXPECT_EQ(MergedCsvHead(CsvFor::Script),
            "Station;Adresse;DEL;Ord.Nr.;Zeit;Wert;Einheit;Inhalt;Status;Datei;Ergebnis;Auffälligkeit;ebenso in;Widerspruch mit\r\n");
}

TEST(ValueMerge, ThreeFilesTwoAlikeOneOtherwise) {
  const std::vector<Rec> one = {{"caaad", "7,0 m\xB3", kDay28}};
  const std::vector<Rec> other = {{"caaad", "8,0 m\xB3", kDay28}};
  const std::vector<std::string> lines = MergedLines({ValueRows(Checked("x.DSfG", one), ValuesOf::Intact),
                                                      ValueRows(Checked("y.DSfG", other), ValuesOf::Intact),
                                                      ValueRows(Checked("z.DSfG", one), ValuesOf::Intact)},
                                                     CsvFor::Spreadsheet);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "K1;B;caaad;1;2026-03-28T05:00:00Z;7,0;m³;7,0 m³;0;x.DSfG;unversehrt;;z.DSfG;y.DSfG\r\n",
                       "K1;B;caaad;1;2026-03-28T05:00:00Z;8,0;m³;8,0 m³;0;y.DSfG;unversehrt;;;x.DSfG\r\n"}));
}

// Records of one telegram at one stamp contradict nothing: only another
// telegram can. (Each record once listed every other as a contradiction of
// its own file, a list that grew with the square of the records.)
TEST(ValueMerge, RecordsOfOneTelegramAtOneStampContradictNothing) {
  const std::vector<Rec> readout = {{"caaad", "7,0 m\xB3", kDay28}, {"caaad", "8,0 m\xB3", kDay28},
                                    {"caaad", "8,0 m\xB3", kDay28}};
  const std::vector<std::string> lines =
      MergedLines({ValueRows(Checked("x.DSfG", readout), ValuesOf::Intact)}, CsvFor::Spreadsheet);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "K1;B;caaad;1;2026-03-28T05:00:00Z;7,0;m³;7,0 m³;0;x.DSfG;unversehrt;;;\r\n",
                       "K1;B;caaad;2;2026-03-28T05:00:00Z;8,0;m³;8,0 m³;0;x.DSfG;unversehrt;;;\r\n"}));
}

TEST(ValueMerge, PeriodAndLegalTime) {
  std::string error;
  const std::vector<std::string> lines = MergedLines({ValueRows(Checked("a.DSfG", ReadoutA()), ValuesOf::Intact)},
                                                     CsvFor::Script, ParsePeriod("gastag:2026-03-28", error), true);
  // The reading at 06:00 of the next gas day lies outside.
  ASSERT_EQ(lines.size(), 184u);
  EXPECT_EQ(lines.front(), "K1;B;caaad;1;2026-03-28T06:00:00+01:00;1000.5;m³;1000,5 m³;0;a.DSfG;unversehrt;;;\r\n");
  // The last quarter hour of the short day: 05:45 summer time, 03:45 UTC.
  EXPECT_EQ(lines.back(), "K1;B;caaba;184;2026-03-29T05:45:00+02:00;21.5;°C;21,5 °C;0;a.DSfG;unversehrt;;;\r\n");
}

}  // namespace
}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// Completeness on small readouts of fixture telegrams, checked by the real
// check: each case a readout and the lines expected, written out by hand.
#include <time.h>

#include <cstdio>

#include "check/Check.h"
#include "record/Completeness.h"
#include "record/CompletenessReport.h"
#include "tests/check/CheckSupport.h"

namespace ravelin {
namespace {

using namespace checktest;

using testsupport::Hex;
using testsupport::Utc;

// A value of 03.04.2008: DEL, value, hour, minute, and optionally a status.
struct Rec {
  // The fields follow the order of the brace initialisers below, so {"caaad", "102", 6, 30} sets
  // DEL, value, hour and minute and keeps status "0" and day 3.
  std::string del;
  std::string value;
  int hour, minute;
  // A status that differs from another telegram's at the same stamp and value still makes a
  // contradiction, as c.DSfG's status "1" at 06:00 shows in the contradiction case.
  std::string status = "0";
  // Every sets the day to 3 plus the days its minutes run over, so stamps past midnight land on
  // 04.04.2008.
  int day = 3;
};

// Right builds the telegram as signed, Tampered builds it through Tampered(parts) and is expected
// to check as FALSCH, and NoKey moves a B telegram to address D, for which the key file holds no
// line.
enum class Signing { Right, Tampered, NoKey };

// The defaults, sender B and identification K1, match the first line of Evaluate's key file, so a
// Tel with only file and records is a verifiable K1 telegram.
struct Tel {
  std::string file;
  std::vector<Rec> records;
  Signing signing = Signing::Right;
  char sender = 'B';
  std::string identification = "K1";
};

// `count` values of DEL `del` every `step` minutes from hour:minute, values 100, 101, …
std::vector<Rec> Every(const std::string& del, int hour, int minute, int count, int step = 15, int firstValue = 100) {
  // Records are built in time order, one every `step` minutes, with the value counting up from
  // firstValue.
  std::vector<Rec> records;
  for (int i = 0; i < count; ++i) {
    // Minutes since 03.04.2008 00:00; Every("caaad", 26, 0, 3, 60) gives at = 1560, 1620, 1680.
    const int at = hour * 60 + minute + i * step;
    // The hour wraps at 24 and the overflow goes into the day, so at = 1560 becomes 02:00 on day
    // 4.
    records.push_back({del, std::to_string(firstValue + i), at / 60 % 24, at % 60, "0", 3 + at / 1440});
  }
  return records;
}

// `a` is taken by value, so the caller's vector is untouched and the copy is extended with b and
// returned; it puts two DELs or two runs into one telegram.
std::vector<Rec> operator+(std::vector<Rec> a, const std::vector<Rec>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The records of `a` and `b` in turns, as an answer with several DELs per stamp sends them.
std::vector<Rec> Interleaved(const std::vector<Rec>& a, const std::vector<Rec>& b) {
  // Each shared index yields a's record, then b's.
  std::vector<Rec> out;
  // The loop runs to the longer length; once the shorter list ends, only the longer one's records
  // follow, still in order.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i < a.size()) out.push_back(a[i]);
    if (i < b.size()) out.push_back(b[i]);
  }
  return out;
}

// Checks the telegrams with a key file for B and C (key 1) and for K2 at B
// (key 2, which signs its telegrams), and collects them.
CompletenessResult Evaluate(const std::vector<Tel>& readout, std::optional<Period> period = std::nullopt,
                            std::optional<std::vector<RegisterKey>> keys = std::nullopt) {
  // Every file the call writes, the key file and the telegrams, goes into this one directory.
  Scratch dir;
  // B/K1 and C/K3 share key 1 and B/K2 has key 2, so a telegram sent from D finds no key line.
  const std::string keyFile =
      dir.Write("keys.csv", fixture::KeyFileLine('B', "K1", fixture::MakeKey(1)) +
                                fixture::KeyFileLine('C', "K3", fixture::MakeKey(1)) +
                                fixture::KeyFileLine('B', "K2", fixture::MakeKey(2)));
  const KeySource keySource = KeySource::FromFile(keyFile, FileOrigin::Named);
  CryptoWorkspaces workspaces;
  // An empty period means the series are judged over their own extent; a given period also adds
  // gaps at its start and end.
  Completeness completeness(period);
  // Telegrams are added in the readout's order; each is written, checked and then handed to
  // completeness.Add.
  for (const Tel& tel : readout) {
    fixture::TelegramParts parts;
    // Only a B telegram is moved to D; NoKey with sender C leaves the sender as it is.
    parts.sender = tel.sender == 'B' && tel.signing == Signing::NoKey ? 'D' : tel.sender;
    parts.identification = tel.identification;
    // K2 is signed with key 2 and every other identification with key 1, matching the key file's
    // lines.
    parts.key = fixture::MakeKey(tel.identification == "K2" ? 2 : 1);
    for (std::size_t i = 0; i < tel.records.size(); ++i) {
      const Rec& r = tel.records[i];
      // The stamp is the hex of the UTC moment on 04.2008, and the fourth field counts up from
      // 1000 within the telegram.
      parts.records.push_back({r.del, r.value, Hex(Utc(2008, 4, r.day, r.hour, r.minute)), std::to_string(1000 + i),
                               r.status, "ABCD"});
    }
    const std::string bytes = tel.signing == Signing::Tampered ? Tampered(parts) : fixture::BuildTelegram(parts);
    const std::string path = dir.Write(tel.file, bytes);
    // TelegramText::Keep is needed so the checked telegram still has its records; without it, read
    // stays false, as AnOutcomeWithoutTextGivesNothing shows.
    const CheckOutcome outcome = CheckTelegramFile(path, FileOrigin::Named, keySource, workspaces, TelegramText::Keep);
    CheckedTelegram checked = MakeCheckedTelegram(path, outcome);
    // The checked path is the scratch path, so it is replaced by the bare file name the expected
    // lines use.
    checked.path = tel.file;  // the lines name the file as the case does
    completeness.Add(checked);
  }
  // The register keys are handed over only when given and only after every telegram is added;
  // without them the result has no key or station lines.
  if (keys) completeness.SetKeys(*keys);
  // Result() is taken once, after all Add and SetKeys calls.
  return completeness.Result();
}

// One parameterised case: a readout, an optional period, the full expected lines and the expected
// HasStrictProblem.
struct Case {
  // The name becomes the test's suffix through the lambda at the end of the suite, so it must be
  // unique and use only letters, digits or underscores.
  const char* name;
  std::vector<Tel> readout;
  std::optional<Period> period;
  std::vector<std::string> lines;
  bool strictProblem;
};

// The prefix every line of the K1 series at address B for DEL caaad begins with.
const char* const kK1 = "Station „K1“, Adresse B, DEL „caaad“: ";

class CompletenessCases : public ::testing::TestWithParam<Case> {};

TEST_P(CompletenessCases, GiveTheExpectedLines) {
  // Each case builds and checks its own readout, so no state is shared between cases.
  const Case& c = GetParam();
  const CompletenessResult result = Evaluate(c.readout, c.period);
  EXPECT_EQ(CompletenessLines(result), c.lines);
  EXPECT_EQ(result.HasStrictProblem(), c.strictProblem);
}

// The summary's tail when there are no contradictions, doubles or unverified values.
const std::string kNone = ", 0 Widersprüche, 0 doppelt, 0 nicht belegt";

// Worked gap example: AGapOfOneAndAGapOfMany has 06:00–06:45, 07:15–08:00 and 10:00–11:45 at 15
// minutes, so 07:00 is missing, which is 1 value, and 08:15–09:45 is missing, which is 7 values,
// making 2 gaps and 8 values with 16 present. Gaps make strictProblem true, while doubles and a
// FALSCH telegram that adds no gap do not.
INSTANTIATE_TEST_SUITE_P(
    Readouts, CompletenessCases,
    ::testing::Values(
        Case{"TwoTelegramsThatMeet",
             {{"a.DSfG", Every("caaad", 6, 0, 4)}, {"b.DSfG", Every("caaad", 7, 0, 4, 15, 104)}},
             std::nullopt,
             {"Vollständigkeit: 1 Reihe, 0 Lücken" + kNone,
              std::string(kK1) + "03.04.2008 06:00 – 07:45 UTC, 8 Werte, Intervall 15 min"},
             false},
        Case{"OverlapWithEqualValues",
             {{"a.DSfG", Every("caaad", 6, 0, 4)}, {"b.DSfG", Every("caaad", 6, 30, 4, 15, 102)}},
             std::nullopt,
             {"Vollständigkeit: 1 Reihe, 0 Lücken, 0 Widersprüche, 1 doppelt (2 Werte), 0 nicht belegt",
              std::string(kK1) + "03.04.2008 06:00 – 07:15 UTC, 6 Werte, Intervall 15 min",
              "  doppelt 03.04.2008 06:30 – 06:45 UTC, 2 Werte: a.DSfG und b.DSfG"},
             false},
        Case{"OverlapWithAContradictionInValueAndOneInStatus",
             {{"a.DSfG", Every("caaad", 6, 0, 4)},
              {"b.DSfG", std::vector<Rec>{{"caaad", "102", 6, 30}, {"caaad", "999", 6, 45}, {"caaad", "104", 7, 0}}},
              {"c.DSfG", std::vector<Rec>{{"caaad", "100", 6, 0, "1"}}}},
             std::nullopt,
             {"Vollständigkeit: 1 Reihe, 0 Lücken, 2 Widersprüche (2 Werte), 1 doppelt (1 Wert), 0 nicht belegt",
              std::string(kK1) + "03.04.2008 06:00 – 07:00 UTC, 5 Werte, Intervall 15 min",
              "  Widerspruch 03.04.2008 06:00 UTC, 1 Wert: a.DSfG und c.DSfG",
              "  doppelt 03.04.2008 06:30 UTC, 1 Wert: a.DSfG und b.DSfG",
              "  Widerspruch 03.04.2008 06:45 UTC, 1 Wert: a.DSfG und b.DSfG"},
             true},
        Case{"AGapOfOneAndAGapOfMany",
             {{"a.DSfG", Every("caaad", 6, 0, 4)},
              {"b.DSfG", Every("caaad", 7, 15, 4, 15, 105)},
              {"c.DSfG", Every("caaad", 10, 0, 8, 15, 120)}},
             std::nullopt,
             {"Vollständigkeit: 1 Reihe, 2 Lücken (8 Werte)" + kNone,
              std::string(kK1) + "03.04.2008 06:00 – 11:45 UTC, 16 Werte, Intervall 15 min",
              "  Lücke 03.04.2008 07:00 UTC, 1 Wert fehlt", "  Lücke 03.04.2008 08:15 – 09:45 UTC, 7 Werte fehlen"},
             true},
        Case{"AGapOverMidnightWithHourlyValues",
             {{"a.DSfG", Every("caaad", 20, 0, 3, 60)}, {"b.DSfG", Every("caaad", 26, 0, 3, 60)}},
             std::nullopt,
             {"Vollständigkeit: 1 Reihe, 1 Lücke (3 Werte)" + kNone,
              std::string(kK1) + "03.04.2008 20:00 – 04.04.2008 04:00 UTC, 6 Werte, Intervall 1 h",
              "  Lücke 03.04.2008 23:00 – 04.04.2008 01:00 UTC, 3 Werte fehlen"},
             true},
        Case{"AFalschAndAKeylessTelegramInTheMiddle",
             {{"a.DSfG", Every("caaad", 6, 0, 4)},
              {"b.DSfG", Every("caaad", 7, 0, 4, 15, 104), Signing::Tampered},
              {"c.DSfG", Every("caaad", 8, 0, 4, 15, 108)},
              {"d.DSfG", Every("caaad", 9, 0, 2, 15, 112), Signing::NoKey, 'B', "K1"},
              {"e.DSfG", Every("caaad", 9, 30, 2, 15, 114)}},
             std::nullopt,
             {"Vollständigkeit: 2 Reihen, 2 Lücken (6 Werte), 0 Widersprüche, 0 doppelt, 2 nicht belegt (6 Werte)",
              std::string(kK1) + "03.04.2008 06:00 – 09:45 UTC, 10 Werte, Intervall 15 min",
              "  Lücke 03.04.2008 07:00 – 07:45 UTC, 4 Werte fehlen",
              "  nicht belegt 03.04.2008 07:00 – 07:45 UTC, 4 Werte: b.DSfG (FALSCH)",
              "  Lücke 03.04.2008 09:00 – 09:15 UTC, 2 Werte fehlen",
              "Station „K1“, Adresse D, DEL „caaad“: keine Werte unversehrter Telegramme, Intervall nicht bestimmbar",
              "  nicht belegt 03.04.2008 09:00 – 09:15 UTC, 2 Werte: d.DSfG (nicht prüfbar)"},
             true},
        Case{"APeriodWithAMissingStartAndAFullEnd",
             {{"a.DSfG", Every("caaad", 4, 0, 4)}, {"b.DSfG", Every("caaad", 6, 0, 4, 15, 110)}},
             Period{Utc(2008, 4, 3, 5, 0), Utc(2008, 4, 3, 7, 0)},
             {"Vollständigkeit im Zeitraum 03.04.2008 05:00 – 03.04.2008 07:00 UTC (Ende ausgeschlossen): 1 Reihe, "
              "1 Lücke (4 Werte)" + kNone,
              std::string(kK1) + "03.04.2008 06:00 – 06:45 UTC, 4 Werte, Intervall 15 min",
              "  Lücke 03.04.2008 05:00 – 05:45 UTC, 4 Werte fehlen"},
             true},
        Case{"APeriodWithAMissingEndAndOneWithoutValues",
             {{"a.DSfG", Every("caaad", 6, 0, 4) + Every("cbaad", 1, 0, 4, 60)}},
             Period{Utc(2008, 4, 3, 6, 0), Utc(2008, 4, 3, 8, 0)},
             {"Vollständigkeit im Zeitraum 03.04.2008 06:00 – 03.04.2008 08:00 UTC (Ende ausgeschlossen): 2 Reihen, "
              "2 Lücken (6 Werte)" + kNone,
              std::string(kK1) + "03.04.2008 06:00 – 06:45 UTC, 4 Werte, Intervall 15 min",
              "  Lücke 03.04.2008 07:00 – 07:45 UTC, 4 Werte fehlen",
              "Station „K1“, Adresse B, DEL „cbaad“: keine Werte unversehrter Telegramme im Zeitraum, Intervall 1 h",
              "  Lücke 03.04.2008 06:00 – 07:00 UTC, 2 Werte fehlen"},
             true},
        Case{"StationsSharingAnAddressWithSeveralDelsPerStamp",
             {{"k1.DSfG", Interleaved(Every("caaad", 0, 0, 3, 60), Every("cbaad", 0, 0, 3, 60, 500))},
              {"k2.DSfG", Every("caaad", 0, 0, 3, 60, 700), Signing::Right, 'B', "K2"},
              {"k3.DSfG", Every("caaad", 0, 0, 2, 60) + Every("caaad", 3, 0, 2, 60), Signing::Right, 'C', "K3"}},
             std::nullopt,
             {"Vollständigkeit: 4 Reihen, 1 Lücke (1 Wert)" + kNone,
              "Station „K3“, Adresse C, DEL „caaad“: 03.04.2008 00:00 – 04:00 UTC, 4 Werte, Intervall 1 h",
              "  Lücke 03.04.2008 02:00 UTC, 1 Wert fehlt",
              "Station „K1“, Adresse B, DEL „caaad“: 03.04.2008 00:00 – 02:00 UTC, 3 Werte, Intervall 1 h",
              "Station „K1“, Adresse B, DEL „cbaad“: 03.04.2008 00:00 – 02:00 UTC, 3 Werte, Intervall 1 h",
              "Station „K2“, Adresse B, DEL „caaad“: 03.04.2008 00:00 – 02:00 UTC, 3 Werte, Intervall 1 h"},
             true},
        // A FALSCH telegram's stamps count only where no intact telegram of the station has them.
        Case{"AFalschTelegramPartlyCoveredByAnIntactOne",
             {{"a.DSfG", Every("caaad", 6, 0, 4)}, {"b.DSfG", Every("caaad", 6, 30, 4, 15, 102), Signing::Tampered}},
             std::nullopt,
             {"Vollständigkeit: 1 Reihe, 0 Lücken, 0 Widersprüche, 0 doppelt, 1 nicht belegt (2 Werte)",
              std::string(kK1) + "03.04.2008 06:00 – 06:45 UTC, 4 Werte, Intervall 15 min",
              "  nicht belegt 03.04.2008 07:00 – 07:15 UTC, 2 Werte: b.DSfG (FALSCH)"},
             false},
        Case{"AFalschTelegramWhollyCoveredByAnIntactOne",
             {{"a.DSfG", Every("caaad", 6, 0, 4)}, {"b.DSfG", Every("caaad", 6, 0, 4), Signing::Tampered}},
             std::nullopt,
             {"Vollständigkeit: 1 Reihe, 0 Lücken" + kNone,
              std::string(kK1) + "03.04.2008 06:00 – 06:45 UTC, 4 Werte, Intervall 15 min"},
             false},
        // Another station's intact telegram does not cover K1's stamps.
        Case{"AFalschTelegramBesideAnotherStationsIntactOne",
             {{"k2.DSfG", Every("caaad", 6, 0, 2), Signing::Right, 'B', "K2"},
              {"b.DSfG", Every("caaad", 6, 0, 2), Signing::Tampered}},
             std::nullopt,
             {"Vollständigkeit: 2 Reihen, 0 Lücken, 0 Widersprüche, 0 doppelt, 1 nicht belegt (2 Werte)",
              "Station „K1“, Adresse B, DEL „caaad“: keine Werte unversehrter Telegramme, Intervall nicht bestimmbar",
              "  nicht belegt 03.04.2008 06:00 – 06:15 UTC, 2 Werte: b.DSfG (FALSCH)",
              "Station „K2“, Adresse B, DEL „caaad“: 03.04.2008 06:00 – 06:15 UTC, 2 Werte, Intervall 15 min"},
             false},
        // One value: no interval to learn, so no gap could be told; --strict counts it.
        Case{"OneValueHasNoInterval",
             {{"a.DSfG", Every("caaad", 6, 0, 1)}},
             Period{Utc(2008, 4, 3, 0, 0), Utc(2008, 4, 4, 0, 0)},
             {"Vollständigkeit im Zeitraum 03.04.2008 00:00 – 04.04.2008 00:00 UTC (Ende ausgeschlossen): 1 Reihe, "
              "0 Lücken" + kNone + ", 1 Reihe ohne bestimmbares Intervall",
              std::string(kK1) + "03.04.2008 06:00 UTC, 1 Wert, Intervall nicht bestimmbar",
              "  Intervall nicht bestimmbar"},
             true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A register key with used false is listed as a key without a telegram and counts as a strict
// problem.
TEST(Completeness, AKeyOfTheRegisterThatVerifiedNoTelegramIsListed) {
  // The hex escape is cut into two literals so that the following d is not read as part of \xFC;
  // the expected line shows the name as „Süd“.
  std::vector<RegisterKey> keys = {{"keys.csv", 1, 'B', "K1", true}, {"keys.csv", 2, 'C', "S\xFC" "d", false}};
  const CompletenessResult result = Evaluate({{"a.DSfG", Every("caaad", 6, 0, 2)}}, std::nullopt, keys);
  EXPECT_EQ(CompletenessLines(result),
            (std::vector<std::string>{"Vollständigkeit: 1 Reihe, 0 Lücken" + kNone + ", 1 Schlüssel ohne Telegramm",
                                      std::string(kK1) + "03.04.2008 06:00 – 06:15 UTC, 2 Werte, Intervall 15 min",
                                      "Schlüssel ohne Telegramm: keys.csv Zeile 2 (C, Kennung „Süd“)"}));
  // The key without a telegram alone makes the strict problem here, since the series has no gap.
  EXPECT_TRUE(result.HasStrictProblem());
  // Every key used: nothing to list, nothing strict fails on.
  keys[1].used = true;
  EXPECT_FALSE(Evaluate({{"a.DSfG", Every("caaad", 6, 0, 2)}}, std::nullopt, keys).HasStrictProblem());
}

// With a period, a station of the register without any value in it is told
// and counts for --strict; a line without identification names no station.
TEST(Completeness, AStationOfTheRegisterWithoutValuesInThePeriod) {
  const std::vector<RegisterKey> keys = {
      {"keys.csv", 1, 'B', "K1", true}, {"keys.csv", 2, 'C', "", true}, {"keys.csv", 3, 'B', "K1", true}};
  const std::vector<Tel> readout = {{"a.DSfG", Every("caaad", 6, 0, 4)}};
  // The period lies two days after the values, but the interval is still learnt from them: 24
  // hours at 15 minutes gives 96 missing values.
  const CompletenessResult outside = Evaluate(readout, Period{Utc(2008, 4, 5, 0, 0), Utc(2008, 4, 6, 0, 0)}, keys);
  EXPECT_EQ(CompletenessLines(outside),
            (std::vector<std::string>{"Vollständigkeit im Zeitraum 05.04.2008 00:00 – 06.04.2008 00:00 UTC (Ende "
                                      "ausgeschlossen): 1 Reihe, 1 Lücke (96 Werte)" + kNone +
                                          ", 0 Schlüssel ohne Telegramm, 1 Station ohne Werte im Zeitraum",
                                      "Station „K1“, Adresse B, DEL „caaad“: keine Werte unversehrter Telegramme im "
                                      "Zeitraum, Intervall 15 min",
                                      "  Lücke 05.04.2008 00:00 – 23:45 UTC, 96 Werte fehlen",
                                      "keine Werte im Zeitraum: Station „K1“, Adresse B"}));
  // A station whose only series has one value outside the period: no interval, no gap; the station is told.
  const CompletenessResult single =
      Evaluate({{"a.DSfG", Every("caaad", 6, 0, 1)}}, Period{Utc(2008, 4, 5, 0, 0), Utc(2008, 4, 6, 0, 0)}, keys);
  // With a single value, no interval can be learnt and no value falls in the period, so no series
  // is listed at all, yet the station is still told.
  EXPECT_EQ(CompletenessLines(single),
            (std::vector<std::string>{"Vollständigkeit im Zeitraum 05.04.2008 00:00 – 06.04.2008 00:00 UTC (Ende "
                                      "ausgeschlossen): 0 Reihen, 0 Lücken" + kNone +
                                          ", 0 Schlüssel ohne Telegramm, 1 Station ohne Werte im Zeitraum",
                                      "keine Werte im Zeitraum: Station „K1“, Adresse B"}));
  // The station without values in the period makes both results strict problems, although no gap
  // is counted for the single value.
  EXPECT_TRUE(single.HasStrictProblem());
  EXPECT_TRUE(outside.HasStrictProblem());
  // Its values in the period, or no period at all: nothing to tell.
  EXPECT_TRUE(Evaluate(readout, Period{Utc(2008, 4, 3, 6, 0), Utc(2008, 4, 3, 7, 0)}, keys).stationsWithoutValues.empty());
  // Without a period, stations without values are never told.
  EXPECT_TRUE(Evaluate(readout, std::nullopt, keys).stationsWithoutValues.empty());
  // The interval is 06:00–07:00 with the end excluded, so four values fill it exactly, leaving no
  // gap and no strict problem.
  EXPECT_FALSE(Evaluate(readout, Period{Utc(2008, 4, 3, 6, 0), Utc(2008, 4, 3, 7, 0)}, keys).HasStrictProblem());
}

TEST(Completeness, CountsAreGroupedByThousands) {
  // Groups of three digits are split by a dot from the right; numbers below 1000 are unchanged.
  EXPECT_EQ(GroupedCount(0), "0");
  EXPECT_EQ(GroupedCount(999), "999");
  EXPECT_EQ(GroupedCount(1000), "1.000");
  EXPECT_EQ(GroupedCount(13804), "13.804");
  EXPECT_EQ(GroupedCount(1234567), "1.234.567");
}

TEST(Completeness, RecordsWithAnInvalidStampAreCountedNotPlaced) {
  Scratch dir;
  fixture::TelegramParts parts;
  parts.identification = "K1";
  // The second record's stamp is not hex, so its moment is unknown.
  parts.records = {{"caaad", "1", "47F47260", "1", "0"}, {"caaad", "2", "XYZ", "2", "0"}};
  const std::string path = dir.Write("a.DSfG", fixture::BuildTelegram(parts));
  CryptoWorkspaces workspaces;
  // The key source is built from key 1's coordinates directly, with no key file.
  const CheckOutcome outcome = CheckTelegramFile(path, FileOrigin::Named, KeySource::FromTexts(fixture::MakeKey(1).x, fixture::MakeKey(1).y), workspaces, TelegramText::Keep);
  // The signature must hold, so the counts below come only from the stamp handling.
  ASSERT_TRUE(outcome.intact());
  Completeness completeness;
  completeness.Add(MakeCheckedTelegram("a.DSfG", outcome));
  const CompletenessResult result = completeness.Result();
  ASSERT_EQ(result.series.size(), 1u);
  // The record with the bad stamp is counted in invalidStamps and not as a value, leaving one
  // placed value and no interval.
  EXPECT_EQ(result.series[0].values, 1u);
  EXPECT_EQ(result.series[0].invalidStamps, 1u);
  // The count of records without a valid stamp is appended to the series's facts.
  EXPECT_EQ(SeriesFacts(result.series[0], false),
            "03.04.2008 06:00 UTC, 1 Wert, Intervall nicht bestimmbar, 1 ohne gültigen Zeitstempel");
}

TEST(Completeness, AnOutcomeWithoutTextGivesNothing) {
  // Checked without keeping the bytes: the records are unknown, nothing is made up.
  Scratch dir;
  const std::string path = dir.Write("a.DSfG", fixture::BuildTelegram(Parts()));
  CryptoWorkspaces workspaces;
  // TelegramText is not passed here, unlike every other check in this file.
  const CheckOutcome outcome = CheckTelegramFile(path, FileOrigin::Named, KeySource::FromTexts(fixture::MakeKey(1).x, fixture::MakeKey(1).y), workspaces);
  // A telegram whose text was not kept is marked unread instead of being given invented records.
  EXPECT_FALSE(MakeCheckedTelegram(path, outcome).read);
}

// A text with its expected start and end in UTC seconds, or with the refusal message.
struct PeriodCase {
  const char* text;
  // An empty error string marks a case that must parse.
  std::int64_t start, end;  // 0, 0 for a refusal
  const char* error;
};

// Every malformed text gets this same message; only an empty period has its own.
const char* const kForm = "Zeitraum nicht verstanden: erwartet ANFANG..ENDE, z. B. 2008-04-01..2008-05-01 (UTC) oder "
                          "2008-04-01T06:00+02:00..2008-05-01T06:00+02:00";

TEST(ParsePeriod, DatesTimesAndZones) {
  // Worked offsets: +02:00 at 06:00 is 04:00 UTC, and -0130 at 06:00 is 07:30 UTC. A missing zone
  // means UTC, and a bare end date means its midnight. 2007-02-29 is no date, and T24:00,
  // one-digit fields, a zone without a time and "+2" are all refused.
  const PeriodCase cases[] = {
      {"2008-04-01..2008-05-01", Utc(2008, 4, 1, 0, 0), Utc(2008, 5, 1, 0, 0), ""},
      {"2008-04-01T06:00+02:00..2008-05-01T06:00+02:00", Utc(2008, 4, 1, 4, 0), Utc(2008, 5, 1, 4, 0), ""},
      {"2008-04-01T06:00..2008-04-01T06:00:30Z", Utc(2008, 4, 1, 6, 0), Utc(2008, 4, 1, 6, 0) + 30, ""},
      {"2008-04-01T06:00-0130..2008-04-02", Utc(2008, 4, 1, 7, 30), Utc(2008, 4, 2, 0, 0), ""},
      {"2008-02-29..2008-03-01", Utc(2008, 2, 29, 0, 0), Utc(2008, 3, 1, 0, 0), ""},
      {"2007-02-29..2007-03-01", 0, 0, kForm},
      {"2008-04-01", 0, 0, kForm},
      {"2008-04-01...2008-05-01", 0, 0, kForm},
      {"2008-4-1..2008-5-1", 0, 0, kForm},
      {"2008-04-01T24:00..2008-05-01", 0, 0, kForm},
      {"2008-04-01+02:00..2008-05-01", 0, 0, kForm},
      {"2008-04-01T06:00+2..2008-05-01", 0, 0, kForm},
      {"2008-05-01..2008-04-01", 0, 0, "Zeitraum leer: der Anfang liegt nicht vor dem Ende"},
      {"2008-04-01T06:00+02:00..2008-04-01T04:00Z", 0, 0, "Zeitraum leer: der Anfang liegt nicht vor dem Ende"},
  };
  for (const PeriodCase& c : cases) {
    std::string error;
    const std::optional<Period> period = ParsePeriod(c.text, error);
    // A non-empty error text selects the refusal branch.
    if (*c.error) {
      EXPECT_FALSE(period) << c.text;
      EXPECT_EQ(error, c.error) << c.text;
    } else {
      // ASSERT stops the case before period-> could touch an empty optional, and it prints the
      // parser's message.
      ASSERT_TRUE(period) << c.text << ": " << error;
      EXPECT_EQ(period->start, c.start) << c.text;
      EXPECT_EQ(period->end, c.end) << c.text;
    }
  }
}

TEST(CompletenessSection, TheReportsTableAndItsHtml) {
  // The angle brackets in the key file name and in b<1>.DSfG test that the HTML escapes them.
  const std::vector<RegisterKey> keys = {{"<keys>.csv", 2, 'C', "K3", false}};
  const CompletenessResult result =
      Evaluate({{"a.DSfG", Every("caaad", 6, 0, 4)}, {"b<1>.DSfG", Every("caaad", 7, 15, 4, 15, 105)},
                {"c.DSfG", Every("cbaad", 6, 0, 2)}},
               std::nullopt, keys);
  // a ends at 06:45 and b starts at 07:15, so the caaad series of 06:00–08:00 misses 07:00 only.
  const ReportSection section = CompletenessSection(result);
  EXPECT_EQ(section.title, "Vollständigkeit");
  EXPECT_EQ(section.summary, CompletenessSummary(result));
  EXPECT_EQ(section.headings, (std::vector<std::string>{"Station", "Adresse", "DEL", "erster Wert", "letzter Wert",
                                                        "Werte", "Intervall", "Befund"}));
  // One row per finding: caaad has one gap, and cbaad has none and gets the row "vollständig".
  ASSERT_EQ(section.rows.size(), 2u);
  EXPECT_EQ(section.rows[0], (std::vector<std::string>{"K1", "B", "caaad", "03.04.2008 06:00", "03.04.2008 08:00",
                                                       "8", "15 min", "Lücke 03.04.2008 07:00 UTC, 1 Wert fehlt"}));
  EXPECT_EQ(section.rows[1], (std::vector<std::string>{"K1", "B", "cbaad", "03.04.2008 06:00", "03.04.2008 06:15",
                                                       "2", "15 min", "vollständig"}));
  // The gap row is marked as a problem and as a finding; the complete series is neither.
  EXPECT_EQ(section.problem, (std::vector<bool>{true, false}));
  EXPECT_EQ(section.finding, (std::vector<bool>{true, false}));
  // The unused register key becomes a note, not a series row.
  EXPECT_EQ(section.notes, (std::vector<std::string>{"Schlüssel ohne Telegramm: <keys>.csv Zeile 2 (C, Kennung „K3“)"}));
  // The note row fills station and address from the key, leaves the series columns empty and puts
  // the note into the last column.
  EXPECT_EQ(section.noteRows, (std::vector<std::vector<std::string>>{
                                  {"K3", "C", "", "", "", "", "", "Schlüssel ohne Telegramm: <keys>.csv Zeile 2 (C, Kennung „K3“)"}}));
  EXPECT_NE(section.html.find("<h2>Vollständigkeit</h2>"), std::string::npos);
  // A problem finding's cell is wrapped in a span of class "falsch".
  EXPECT_NE(section.html.find("<span class=\"falsch\">Lücke 03.04.2008 07:00 UTC, 1 Wert fehlt</span>"),
            std::string::npos);
  EXPECT_NE(section.html.find("&lt;keys&gt;.csv Zeile 2"), std::string::npos);
  // The raw file name must not appear unescaped anywhere in the HTML.
  EXPECT_EQ(section.html.find("<keys>"), std::string::npos);
}

// A series with several findings gives a row for each, station and DEL on
// every row; problems (gap, contradiction) before other findings (double)
// before complete series, each series's findings in time order.
TEST(CompletenessSection, OneFindingPerRowProblemsFirst) {
  std::vector<Rec> contradicting = Every("caaad", 8, 0, 2, 15, 100);
  // 08:15 gets 999 here while d.DSfG has 101 at that stamp, which makes the contradiction.
  contradicting[1].value = "999";
  // a and c leave 07:00–07:45 uncovered, which is the gap, and b's 102 and 103 at 06:30 and 06:45
  // equal a's, which makes the doubles.
  const CompletenessResult result =
      Evaluate({{"a.DSfG", Every("caaad", 6, 0, 4)},            // 06:00-06:45, values 100-103
                {"b.DSfG", Every("caaad", 6, 30, 2, 15, 102)},  // 06:30, 06:45 again: doubles
                {"c.DSfG", contradicting},                      // after a gap of 07:00-07:45; 08:15 contradicts d
                {"d.DSfG", Every("caaad", 8, 15, 1, 15, 101)},
                {"e.DSfG", Every("cbaad", 6, 0, 2)}});
  const ReportSection section = CompletenessSection(result);
  std::vector<std::string> findings;
  for (const std::vector<std::string>& row : section.rows) {
    // Every row has the eight headed columns, and no cell breaks a line.
    ASSERT_EQ(row.size(), 8u);
    for (const std::string& cell : row) EXPECT_EQ(cell.find('\n'), std::string::npos) << cell;
    // Each row is keyed by DEL and the first word of its finding, which is enough to check the
    // order.
    findings.push_back(row[2] + " " + row[7].substr(0, row[7].find(' ')));
  }
  EXPECT_EQ(findings, (std::vector<std::string>{"caaad Lücke", "caaad Widerspruch", "caaad doppelt", "cbaad vollständig"}));
  // Gap and contradiction are problems; a double is a finding but not a problem.
  EXPECT_EQ(section.problem, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(section.finding, (std::vector<bool>{true, true, true, false}));
  // Each row of the series carries the series's own columns.
  EXPECT_EQ(std::vector<std::string>(section.rows[0].begin(), section.rows[0].begin() + 7),
            std::vector<std::string>(section.rows[2].begin(), section.rows[2].begin() + 7));
  // The HTML table has a row per finding as well.
  std::size_t htmlRows = 0;
  // Every "<tr" is counted, including the heading row, so four findings give five.
  for (std::size_t at = section.html.find("<tr"); at != std::string::npos; at = section.html.find("<tr", at + 1)) ++htmlRows;
  EXPECT_EQ(htmlRows, 1u + 4u);
}

}  // namespace
}  // namespace ravelin

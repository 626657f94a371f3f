// SPDX-License-Identifier: Apache-2.0
// ravelin-cli with gas days: --period gastag:/gasmonat: for completeness and
// the report's head, values --per-gastag, --tabelle, --ortszeit and the
// merged values. Two stations share bus address B (Nord with key 1, Süd with
// key 5); the gas day 28.03.2026 holds the night the clocks go forward (23
// hours, 92 quarter hours). Expected figures are worked out by hand.
#include <gtest/gtest.h>
#include <time.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/cli/CliSupport.h"

using namespace ravelin::clitest;
using namespace ravelin::fixture;

namespace {

// timegm reads the fields as UTC, so the result does not depend on the machine's zone.
std::int64_t Utc(int year, int month, int day, int hour, int minute = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return static_cast<std::int64_t>(timegm(&t));
}

// 05:00 UTC is 06:00 at UTC+1, the start of the gas day 28.03.2026.
const std::int64_t kDay28 = Utc(2026, 3, 28, 5);  // 06:00 CET

// Hex gives the eight upper-case hex digits the telegram stamps use.
std::string Hex(std::int64_t seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%08llX", static_cast<unsigned long long>(seconds));
  return text;
}

// Number formats one decimal with a comma, then a space and the unit: 1000.5 becomes "1000,5 m³".
std::string Number(double value, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string out = text;
  for (char& c : out)
    if (c == '.') c = ',';
  return out + " " + unit;
}

class CliGasDayTest : public CliTest {
 protected:
  void SetUp() override {
    // Both key lines have address B. Station Nord has key 1 and station Süd has key 5.
    keys = Write("schlüssel.csv", KeyFileLine('B', "Nord", MakeKey(1)) + KeyFileLine('B', "S\xFC" "d", MakeKey(5)));
    // Nord: counter caaad (1000,5 m³ + 2 per quarter) and temperature caaba
    // (20,0 20,5 21,0 21,5 °C in turn) over the gas day, quarters 40 and 41 missing.
    TelegramParts nord = Parts('B', 1);
    nord.identification = "Nord";
    nord.records.clear();
    // There are 92 quarters, and skipping 40 and 41 leaves 90 counter and 90 temperature readings.
    // The order numbers 2i+1 and 2i+2 interleave the two series.
    for (int i = 0; i < 92; ++i) {
      if (i == 40 || i == 41) continue;
      const std::string stamp = Hex(kDay28 + i * 900);
      // The counter runs from 1000,5 at i = 0 to 1000,5 + 2·91 = 1182,5 at i = 91.
      nord.records.push_back({"caaad", Number(1000.5 + 2 * i, "m\xB3"), stamp, std::to_string(2 * i + 1), "0", "AB12"});
      nord.records.push_back({"caaba", Number(20.0 + (i % 4) * 0.5, "\xB0" "C"), stamp, std::to_string(2 * i + 2), "0",
                              "AB12"});
    }
    // Süd, at the same bus address: its counter 500,0 m³ + 1 per quarter, complete.
    TelegramParts sued = Parts('B', 5);
    sued.identification = "S\xFC" "d";
    sued.records.clear();
    // Süd's counter runs from 500,0 to 591,0 and keeps order numbers 1 to 92.
    for (int i = 0; i < 92; ++i)
      sued.records.push_back({"caaad", Number(500.0 + i, "m\xB3"), Hex(kDay28 + i * 900), std::to_string(i + 1), "0",
                              "AB12"});
    // Nord read again: its first four counter readings alike, quarter 10 otherwise.
    TelegramParts again = Parts('B', 1);
    again.identification = "Nord";
    again.records.clear();
    // These four readings match Nord's in stamp, value and order number.
    for (int i = 0; i < 4; ++i)
      again.records.push_back({"caaad", Number(1000.5 + 2 * i, "m\xB3"), Hex(kDay28 + i * 900), std::to_string(2 * i + 1),
                               "0", "AB12"});
    // Quarter 10 (07:30 UTC) has order number 21 like Nord's reading 1020,5, but a different
    // value, which makes it a contradiction.
    again.records.push_back({"caaad", "9999,0 m\xB3", Hex(kDay28 + 10 * 900), "21", "0", "AB12"});
    nordFile = Write("Gastag-28.03-Nord-Zähler.DSfG", BuildTelegram(nord));
    suedFile = Write("Süd.DSfG", BuildTelegram(sued));
    againFile = Write("Nord-Nachlese.DSfG", BuildTelegram(again));
  }
  std::string keys, nordFile, suedFile, againFile;
};

TEST_F(CliGasDayTest, CompletenessPerGasDayAfterTheSeries) {
  // Nord gives two series and Süd one, and each expects 92 quarters on the 23-hour gas day.
  const Result r = Run({"check", "--completeness", "--period", "gastag:2026-03-28", "-k", keys, nordFile, suedFile});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string tail =
      "Gastage (06:00 bis 06:00 gesetzliche Zeit):\n"
      "Station „Nord“, Adresse B, DEL „caaad“:\n"
      "  Gastag 28.03.2026 (23 h): 2 Werte fehlen, 90 von 92\n"
      "Station „Nord“, Adresse B, DEL „caaba“:\n"
      "  Gastag 28.03.2026 (23 h): 2 Werte fehlen, 90 von 92\n"
      "Station „Süd“, Adresse B, DEL „caaad“:\n"
      "  Gastag 28.03.2026 (23 h): vollständig, 92 Werte\n";
  ASSERT_GE(r.out.size(), tail.size());
  // Only the end of the output is compared, because the gas-day block follows the UTC series.
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << r.out;
  // The UTC summary states the same period: 28.03. 05:00 to 29.03. 04:00 UTC.
  EXPECT_NE(r.out.find("Vollständigkeit im Zeitraum 28.03.2026 05:00 – 29.03.2026 04:00 UTC"), std::string::npos);

  const Result json =
      Run({"check", "--json", "--completeness", "--period", "gastag:2026-03-28", "-k", keys, nordFile, suedFile});
  const std::vector<std::string> lines = Lines(json.out);
  // Two verdicts, the summary, three series and three gas-day lines; the last is Süd's.
  ASSERT_EQ(lines.size(), 2u + 1 + 3 + 3);
  EXPECT_EQ(nlohmann::json::parse(lines.back()),
            nlohmann::json::parse(R"({"kind":"completeness","item":"gas_day","station":"Süd","address":"B",
              "del":"caaad","gas_day":"2026-03-28","start":"2026-03-28T06:00:00+01:00",
              "end":"2026-03-29T06:00:00+02:00","hours":23.0,"expected":92,"values":92,"missing":0,
              "text":"Gastag 28.03.2026 (23 h): vollständig, 92 Werte"})"));
}

TEST_F(CliGasDayTest, APeriodOfPartGasDaysGivesNoGasDays) {
  // Midnight-to-midnight UTC bounds cut both gas days they touch, so no gas day is reported.
  const Result r = Run({"check", "--completeness", "--period", "2026-03-28..2026-03-29", "-k", keys, nordFile});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("Gastage ("), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("  Gastag "), std::string::npos) << r.out;
  // The same bounds as gastag: in UTC are whole gas days.
  const Result same = Run({"check", "--completeness", "--period", "2026-03-28T05:00Z..2026-03-29T04:00Z", "-k", keys,
                           nordFile});
  EXPECT_NE(same.out.find("  Gastag 28.03.2026 (23 h): 2 Werte fehlen, 90 von 92\n"), std::string::npos) << same.out;
}

TEST_F(CliGasDayTest, TheReportsHeadGivesThePeriodInBothTimes) {
  const std::string report = Path("Prüfprotokoll März.html");
  // gasmonat:2026-03 runs from the gas day 01.03 to the gas day 01.04, end excluded.
  const Result r = Run({"check", "--completeness", "--period", "gasmonat:2026-03", "--report", report, "-k", keys,
                        nordFile, suedFile});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string html = Slurp(report);
  EXPECT_NE(html.find("01.03.2026 05:00 – 01.04.2026 04:00 UTC (Ende ausgeschlossen) = 01.03.2026 06:00 MEZ – "
                      "01.04.2026 06:00 MESZ"),
            std::string::npos);
  // The month has no values before the 28th and none after it.
  EXPECT_NE(html.find("Gastag 01.03.2026: 96 Werte fehlen"), std::string::npos);
  EXPECT_NE(html.find("Gastag 28.03.2026: 2 Werte fehlen"), std::string::npos);
  EXPECT_NE(html.find("Gastag 28.03.2026 vollständig"), std::string::npos);  // Süd
}

// This header is shared by the CSV runs; the --tabelle run prefixes it with a BOM.
const std::string kGasDayHead =
    "Station;Adresse;DEL;Name;Gastag;Beginn;Ende;Werte;fehlend;erster Wert;letzter Wert;Differenz;Minimum;Maximum;"
    "Mittel;Einheit;Status≠0;Widersprüche\r\n";
// The gas day and its bounds in legal time, the same on every row.
const std::string kBounds = "2026-03-28;2026-03-28T06:00:00+01:00;2026-03-29T06:00:00+02:00;";

TEST_F(CliGasDayTest, ValuesPerGasDayForScriptsAndSpreadsheets) {
  // againFile contributes Nord's contradicting reading, so the counter row counts 1 contradiction.
  const Result r =
      Run({"values", "--per-gastag", "--period", "gastag:2026-03-28", "-k", keys, nordFile, suedFile, againFile});
  EXPECT_EQ(r.status, 0) << r.err;
  // Counter Nord: 1000,5 to 1000,5 + 2·91; quarter 10 contradicted. Temperature Nord:
  // 23 rounds of 20,0 20,5 21,0 21,5 less 20,0 and 20,5 (quarters 40, 41): 1868,5 / 90 = 20,7611.
  EXPECT_EQ(r.out, kGasDayHead + "Nord;B;caaad;;" + kBounds + "90;2;1000.5;1182.5;182.0;;;;m³;0;1\r\n" +
                       "Nord;B;caaba;;" + kBounds + "90;2;20.0;21.5;;20.0;21.5;20.761;°C;0;0\r\n" +
                       "Süd;B;caaad;;" + kBounds + "92;0;500.0;591.0;91.0;;;;m³;0;0\r\n");

  const Result sheet = Run({"values", "--per-gastag", "--tabelle", "--period", "gastag:2026-03-28", "-k", keys,
                            nordFile, suedFile});
  // --tabelle adds a UTF-8 BOM and decimal commas. Without againFile the contradiction count is 0.
  EXPECT_EQ(sheet.out, "\xEF\xBB\xBF" + kGasDayHead + "Nord;B;caaad;;" + kBounds +
                           "90;2;1000,5;1182,5;182,0;;;;m³;0;0\r\n" + "Nord;B;caaba;;" + kBounds +
                           "90;2;20,0;21,5;;20,0;21,5;20,761;°C;0;0\r\n" + "Süd;B;caaad;;" + kBounds +
                           "92;0;500,0;591,0;91,0;;;;m³;0;0\r\n");

  // Without --period the gas day follows from the values; Nord's two series give two lines.
  const Result json = Run({"values", "--per-gastag", "--json", "-k", keys, nordFile, againFile});
  const std::vector<std::string> lines = Lines(json.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0]),
            nlohmann::json::parse(R"({"station":"Nord","address":"B","del":"caaad","name":null,
              "gas_day":"2026-03-28","start":"2026-03-28T06:00:00+01:00","end":"2026-03-29T06:00:00+02:00",
              "values":90,"missing":2,"first":"1000.5","last":"1182.5","difference":"182.0","minimum":null,
              "maximum":null,"mean":null,"unit":"m³","status_not_0":0,"contradictions":1})"));
}

TEST_F(CliGasDayTest, ValuesMergedAcrossTelegrams) {
  // Readings the second file repeats identically are not listed again; they name it under "ebenso
  // in".
  const Result r = Run({"values", "-k", keys, nordFile, againFile});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  // Nord's 180 values and the one contradicting reading of the second file.
  ASSERT_EQ(lines.size(), 1u + 180 + 1);
  EXPECT_EQ(lines[1], "Nord;B;caaad;1;2026-03-28T05:00:00Z;1000.5;m³;1000,5 m³;0;" + nordFile + ";unversehrt;;" +
                          againFile + ";\r");
  EXPECT_EQ(lines[21], "Nord;B;caaad;21;2026-03-28T07:30:00Z;1020.5;m³;1020,5 m³;0;" + nordFile + ";unversehrt;;;" +
                           againFile + "\r");
  EXPECT_EQ(lines.back(), "Nord;B;caaad;21;2026-03-28T07:30:00Z;9999.0;m³;9999,0 m³;0;" + againFile +
                              ";unversehrt;;;" + nordFile + "\r");
}

TEST_F(CliGasDayTest, ValuesOfAPeriodInLegalTime) {
  // The period covers 02:00–04:00 UTC, which is 8 quarters.
  const Result r = Run({"values", "--ortszeit", "--tabelle", "--period", "2026-03-29T02:00Z..2026-03-29T04:00Z", "-k",
                        keys, suedFile});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 1u + 8);
  // 02:00 UTC is 04:00 summer time; the day's last quarter, 03:45 UTC, is 05:45.
  EXPECT_EQ(lines[1], "Süd;B;caaad;85;2026-03-29T04:00:00+02:00;584,0;m³;584,0 m³;0;" + suedFile + ";unversehrt;;;\r");
  EXPECT_EQ(lines[8], "Süd;B;caaad;92;2026-03-29T05:45:00+02:00;591,0;m³;591,0 m³;0;" + suedFile + ";unversehrt;;;\r");
}

TEST_F(CliGasDayTest, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"values", "--json", "--tabelle", "-k", "k", "a"}, "--json und --tabelle schließen einander aus"},
      {{"values", "--all", "--per-gastag", "-k", "k", "a"}, "--all und --per-gastag schließen einander aus"},
      {{"values", "--period", "gastag:2026-02-29", "-k", "k", "a"},
       "Gastag nicht verstanden: erwartet gastag:JJJJ-MM-TT oder gastag:JJJJ-MM-TT..JJJJ-MM-TT (beide Gastage "
       "eingeschlossen), z. B. gastag:2026-11-01..2026-11-08"},
      {{"check", "--completeness", "--period", "gasmonat:2026-10..2026-09", "-k", "k", "a"},
       "Zeitraum leer: der letzte Gasmonat liegt vor dem ersten"},
      {{"check", "--period", "gastag:2026-11-01", "-k", "k", "a"}, "--period und --strict gelten nur mit --completeness"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ravelin-cli: " + c.message + "\nHilfe: ravelin-cli --help\n");
  }
}

// Without the zone data (hidden by an empty file system over them, in a mount
// namespace of its own) gas days are refused with the reason, and nothing half written.
TEST_F(CliGasDayTest, WithoutZoneDataAClearMessage) {
  // The test is skipped where creating a mount namespace is not allowed.
  if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespace allowed here";
  // In a new mount namespace, an empty tmpfs is mounted over the zone data before the command
  // runs. sh -c takes the command as $0 and its arguments as $@.
  const std::string hide = "unshare -m sh -c 'mount -t tmpfs none /usr/share/zoneinfo && exec \"$0\" \"$@\"' ";
  const std::string message =
      "ravelin-cli: Zeitzonen-Daten für Europe/Berlin nicht lesbar (Paket tzdata): Gastage und Ortszeit nicht "
      "bestimmbar\n";
  // values fails with status 1. check fails with status 2 and the help hint, since the period
  // cannot be read.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"values", "--per-gastag", "-k", keys, nordFile}, 1, message},
      {{"values", "--ortszeit", "-k", keys, nordFile}, 1, message},
      {{"check", "--completeness", "--period", "gastag:2026-03-28", "-k", keys, nordFile}, 2,
       message + "Hilfe: ravelin-cli --help\n"},
  };
  for (const auto& c : cases) {
    std::string cmd = hide + Quote(RAVELIN_CLI);
    for (const std::string& a : c.args) cmd += " " + Quote(a);
    const std::string out = Path("zoneless.out"), err = Path("zoneless.err");
    // std::system returns a wait status. WEXITSTATUS gives the exit code, and -1 marks a process
    // that did not exit normally.
    const int raw = std::system((cmd + " >" + Quote(out) + " 2>" + Quote(err)).c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status) << cmd;
    // An empty stdout shows that nothing was half written before the refusal.
    EXPECT_EQ(Slurp(out), "");
    EXPECT_EQ(Slurp(err), c.err);
  }
}

}  // namespace

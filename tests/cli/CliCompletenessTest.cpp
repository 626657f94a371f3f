// SPDX-License-Identifier: Apache-2.0
// ravelin-cli check --completeness (text, JSON Lines, --period, --strict,
// the report's section) and ravelin-cli values (CSV and JSON Lines, --all).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/cli/CliSupport.h"

using namespace ravelin::clitest;
using namespace ravelin::fixture;

namespace {

// Quarter-hour values of 03.04.2008 from `hour`:`minute` (06:00 UTC is 47F47260).
std::vector<std::vector<std::string>> Quarters(int hour, int minute, int count, const std::string& del = "caaad") {
  // Each quarter's time is 0x47F47260 plus ((hour − 6)·60 + minute + 15·i)·60 seconds. For hour 8,
  // minute 0 and i = 1 that is 8100 s after 06:00, so 08:15. The value is "100,5 m³" for i = 0 and
  // "101,5 m³" for i = 1.
  std::vector<std::vector<std::string>> records;
  for (int i = 0; i < count; ++i) {
    const long seconds = 0x47F47260L + ((hour - 6) * 60 + minute + 15 * i) * 60L;
    char stamp[16];
    // The stamp is written as eight upper-case hex digits, the form the telegram records carry.
    std::snprintf(stamp, sizeof stamp, "%08lX", seconds);
    records.push_back({del, std::to_string(100 + i) + ",5 m\xB3", stamp, std::to_string(i + 1), "0", "AB12"});
  }
  return records;
}

class CliCompletenessTest : public CliTest {
 protected:
  void SetUp() override {
    // The full key file also holds lines for C and Ä, and no telegram here uses those keys.
    keys = KeyFile();
    // B's key alone: every line of the register verifies a telegram.
    keysB = Write("keys-b.csv", KeyFileLine('B', "Geraet B", MakeKey(1)));
    // All three telegrams come from address B with key 1. They cover 06:00–06:45, 08:00–08:45 and
    // 07:00–07:45; only the last one is tampered with.
    TelegramParts first = Parts('B', 1);
    first.records = Quarters(6, 0, 4);
    TelegramParts second = Parts('B', 1);
    second.records = Quarters(8, 0, 4);
    TelegramParts third = Parts('B', 1);
    third.records = Quarters(7, 0, 4);
    a = Write("a.DSfG", BuildTelegram(first));
    b = Write("b.DSfG", BuildTelegram(second));
    falsch = Write("c.DSfG", Tampered(third, 7));  // the first value 100,5 becomes 110,5
  }
  std::string keys, keysB, a, b, falsch;
};

TEST_F(CliCompletenessTest, TextFollowsTheVerdicts) {
  // With one job the verdict lines keep the argument order a, falsch, b.
  const Result r = Run({"check", "--completeness", "-j", "1", "-k", keys, a, falsch, b});
  // Status 1 comes from the FALSCH telegram alone.
  EXPECT_EQ(r.status, 1);
  // The tampered telegram's four quarters do not count as values. They form a gap of 4 and are
  // also listed as "nicht belegt". The series keeps 8 values, and the two unused key lines are
  // named with their line numbers.
  EXPECT_EQ(r.out, a + ": " + kIntact + "\n" + falsch + ": " + kFalseOneLine + "\n" + b + ": " + kIntact + "\n\n" +
                       "Vollständigkeit: 1 Reihe, 1 Lücke (4 Werte), 0 Widersprüche, 0 doppelt, 1 nicht belegt (4 Werte), "
                       "2 Schlüssel ohne Telegramm\n"
                       "Station „Geraet B“, Adresse B, DEL „caaad“: 03.04.2008 06:00 – 08:45 UTC, 8 Werte, "
                       "Intervall 15 min\n"
                       "  Lücke 03.04.2008 07:00 – 07:45 UTC, 4 Werte fehlen\n"
                       "  nicht belegt 03.04.2008 07:00 – 07:45 UTC, 4 Werte: " + falsch + " (FALSCH)\n"
                       "Schlüssel ohne Telegramm: " + keys + " Zeile 2 (C, Kennung „Geraet C“)\n"
                       "Schlüssel ohne Telegramm: " + keys + " Zeile 3 (Ä, Kennung „Geraet Ae“)\n");
  EXPECT_EQ(r.err, "3 geprüft: 2 unversehrt, 1 FALSCH, 0 nicht prüfbar\n");
}

TEST_F(CliCompletenessTest, StrictFailsOnAGapAndOnlyThen) {
  // All intact, no gap, every key used: 0 with and without --strict.
  const Result whole = Run({"check", "--completeness", "--strict", "-k", keysB, a});
  EXPECT_EQ(whole.status, 0) << whole.err;
  // All intact with a gap: 0 without --strict, 1 with it.
  EXPECT_EQ(Run({"check", "--completeness", "-k", keysB, a, b}).status, 0);
  // a and b together leave 07:00–07:45 empty, which only --strict turns into status 1.
  EXPECT_EQ(Run({"check", "--completeness", "--strict", "-k", keysB, a, b}).status, 1);
  // A period that the values fill: no gap.
  EXPECT_EQ(Run({"check", "--completeness", "--strict", "--period", "2008-04-03T08:00+02:00..2008-04-03T07:00Z",
                 "-k", keysB, a})
                .status,
            0);
  // The same hour and one quarter more is a gap at the end.
  const Result cut = Run({"check", "--completeness", "--strict", "--period", "2008-04-03T06:00..2008-04-03T07:15",
                          "-k", keysB, a});
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.out.find("  Lücke 03.04.2008 07:00 UTC, 1 Wert fehlt\n"), std::string::npos) << cut.out;
  // A key of the register that verified no telegram makes --strict fail too.
  EXPECT_EQ(Run({"check", "--completeness", "--strict", "-k", keys, a}).status, 1);
}

TEST_F(CliCompletenessTest, JsonLinesOfKindCompleteness) {
  // There are four lines: the two verdicts, then the summary, then the single series.
  const Result r = Run({"check", "--json", "--completeness", "--period", "2008-04-03..2008-04-04", "-k", keysB, a, b});
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(nlohmann::json::parse(lines[0])["file"], a);
  const auto summary = nlohmann::json::parse(lines[2]);
  EXPECT_EQ(summary["kind"], "completeness");
  EXPECT_EQ(summary["item"], "summary");
  EXPECT_EQ(summary["period"]["start"], "2008-04-03T00:00:00Z");
  EXPECT_EQ(summary["period"]["end"], "2008-04-04T00:00:00Z");
  EXPECT_EQ(summary["gaps"], 3);
  // The day has 96 quarters and 8 carry values. The missing 88 split into 24 before 06:00, 4
  // between the telegrams and 60 after 08:45.
  EXPECT_EQ(summary["missing"], 24 + 4 + 60);
  EXPECT_EQ(summary["keys_without_telegram"], 0);
  const auto series = nlohmann::json::parse(lines[3]);
  EXPECT_EQ(series["kind"], "completeness");
  EXPECT_EQ(series["item"], "series");
  EXPECT_EQ(series["station"], "Geraet B");
  EXPECT_EQ(series["address"], "B");
  EXPECT_EQ(series["del"], "caaad");
  EXPECT_EQ(series["first"], "2008-04-03T06:00:00Z");
  EXPECT_EQ(series["last"], "2008-04-03T08:45:00Z");
  EXPECT_EQ(series["values"], 8);
  EXPECT_EQ(series["interval"], 900);
  ASSERT_EQ(series["issues"].size(), 3u);
  // A gap has no file, other file, result or earlier check; those fields are null, not left out.
  EXPECT_EQ(series["issues"][0],
            nlohmann::json::parse(R"({"issue":"gap","from":"2008-04-03T00:00:00Z","to":"2008-04-03T05:45:00Z",
              "count":24,"file":null,"other_file":null,"result":null,"earlier_check":null,
              "text":"Lücke 03.04.2008 00:00 – 05:45 UTC, 24 Werte fehlen"})"));
  EXPECT_EQ(series["issues"][2]["from"], "2008-04-03T09:00:00Z");
  EXPECT_EQ(series["issues"][2]["to"], "2008-04-03T23:45:00Z");
  EXPECT_EQ(series["issues"][2]["count"], 60);
}

TEST_F(CliCompletenessTest, TheReportCarriesTheSection) {
  const std::string report = Path("vollstaendig.html");
  const Result r = Run({"check", "--completeness", "--report", report, "-k", keys, a, b});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string page = Slurp(report);
  EXPECT_NE(page.find("<h2>Vollständigkeit</h2>"), std::string::npos);
  EXPECT_NE(page.find("Lücke 03.04.2008 07:00 – 07:45 UTC, 4 Werte fehlen"), std::string::npos);
  // The section must come before the end of the page.
  EXPECT_LT(page.find("<h2>Vollständigkeit</h2>"), page.find("</body>"));
  // Without --completeness no section.
  Run({"check", "--report", report, "-k", keys, a, b});
  EXPECT_EQ(Slurp(report).find("Vollständigkeit"), std::string::npos);
}

// Every case is a usage error: status 2, nothing on stdout, and the message followed by the help
// hint on stderr. k and a name no real files.
TEST_F(CliCompletenessTest, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"check", "--period", "2008-04-01..2008-05-01", "-k", "k", "a"},
       "--period und --strict gelten nur mit --completeness"},
      {{"check", "--strict", "-k", "k", "a"}, "--period und --strict gelten nur mit --completeness"},
      {{"check", "--completeness", "--csv", "-k", "k", "a"}, "--completeness und --csv schließen einander aus"},
      {{"check", "--completeness", "--period", "April", "-k", "k", "a"},
       "Zeitraum nicht verstanden: erwartet ANFANG..ENDE, z. B. 2008-04-01..2008-05-01 (UTC) oder "
       "2008-04-01T06:00+02:00..2008-05-01T06:00+02:00"},
      {{"check", "--completeness", "--period", "2008-05-01..2008-04-01", "-k", "k", "a"},
       "Zeitraum leer: der Anfang liegt nicht vor dem Ende"},
      {{"values", "a"}, "kein Schlüssel angegeben: -k SCHLÜSSELDATEI oder -x HEX -y HEX"},
      {{"values", "-k", "k"}, "keine Telegramm-Datei angegeben"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ravelin-cli: " + c.message + "\nHilfe: ravelin-cli --help\n");
  }
}

TEST_F(CliCompletenessTest, ValuesAsCsvForScripts) {
  // Address '[' is shown as Ä, and the station comes from the telegram's own identification.
  TelegramParts parts = Parts('[', 4);
  parts.identification = "Station K\xF6ln";
  // The rows test value parsing: "-5,2 °C" splits into value -5.2 and unit °C, "=1+1" gives no
  // value, "12;5" holds the field separator, and the stamp "XYZ" gives no time. 47F475E4 is 900 s
  // after 47F47260, so 06:15.
  parts.records = {{"cabad", "-5,2 \xB0" "C", "47F47260", "3101", "0", "AB12"},
                   {"cabad", "=1+1", "47F475E4", "3102", "1", "AB13"},
                   {"caaad", "12;5", "XYZ", "3103", "", "AB14"}};
  const std::string file = Write("koeln.DSfG", BuildTelegram(parts));
  // A typed key names no station: the header's stands, and the Auffälligkeit stays empty.
  const TestKey key = MakeKey(4);
  const Result r = Run({"values", "-x", key.x, "-y", key.y, file});
  EXPECT_EQ(r.status, 0) << r.err;
  // The header and every row end in CRLF. Content containing ';' is quoted.
  EXPECT_EQ(r.out, "Station;Adresse;DEL;Ord.Nr.;Zeit;Wert;Einheit;Inhalt;Status;Datei;Ergebnis;Auffälligkeit;"
                   "ebenso in;Widerspruch mit\r\n"
                   "Station Köln;Ä;cabad;3101;2008-04-03T06:00:00Z;-5.2;°C;-5,2 °C;0;" + file + ";unversehrt;;;\r\n"
                   "Station Köln;Ä;cabad;3102;2008-04-03T06:15:00Z;;;=1+1;1;" + file + ";unversehrt;;;\r\n"
                   "Station Köln;Ä;caaad;3103;;;;\"12;5\";;" + file + ";unversehrt;;;\r\n");
  EXPECT_EQ(r.err, "");

  // In JSON, what the CSV leaves empty is null, and the lists of other files are empty arrays.
  const Result json = Run({"values", "--json", "-x", key.x, "-y", key.y, file});
  const std::vector<std::string> lines = Lines(json.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(nlohmann::json::parse(lines[0]),
            nlohmann::json::parse(R"({"station":"Station Köln","address":"Ä","del":"cabad","order":"3101",
              "time":"2008-04-03T06:00:00Z","value":"-5.2","unit":"°C","content":"-5,2 °C","status":"0",
              "file":")" + file + R"(","result":"unversehrt","anomaly":null,"same_in":[],"contradicts":[]})"));
  EXPECT_EQ(nlohmann::json::parse(lines[2])["time"], nullptr);
  EXPECT_EQ(nlohmann::json::parse(lines[2])["value"], nullptr);
  EXPECT_EQ(nlohmann::json::parse(lines[2])["unit"], nullptr);
}

TEST_F(CliCompletenessTest, ValuesOfATelegramThatIsNotIntactOnlyWithAll) {
  // Without --all a telegram that is not intact has none of its values printed. Its verdict goes
  // to stderr and the status is 1.
  const Result r = Run({"values", "-j", "1", "-k", keys, a, falsch});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(r.out).size(), 1u + 4u);
  EXPECT_EQ(r.out.find(falsch), std::string::npos);
  EXPECT_EQ(r.err, "ravelin-cli: " + falsch + ": " + kFalseOneLine + " (Werte nicht ausgegeben)\n");

  // With --all and two jobs the rows still come in argument order: a's four rows, then falsch's.
  const Result all = Run({"values", "--all", "-j", "2", "-k", keys, a, falsch});
  EXPECT_EQ(all.status, 1);
  const std::vector<std::string> lines = Lines(all.out);
  ASSERT_EQ(lines.size(), 1u + 8u);
  EXPECT_EQ(lines[4], "Geraet B;B;caaad;4;2008-04-03T06:45:00Z;103.5;m³;103,5 m³;0;" + a + ";unversehrt;;;\r");
  EXPECT_EQ(lines[5], "Geraet B;B;caaad;1;2008-04-03T07:00:00Z;110.5;m³;110,5 m³;0;" + falsch + ";FALSCH;;;\r");
  EXPECT_EQ(all.err, "");
}

}  // namespace

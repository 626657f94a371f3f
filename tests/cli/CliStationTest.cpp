// SPDX-License-Identifier: Apache-2.0
// ravelin-cli on a month of three stations at one bus address: a forgotten
// key file gives "no key", never FALSCH; an intact telegram belongs to the
// station of its key, and a header naming another station is told.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/cli/CliSupport.h"
#include "tests/support/Month.h"

using namespace ravelin::clitest;
using namespace ravelin::month;
using nlohmann::json;

namespace {

class CliStationTest : public CliTest {
 protected:
  void SetUp() override {
    nord = Write("nord.csv", NordCsv());
    sued = Write("sued.csv", SuedCsv());
    west = Write("west.csv", WestCsv());
    for (const Answer& a : Month()) {
      paths.push_back(Write(a.file, Bytes(a)));
      answers.push_back(a);
    }
    // Süd's genuine answer of the 6th with only its header's identification
    // changed to Nord's, on the day Nord's own answer is missing.
    Answer relabelled = AnswerOf(kSued, kNordMissingDay);
    relabelled.parts.identification = kNord;
    posing = Write("nord-06.DSfG", Bytes(relabelled));
  }

  std::vector<std::string> Args(std::vector<std::string> head, const std::vector<std::string>& files) const {
    head.insert(head.end(), files.begin(), files.end());
    return head;
  }

  std::string nord, sued, west, posing;
  std::vector<std::string> paths;
  std::vector<Answer> answers;
};

const std::string kForeignFalse = "falscher Schlüssel oder verändert";

TEST_F(CliStationTest, OnlySuedsKeyFileGivesNoKeyForTheOthersAndFalschOnlyForTheAlteredAnswer) {
  const Result r = Run(Args({"check", "--json", "-j", "1", "-k", sued}, paths));
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), answers.size());
  std::map<std::string, int> falsch;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const Answer& a = answers[i];
    SCOPED_TRACE(a.file);
    const json o = json::parse(lines[i]);
    if (!o["intact"].get<bool>() && o["reason"] == kForeignFalse) ++falsch[a.station];
    if (a.station == kSued) {
      EXPECT_EQ(o["intact"], !a.altered);
      EXPECT_EQ(o["key"]["no_key"], false);
      if (a.altered) {
        EXPECT_EQ(o["message"], kFalse);
      }
      continue;
    }
    const std::string id = a.station == kNord ? "MRG-Station-Nord" : "MRG-Station-West";
    EXPECT_EQ(o["intact"], false);
    EXPECT_EQ(o["message"], kNoKey);
    EXPECT_EQ(o["reason"], "kein Schlüssel für B, Kennung „" + id +
                               "“ (Schlüssel anderer Kennungen passen nicht: " + sued + " Zeile 1, 2)");
    EXPECT_EQ(o["key"]["no_key"], true);
    EXPECT_EQ(o["key"]["text"], o["reason"]);
    ASSERT_EQ(o["key"]["tried"].size(), 2u);
    EXPECT_EQ(o["key"]["tried"][0]["line"], 1);
    EXPECT_EQ(o["key"]["tried"][1]["line"], 2);
  }
  EXPECT_EQ(falsch, (std::map<std::string, int>{{kSued, 1}}));

  // The text lines: the unchanged message with the Befund behind it.
  const Result text = Run(Args({"check", "-j", "1", "-k", sued}, {paths[0]}));
  EXPECT_EQ(text.out, paths[0] + ": " + kNoKey + " – kein Schlüssel für B, Kennung „MRG-Station-Nord“ (Schlüssel "
                                                  "anderer Kennungen passen nicht: " + sued + " Zeile 1, 2)\n");

  // The CSV's Befund, and the report's count and problems.
  const Result csv = Run(Args({"check", "--csv", "-j", "1", "-k", sued}, {paths[0]}));
  EXPECT_NE(csv.out.find(";kein Schlüssel für B, Kennung „MRG-Station-Nord“ (Schlüssel anderer Kennungen passen "
                         "nicht: " + sued + " Zeile 1, 2)\r\n"),
            std::string::npos)
      << csv.out;
  const std::string report = Path("monat.html");
  Run(Args({"check", "--report", report, "-k", sued}, paths));
  const std::string page = Slurp(report);
  EXPECT_NE(page.find("29 geprüft: 9 unversehrt, 1 FALSCH, 19 nicht prüfbar (davon 19 ohne Schlüssel)"),
            std::string::npos);
  EXPECT_NE(page.find("(Schlüssel anderer Kennungen passen nicht: "), std::string::npos);
}

TEST_F(CliStationTest, WithEveryStationsKeyFileEveryVerdictIsAsBefore) {
  const Result r = Run(Args({"check", "-j", "1", "-k", nord, "-k", sued, "-k", west}, paths));
  EXPECT_EQ(r.status, 1);
  std::string expected;
  for (std::size_t i = 0; i < answers.size(); ++i)
    expected += paths[i] + ": " + (answers[i].altered ? kFalseOneLine : kIntact) + "\n";
  EXPECT_EQ(r.out, expected);
}

TEST_F(CliStationTest, AHeaderNamingAnotherStationIsToldAndFillsNoGapOfThatStation) {
  const std::vector<std::string> keys = {"-k", nord, "-k", sued, "-k", west};
  // The verdict line: verified (by Süd's key), the unchanged message, the Auffälligkeit behind it.
  Result r = Run(Args(Args({"check", "-j", "1"}, keys), {posing}));
  EXPECT_EQ(r.status, 0);
  const std::string remark = "Kennung im Kopf „MRG-Station-Nord“, Schlüssel von „MRG-Station-Süd“";
  EXPECT_EQ(r.out, posing + ": " + kIntact + " – " + remark + "\n");

  const json o = json::parse(Run(Args(Args({"check", "--json"}, keys), {posing})).out);
  EXPECT_EQ(o["intact"], true);
  EXPECT_EQ(o["anomaly"], remark);
  EXPECT_EQ(o["reason"], nullptr);
  EXPECT_EQ(o["station"], json::parse(R"({"address":"B","identification":"MRG-Station-Süd","from_header":false})"));

  // The month with it: Nord's gap on the 6th stays; the answer counts under Süd.
  std::vector<std::string> month = paths;
  month.push_back(posing);
  r = Run(Args(Args({"check", "--completeness", "-j", "1"}, keys), month));
  EXPECT_NE(r.out.find("Station „MRG-Station-Nord“, Adresse B, DEL „caaad“: 01.04.2008 00:00 – 10.04.2008 23:00 UTC, "
                       "216 Werte, Intervall 1 h\n  Lücke 06.04.2008 00:00 – 23:00 UTC, 24 Werte fehlen\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("doppelt 06.04.2008 00:00 – 23:00 UTC, 24 Werte: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Kennung im Kopf abweichend: " + posing + ": " + remark + "\n"), std::string::npos);
  EXPECT_NE(r.out.find(", 1 Kopf mit fremder Kennung"), std::string::npos);

  // --strict counts it: Süd's 5th to 7th are whole with or without it, only the header fails.
  const std::vector<std::string> days = {Path("s\xC3\xBC" "d-05.DSfG"), Path("s\xC3\xBC" "d-06.DSfG"),
                                         Path("s\xC3\xBC" "d-07.DSfG")};
  EXPECT_EQ(Run(Args(Args({"check", "--completeness", "--strict", "-k", sued}, {}), days)).status, 0);
  std::vector<std::string> withPosing = days;
  withPosing.push_back(posing);
  EXPECT_EQ(Run(Args(Args({"check", "--completeness", "--strict", "-k", sued}, {}), withPosing)).status, 1);

  // values names the key's station, with the Auffälligkeit in its own column.
  const Result values = Run(Args(Args({"values"}, keys), {posing}));
  const std::vector<std::string> rows = Lines(values.out);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "Station;Adresse;DEL;Ord.Nr.;Zeit;Wert;Einheit;Inhalt;Status;Datei;Ergebnis;Auffälligkeit;ebenso in;Widerspruch mit\r");
  EXPECT_EQ(rows[1].rfind("MRG-Station-Süd;B;caaad;", 0), 0u) << rows[1];
  EXPECT_NE(rows[1].find(";unversehrt;" + remark + ";;\r"), std::string::npos) << rows[1];
  const json value = json::parse(Lines(Run(Args(Args({"values", "--json"}, keys), {posing})).out).at(0));
  EXPECT_EQ(value["station"], "MRG-Station-Süd");
  EXPECT_EQ(value["anomaly"], remark);
}

}  // namespace

namespace {

TEST_F(CliTest, HelpSaysWhatFalschMeansAndWhoseTelegramItIs) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"check", "--help"}}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("FALSCH heißt: ein Schlüssel dieser Station passt nicht."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Die Station eines Telegramms ist die seines Schlüssels; der Kopf ist nicht signiert."),
              std::string::npos)
        << r.out;
  }
}

}  // namespace

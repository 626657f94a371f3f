// SPDX-License-Identifier: Apache-2.0
// The record of one telegram checked in the main window: the key file's line
// the key came from, the verdict with its remark and the telegram's station.
#include <gtest/gtest.h>

#include "check/Document.h"
#include "record/SingleRecord.h"
#include "tests/check/CheckSupport.h"
#include "tests/support/Stations.h"

namespace ravelin {
namespace {

using namespace checktest;
namespace st = stations;

// The lines of the head's fact `label`, joined by " | "; "" when there is none.
std::string Fact(const ReportDocument& document, const std::string& label) {
  for (const ReportFact& fact : document.head) {
    if (fact.label != label) continue;
    std::string text;
    for (const ReportText& line : fact.lines) text += (text.empty() ? "" : " | ") + line.text;
    return text;
  }
  return "";
}

SingleCheck CheckIn(Document& document, const std::string& path) {
  SingleCheck check;
  check.path = path;
  check.bytes = document.Text();
  check.info = document.Info();
  check.records = document.Rows().size();
  check.finding = document.Verify();
  check.station = document.Station();
  check.keyFromFile = document.IsSchluesselAusDatei();
  check.keyPath = document.KeyFilePath();
  check.keyFileBytes = document.KeyFileText();
  check.x = document.KeyX();
  check.y = document.KeyY();
  return check;
}

TEST(SingleTelegramReport, TheChosenKeyLineTheRemarkAndTheStation) {
  Scratch dir;
  // netz.csv: a heading, Nord v1, v2 and without version (lines 2-4), then Süd's lines (5-7).
  const std::string keys = dir.Write("netz.csv", st::NordCsv() + st::SuedCsv());
  const struct {
    const char* name;
    char sender;
    std::string id;
    int version;
    unsigned key;
    std::string line;     // in the head's key fact
    std::string verdict;  // the fact "Urteil"
    std::string station;  // the fact "Station"
  } cases[] = {
      {"Nord v2: its own line, not the first of B", 'B', st::kNordId, 2, st::kNordV2,
       "Schlüssel aus Zeile 3", "unversehrt: " + kIntact, "„MRG-Station-Nord“, Adresse B (nach dem Schlüssel)"},
      {"a header naming no line: the key's station and the remark", 'B', "MRG-STATION-NORD", 2, st::kNordV2,
       "Schlüssel aus Zeile 3",
       "unversehrt: " + kIntact + " – Kennung im Kopf „MRG-STATION-NORD“, Schlüssel von „MRG-Station-Nord“",
       "„MRG-Station-Nord“, Adresse B (nach dem Schlüssel)"},
      {"Süd's device at C, a line without identification", 'C', st::kSuedId, 1, st::kSuedC, "Schlüssel aus Zeile 6",
       "unversehrt: " + kIntact, "„MRG-Station-Süd“, Adresse C – Station nach dem Kopf (Schlüssel ohne Kennung)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write("t.DSfG", fixture::BuildTelegram(st::Telegram(c.sender, c.id, c.version, c.key)));
    Document document;
    document.OpenTelegram(path, FileOrigin::Chosen);
    document.OpenKeyFile(keys, FileOrigin::Chosen);
    const ReportDocument record = SingleTelegramReport(CheckIn(document, path), "13.12.2026 09:00", "ravelin", "");
    EXPECT_NE(Fact(record, "Schlüssel-Datei").find(c.line), std::string::npos) << Fact(record, "Schlüssel-Datei");
    EXPECT_EQ(Fact(record, "Urteil"), c.verdict);
    EXPECT_EQ(Fact(record, "Station"), c.station);
  }

  // A typed key: the header's station, and the record says so; no station for a telegram that is not intact.
  const std::string path = dir.Write("w.DSfG", fixture::BuildTelegram(st::Telegram('D', st::kWestId, 1, st::kWest)));
  Document document;
  document.OpenTelegram(path, FileOrigin::Chosen);
  document.SetKeys(st::MakeKey(st::kWest).x, st::MakeKey(st::kWest).y);
  EXPECT_EQ(Fact(SingleTelegramReport(CheckIn(document, path), "", "", ""), "Station"),
            "„Zähler West“, Adresse D – Station nach dem Kopf (Schlüssel eingegeben)");
  document.SetKeys(st::MakeKey(st::kSued).x, st::MakeKey(st::kSued).y);
  EXPECT_EQ(Fact(SingleTelegramReport(CheckIn(document, path), "", "", ""), "Station"), "");
}

}  // namespace
}  // namespace ravelin

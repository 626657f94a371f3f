// SPDX-License-Identifier: Apache-2.0
// ravelin-cli with a key register: a month's readout of three stations (Nord
// and Süd both at bus address B, Nord changing its key mid-month, West's key
// file saved as UTF-8) checked in one run with three key files or one key
// folder; `keys` over several files and folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliSupport.h"
#include "tests/support/Stations.h"

using namespace ravelin::clitest;
using namespace ravelin::stations;
using json = nlohmann::json;

namespace {

class CliRegisterTest : public CliTest {
 protected:
  struct Expect {
    std::string path;
    std::string message;  // one line, as the verdict line shows it
  };

  void SetUp() override {
    fs::create_directories(dir_ / "netz" / "keys" / "archiv");
    fs::create_directories(dir_ / "netz" / "monat");
    nord = Write("netz/keys/nord.csv", NordCsv());
    sued = Write("netz/keys/sued.csv", SuedCsv());
    west = Write("netz/keys/west.csv", WestCsv());
    // Read only with -r: a stale key under Nord's version 1, which must not change a verdict.
    Write("netz/keys/archiv/alt.csv", Line('B', kNordId, MakeKey(kForeign), "1"));
    Write("netz/keys/liesmich.txt", "Schlüssel der Stationen Nord, Süd und West\n");

    // Days 1 to 10 without day 5; Nord signs with version 1 up to day 4, then with version 2.
    for (int day = 1; day <= 10; ++day) {
      if (day == 5) continue;
      const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
      Add("nord-" + dd, Telegram('B', kNordId, day < 5 ? 1 : 2, day < 5 ? kNordV1 : kNordV2), day, day == 7);
      Add("sued-" + dd, Telegram('B', kSuedId, 1, kSued), day, day == 3);
      Add("west-" + dd, Telegram('D', kWestId, 1, kWest), day, false);
    }
    Add("sued-c-01", Telegram('C', std::string("Z\xE4hler C"), 1, kSuedC), 1, false);
    // A station nobody gave a key for.
    ravelin::fixture::TelegramParts ost = Telegram('E', std::string("MRG-Station-Ost"), 1, kForeign);
    const std::string ostPath = Write("netz/monat/ost-01.DSfG", BuildTelegram(ost));
    telegrams.push_back(ostPath);
    expected.push_back({ostPath, kNoKey});
  }

  void Add(const std::string& name, ravelin::fixture::TelegramParts parts, int day, bool tampered) {
    parts.day = day;
    const std::string path =
        Write("netz/monat/" + name + ".DSfG", tampered ? ravelin::stations::Tampered(parts) : BuildTelegram(parts));
    telegrams.push_back(path);
    expected.push_back({path, tampered ? kFalseOneLine : kIntact});
  }

  std::vector<std::string> Check(std::vector<std::string> keyArgs) const {
    std::vector<std::string> args = {"check", "-j", "2"};
    args.insert(args.end(), keyArgs.begin(), keyArgs.end());
    args.insert(args.end(), telegrams.begin(), telegrams.end());
    return args;
  }

  std::string ExpectedLines() const {
    std::string out;
    for (const Expect& e : expected) out += e.path + ": " + e.message + "\n";
    return out;
  }

  std::string nord, sued, west;
  std::vector<std::string> telegrams;
  std::vector<Expect> expected;
};

// A folder of telegrams gives the verdicts of the glob over the same files,
// sorted by name; -r reads the subfolders of telegram folders too.
TEST_F(CliRegisterTest, AFolderOfTelegramsGivesTheVerdictsOfTheGlob) {
  std::vector<Expect> sorted = expected;
  std::sort(sorted.begin(), sorted.end(), [](const Expect& a, const Expect& b) { return a.path < b.path; });
  std::string lines;
  std::vector<std::string> glob = {"check", "-j", "2", "-k", Path("netz/keys")};
  for (const Expect& e : sorted) {
    lines += e.path + ": " + e.message + "\n";
    glob.push_back(e.path);
  }
  const Result fromGlob = Run(glob);
  const Result fromFolder = Run({"check", "-j", "2", "-k", Path("netz/keys"), Path("netz/monat")});
  EXPECT_EQ(fromFolder.status, 1);
  EXPECT_EQ(fromFolder.out, lines);
  EXPECT_EQ(fromFolder.out, fromGlob.out);
  EXPECT_EQ(fromFolder.err, fromGlob.err);

  // A late delivery in a subfolder, and a file that is no telegram by its name.
  fs::create_directories(dir_ / "netz" / "monat" / "nachtrag");
  ravelin::fixture::TelegramParts late = Telegram('D', kWestId, 1, kWest);
  late.day = 11;
  const std::string latePath = Write("netz/monat/nachtrag/west-11.dsfg", BuildTelegram(late));
  Write("netz/monat/notiz.txt", "keine Telegramme");
  EXPECT_EQ(Run({"check", "-k", Path("netz/keys"), Path("netz/monat")}).out, lines);
  const Result deep = Run({"check", "-r", "-k", Path("netz/keys"), Path("netz/monat")});
  const std::vector<std::string> deepLines = Lines(deep.out);
  ASSERT_EQ(deepLines.size(), sorted.size() + 1);
  EXPECT_NE(std::find(deepLines.begin(), deepLines.end(), latePath + ": " + kIntact), deepLines.end());
  EXPECT_EQ(Lines(deep.err).back(), "30 geprüft: 27 unversehrt, 2 FALSCH, 1 nicht prüfbar (davon 1 ohne Schlüssel)");

  // values takes folders the same way.
  glob[0] = "values";
  const Result values = Run({"values", "-j", "2", "-k", Path("netz/keys"), Path("netz/monat")});
  EXPECT_EQ(values.status, 1);
  EXPECT_NE(values.out.find(kNordId), std::string::npos);
  EXPECT_EQ(values.out, Run(glob).out);
}

TEST_F(CliRegisterTest, AMonthOfThreeStationsWithThreeKeyFilesOrOneFolder) {
  const std::string conflict = "ravelin-cli: Konflikt: Adresse B, Kennung „MRG-Station-Nord“, Version 2: " + nord +
                               " Zeile 3 ≠ " + sued + " Zeile 3\n";
  ASSERT_EQ(telegrams.size(), 29u);

  const Result files = Run(Check({"-k", nord, "-k", sued, "-k", west}));
  EXPECT_EQ(files.status, 1);
  EXPECT_EQ(files.out, ExpectedLines());
  const std::string summary = "29 geprüft: 26 unversehrt, 2 FALSCH, 1 nicht prüfbar (davon 1 ohne Schlüssel)\n";
  EXPECT_EQ(files.err, conflict + summary);

  const std::string folder = Path("netz/keys/");
  const Result fromFolder = Run(Check({"-k", folder}));
  EXPECT_EQ(fromFolder.status, 1);
  EXPECT_EQ(fromFolder.out, ExpectedLines());
  EXPECT_EQ(fromFolder.err, "ravelin-cli: Konflikt: Adresse B, Kennung „MRG-Station-Nord“, Version 2: " + folder +
                                "nord.csv Zeile 3 ≠ " + folder + "sued.csv Zeile 3\n" + summary);

  // The stale key of the subfolder is tried first for Nord's version 1, and changes no verdict.
  const Result deep = Run(Check({"-r", "-k", folder}));
  EXPECT_EQ(deep.out, ExpectedLines());
}

TEST_F(CliRegisterTest, EveryVerdictNamesItsKeyInCsvJsonAndReport) {
  const std::string report = Path("netz/protokoll.html");
  const Result csv = Run(Check({"--csv", "--report", report, "-k", nord, "-k", sued, "-k", west}));
  EXPECT_EQ(csv.status, 1);
  const std::vector<std::string> lines = Lines(csv.out);
  ASSERT_EQ(lines.size(), 1 + telegrams.size());
  // The key cell stands before the last, Befund, which holds no ";"; one that
  // lists several keys holds "; " and is quoted.
  const auto keyCell = [](std::string line) {
    line = line.substr(0, line.rfind(';')) + "\r";
    if (line.size() > 2 && line[line.size() - 2] == '"') {
      const std::size_t open = line.rfind(";\"", line.size() - 3);
      return line.substr(open + 2, line.size() - open - 4) + "\r";
    }
    return line.substr(line.rfind(';') + 1);
  };
  const std::string nordV1 = nord + ":2 · v1 · " + KeyFingerprint(MakeKey(kNordV1)) + "\r";
  const std::string nordV2 = nord + ":3 · v2 · " + KeyFingerprint(MakeKey(kNordV2)) + "\r";
  EXPECT_EQ(keyCell(lines[1]), nordV1);                                           // nord-01
  EXPECT_EQ(keyCell(lines[2]), sued + ":1 · " + KeyFingerprint(MakeKey(kSued)) + "\r");  // sued-01
  EXPECT_EQ(keyCell(lines[3]), west + ":1 · v1 · " + KeyFingerprint(MakeKey(kWest)) + "\r");
  EXPECT_EQ(keyCell(lines[13]), nordV2);  // nord-06
  // The tampered Nord telegram of day 7: every different key of B, narrowest first.
  EXPECT_EQ(keyCell(lines[16]), nord + ":3 · v2 · " + KeyFingerprint(MakeKey(kNordV2)) + "; " + sued + ":3 · v2 · " +
                                    KeyFingerprint(MakeKey(kWrongPaste)) + "; " + nord + ":2 · v1 · " +
                                    KeyFingerprint(MakeKey(kNordV1)) + "; " + nord + ":4 · " +
                                    KeyFingerprint(MakeKey(kNordOld)) + "; " + sued + ":1 · " +
                                    KeyFingerprint(MakeKey(kSued)) + "\r");
  EXPECT_EQ(keyCell(lines.back()), "kein Schlüssel für E, Kennung „MRG-Station-Ost“\r");

  const std::string page = Slurp(report);
  EXPECT_NE(page.find("<b>29 geprüft: 26 unversehrt, 2 FALSCH, 1 nicht prüfbar (davon 1 ohne Schlüssel)</b>"),
            std::string::npos);
  EXPECT_NE(page.find("Schlüssel-Register"), std::string::npos);
  EXPECT_NE(page.find("3 Dateien, 8 Schlüssel, 1 Konflikt"), std::string::npos);
  EXPECT_NE(page.find("<th align=\"left\" width=\"11%\">Schlüssel</th>"), std::string::npos);
  EXPECT_NE(page.find("kein Schlüssel"), std::string::npos);  // the Befund of the telegram without key

  const Result jsonRun = Run({"check", "--json", "-k", Path("netz/keys"), telegrams[12]});  // nord-06
  const json o = json::parse(jsonRun.out);
  EXPECT_EQ(o["key"]["verified_by"]["file"], Path("netz/keys") + "/nord.csv");
  EXPECT_EQ(o["key"]["verified_by"]["line"], 3);
  EXPECT_EQ(o["key"]["verified_by"]["identification"], "MRG-Station-Nord");
  EXPECT_EQ(o["key"]["verified_by"]["version"], 2);
  EXPECT_EQ(o["key"]["verified_by"]["fingerprint"], KeyFingerprint(MakeKey(kNordV2)));
}

TEST_F(CliRegisterTest, KeysListsEveryFileThenConflictsAndTheSummary) {
  Write("netz/keys/kaputt.csv", "B;nur Unsinn\r\n");
  const TestKey k = MakeKey(1);
  Write("netz/keys/zusatz.CSV", Line('F', "Fern", k, "v2"));
  const std::string folder = Path("netz/keys");
  const Result r = Run({"keys", folder});
  EXPECT_EQ(r.status, 0);
  const std::string shortOf = ", X " + k.x.substr(0, 4) + "…" + k.x.substr(43) + ", Y " + k.y.substr(0, 4) + "…" +
                              k.y.substr(43);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], "Schlüssel-Datei " + folder + "/kaputt.csv:");
  EXPECT_EQ(lines[1], "Zeile 1: übersprungen: kein zweites \";\"");
  EXPECT_EQ(lines[2], "unbrauchbar: Schlüsseldatei enthält keine gültigen Schlüssel");
  EXPECT_EQ(lines[3], "Schlüssel-Datei " + folder + "/nord.csv:");
  EXPECT_EQ(lines[5].rfind("Zeile 2: gültig: Adresse B, Kennung MRG-Station-Nord, Version 1, X", 0), 0u) << lines[5];
  EXPECT_EQ(lines[7].rfind("Zeile 4: gültig: Adresse B, Kennung MRG-Station-Nord, X", 0), 0u) << lines[7];
  EXPECT_EQ(lines[8], "Schlüssel-Datei " + folder + "/sued.csv:");
  EXPECT_EQ(lines[9].rfind("Zeile 1: gültig: Adresse B, Kennung MRG-Station-Süd", 0), 0u) << lines[9];
  EXPECT_EQ(lines[13].rfind("Zeile 1: gültig: Adresse D, Kennung Zähler West, Version 1, X", 0), 0u) << lines[13];
  EXPECT_EQ(lines[16], "Zeile 1: gültig: Adresse F, Kennung Fern, Version „v2“: keine Zahl: Zeile ohne Version" +
                           shortOf);
  EXPECT_EQ(lines[17], "Konflikt: Adresse B, Kennung „MRG-Station-Nord“, Version 2: " + folder + "/nord.csv Zeile 3 ≠ " +
                           folder + "/sued.csv Zeile 3");
  EXPECT_EQ(lines[18], "5 Dateien, 9 Schlüssel, 1 Konflikt; 1 Datei unbrauchbar");
  EXPECT_EQ(r.err, "");

  // JSON Lines: the lines with their file, then the conflict, then the summary.
  const Result j = Run({"keys", "--json", nord, sued});
  EXPECT_EQ(j.status, 0);
  const std::vector<std::string> objects = Lines(j.out);
  ASSERT_EQ(objects.size(), 4u + 3u + 1u + 1u);
  EXPECT_EQ(json::parse(objects[1])["file"], nord);
  EXPECT_EQ(json::parse(objects[1])["version"], 1);
  EXPECT_EQ(json::parse(objects[3])["version"], nullptr);
  EXPECT_EQ(json::parse(objects[4])["file"], sued);
  const json conflict = json::parse(objects[7]);
  EXPECT_EQ(conflict["first"]["file"], nord);
  EXPECT_EQ(conflict["first"]["line"], 3);
  EXPECT_EQ(conflict["second"]["file"], sued);
  EXPECT_EQ(json::parse(objects[8])["summary"], "2 Dateien, 6 Schlüssel, 1 Konflikt");
  EXPECT_EQ(json::parse(objects[8])["conflicts"], 1);
}

TEST_F(CliRegisterTest, NamedKeyFilesThatGiveNoKeyStopTheRun) {
  const std::string missing = Path("netz/fehlt.csv");
  const Result r = Run(Check({"-k", nord, "-k", missing}));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ravelin-cli: " + missing + ": Fehler beim Öffnen der Schlüssel-Datei\n");

  const Result keys = Run({"keys", nord, missing});
  EXPECT_EQ(keys.status, 2);
  EXPECT_EQ(keys.err, "ravelin-cli: " + missing + ": Fehler beim Öffnen der Schlüssel-Datei\n");

  // A file of a folder that gives no key is named, and the run goes on.
  Write("netz/keys/kaputt.csv", "B;nur Unsinn\r\n");
  const Result folder = Run({"check", "-k", Path("netz/keys"), telegrams[0]});
  EXPECT_EQ(folder.status, 0);
  EXPECT_EQ(folder.out, telegrams[0] + ": " + kIntact + "\n");
  EXPECT_EQ(Lines(folder.err)[0], "ravelin-cli: unbrauchbar: " + Path("netz/keys") +
                                      "/kaputt.csv: Schlüsseldatei enthält keine gültigen Schlüssel");

}

// Completeness names the register's lines whose key verified no telegram:
// Nord's old key and the wrongly pasted one; West's second line is the same
// key as its first and counts as used.
TEST_F(CliRegisterTest, CompletenessNamesTheKeysWithoutTelegram) {
  const Result r = Run(Check({"--completeness", "-k", nord, "-k", sued, "-k", west}));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Schlüssel ohne Telegramm: " + nord + " Zeile 4 (B, Kennung „MRG-Station-Nord“)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Schlüssel ohne Telegramm: " + sued + " Zeile 3 (B, Kennung „MRG-Station-Nord“)"),
            std::string::npos);
  EXPECT_EQ(r.out.find("Schlüssel ohne Telegramm: " + west), std::string::npos);
  EXPECT_EQ(r.out.find("Schlüssel ohne Telegramm: " + nord + " Zeile 2"), std::string::npos);
}

// A report never replaces a key file, also one found in a key folder.
TEST_F(CliRegisterTest, AReportNeverReplacesAKeyFileOfTheRegister) {
  const Result r = Run({"check", "--report", west, "-k", Path("netz/keys"), telegrams[0]});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Prüfprotokoll wird nicht geschrieben: <" + west + "> ist eine Eingabe dieser Prüfung"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Slurp(west), WestCsv());
}

}  // namespace

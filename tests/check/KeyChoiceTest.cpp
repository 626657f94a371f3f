// SPDX-License-Identifier: Apache-2.0
// The choice of a telegram's key in the three-station register: one table of
// telegrams (address, identification, version, signing key) with the key
// that verifies, every key tried in its order, the verdict and the message.
#include <filesystem>

#include "check/KeyChoice.h"
#include "record/BatchResult.h"
#include "tests/check/CheckSupport.h"
#include "tests/support/Month.h"
#include "tests/support/Stations.h"

namespace ravelin {
namespace {

using namespace checktest;
using namespace stations;

using Tried = std::vector<std::string>;  // "file:line" in the order tried

struct ChoiceCase {
  const char* name;
  char sender;
  std::optional<std::string> id;
  int version;
  unsigned key;
  bool tampered;
  Verdict verdict;
  std::string message;
  Tried tried;  // the last verified when intact
  std::string note;
  bool noKey;
};

class KeyChoiceTest : public ::testing::TestWithParam<ChoiceCase> {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new Scratch();
    keys_ = new KeySource(KeySource::FromRegister(KeyRegister::Read(
        {scratch_->Write("nord.csv", NordCsv()), scratch_->Write("sued.csv", SuedCsv()),
         scratch_->Write("west.csv", WestCsv())},
        FileOrigin::Chosen)));
  }
  static void TearDownTestSuite() {
    delete keys_;
    delete scratch_;
  }
  static inline Scratch* scratch_ = nullptr;
  static inline KeySource* keys_ = nullptr;
};

TEST_P(KeyChoiceTest, ChosenKeyKeysTriedVerdictAndMessage) {
  const ChoiceCase& c = GetParam();
  const fixture::TelegramParts parts = Telegram(c.sender, c.id, c.version, c.key);
  const std::string path =
      scratch_->Write(std::string(c.name) + ".DSfG", c.tampered ? stations::Tampered(parts) : fixture::BuildTelegram(parts));
  auto workspaces = std::make_unique<CryptoWorkspaces>();
  const CheckOutcome outcome = CheckTelegramFile(path, FileOrigin::Chosen, *keys_, *workspaces);

  EXPECT_EQ(outcome.finding.verdict, c.verdict);
  EXPECT_EQ(outcome.finding.message, c.message);
  Tried tried;
  for (const KeyUse& key : outcome.keysTried)
    tried.push_back(std::filesystem::path(key.path).filename().string() + ":" + std::to_string(key.line));
  EXPECT_EQ(tried, c.tried);
  EXPECT_EQ(outcome.keyNote, c.note);
  EXPECT_EQ(outcome.noKey, c.noKey);
  for (const KeyUse& key : outcome.keysTried) EXPECT_EQ(key.fingerprint.size(), 16u);
}

const std::string kSuedUtf8 = "MRG-Station-Süd";

INSTANTIATE_TEST_SUITE_P(
    ThreeStations, KeyChoiceTest,
    ::testing::Values(
        // Nord's key change: each version finds its own line first.
        ChoiceCase{"NordVersion1", 'B', kNordId, 1, kNordV1, false, Verdict::Intact, kIntact, {"nord.csv:2"}, "", false},
        ChoiceCase{"NordVersion2", 'B', kNordId, 2, kNordV2, false, Verdict::Intact, kIntact, {"nord.csv:3"}, "", false},
        // Version 7 is in no line: the lines without version come first (the
        // old key fails), then all of Nord's lines in register order.
        ChoiceCase{"NordVersionNotInRegister", 'B', kNordId, 7, kNordV2, false, Verdict::Intact, kIntact,
                   {"nord.csv:4", "nord.csv:2", "nord.csv:3"},
                   "Schlüsselversion 7 nicht im Register; geprüft mit Version 2", false},
        // The telegram's version has a line, but the device still signs with the old key.
        ChoiceCase{"NordOldKeyUnderVersion1", 'B', kNordId, 1, kNordOld, false, Verdict::Intact, kIntact,
                   {"nord.csv:2", "nord.csv:3", "nord.csv:4"},
                   "Schlüsselversion 1 passt nicht; geprüft mit Schlüssel ohne Version", false},
        // Süd shares address B: its identification (Windows-1252) picks its own line.
        ChoiceCase{"SuedAtB", 'B', kSuedId, 1, kSued, false, Verdict::Intact, kIntact, {"sued.csv:1"}, "", false},
        // A renamed device: no line has its identification and none is empty,
        // so all of B, version 1 first; Süd's key is found in the wider set.
        ChoiceCase{"SuedRenamed", 'B', std::string("MRG-S\xFC" "d-Neu"), 1, kSued, false, Verdict::Intact, kIntact,
                   {"nord.csv:2", "nord.csv:3", "nord.csv:4", "sued.csv:1"},
                   "Kennung im Schlüssel: „" + kSuedUtf8 + "“", false},
        // Blanks around the telegram's identification are dropped as in key files.
        ChoiceCase{"SuedWithBlanks", 'B', " " + kSuedId + "\t", 1, kSued, false, Verdict::Intact, kIntact,
                   {"sued.csv:1"}, "", false},
        // Identifications are compared case-sensitively.
        ChoiceCase{"NordInCapitals", 'B', std::string("MRG-STATION-NORD"), 2, kNordV2, false, Verdict::Intact,
                   kIntact, {"nord.csv:3"}, "", false},
        // C has only a line without identification.
        ChoiceCase{"CWithoutIdentificationLine", 'C', std::string("Z\xE4hler C"), 1, kSuedC, false, Verdict::Intact,
                   kIntact, {"sued.csv:2"}, "", false},
        // West's identification with an umlaut, from a UTF-8 key file; the
        // lower-case copy of its key is the same key and never tried twice.
        ChoiceCase{"WestFromUtf8File", 'D', kWestId, 1, kWest, false, Verdict::Intact, kIntact, {"west.csv:1"}, "",
                   false},
        ChoiceCase{"WestWithoutIdentificationField", 'D', std::nullopt, 1, kWest, false, Verdict::Intact, kIntact,
                   {"west.csv:1"}, "", false},
        // Version 2 at West has no line; its only key is the narrowest set: no note.
        ChoiceCase{"WestVersion2", 'D', kWestId, 2, kWest, false, Verdict::Intact, kIntact, {"west.csv:1"}, "", false},
        // Tampered: every different key of B is tried, narrowest first, and named.
        ChoiceCase{"NordTampered", 'B', kNordId, 2, kNordV2, true, Verdict::Falsch, kFalsch,
                   {"nord.csv:3", "sued.csv:3", "nord.csv:2", "nord.csv:4", "sued.csv:1"}, "", false},
        ChoiceCase{"WestForeignKey", 'D', kWestId, 1, kForeign, false, Verdict::Falsch, kFalsch, {"west.csv:1"}, "",
                   false},
        // No line for the address: not checkable, not FALSCH.
        ChoiceCase{"NoKeyForE", 'E', std::string("Station Ost"), 1, kForeign, false, Verdict::NotCheckable, kNoKey, {},
                   "", true},
        ChoiceCase{"LowerCaseAddress", 'b', kNordId, 1, kNordV1, false, Verdict::NotCheckable, kNoKey, {}, "", true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// A key that cannot be used (not on the curve) does not hide a later one that verifies.
TEST(TryKeys, AKeyThatCannotBeUsedDoesNotStopTheSearch) {
  Scratch scratch;
  const fixture::TestKey good = MakeKey(kSued);
  const std::string offCurve = Line('B', kSuedId, {"", good.x, std::string(47, '0') + "1"});
  const KeySource keys = KeySource::FromRegister(
      KeyRegister::Read({scratch.Write("k.csv", offCurve + Line('B', "", good))}, FileOrigin::Chosen));
  auto workspaces = std::make_unique<CryptoWorkspaces>();
  const std::string intact =
      scratch.Write("ok.DSfG", fixture::BuildTelegram(Telegram('B', kSuedId, 1, kSued)));
  const CheckOutcome ok = CheckTelegramFile(intact, FileOrigin::Chosen, keys, *workspaces);
  EXPECT_EQ(ok.finding.message, kIntact);
  EXPECT_EQ(ok.keysTried.size(), 2u);
  EXPECT_EQ(ok.keyNote, "Kennung im Schlüssel: „“");

  // When no key verifies and none found the signature false, the first key's finding stands.
  const KeySource bad = KeySource::FromRegister(KeyRegister::Read({scratch.Write("bad.csv", offCurve)}, FileOrigin::Chosen));
  const CheckOutcome notCheckable = CheckTelegramFile(intact, FileOrigin::Chosen, bad, *workspaces);
  EXPECT_EQ(notCheckable.finding.verdict, Verdict::NotCheckable);
  EXPECT_EQ(notCheckable.finding.message, kKeyInvalid);
  EXPECT_FALSE(notCheckable.noKey);
}

// Only Süd's key file in the register, as when the other stations' files
// were forgotten: a key of another station that finds a telegram false says
// nothing about the telegram; only the station's own key (its identification
// or none, its version or none) can make it FALSCH.
struct ForeignCase {
  const char* name;
  std::string station;                    // whose key signs, and the header's identification
  std::optional<std::string> headerId;    // the header's identification when it differs (nullopt: station's)
  bool noIdentificationField;
  int version;
  unsigned key;
  bool altered;
  Verdict verdict;
  std::vector<int> tried;   // lines of sued.csv, in the order tried
  bool noKey;
  std::string keyCell;      // with <sued> for the key file's path; "" not compared (a key that verified)
  std::string befund;       // BefundText
};

TEST(TryKeys, OnlyTheStationsOwnKeyMakesATelegramFalsch) {
  Scratch scratch;
  const std::string sued = scratch.Write("sued.csv", month::SuedCsv());
  const KeySource keys = KeySource::FromRegister(KeyRegister::Read({sued}, FileOrigin::Chosen));
  const std::string nord = "MRG-Station-Nord";
  const std::string forNord = "kein Schlüssel für B, Kennung „MRG-Station-Nord“ (Schlüssel anderer Kennungen passen "
                              "nicht: <sued> Zeile 1, 2)";
  const ForeignCase cases[] = {
      {"Nord's intact answer", month::kNord, std::nullopt, false, 1, month::kNordKey, false, Verdict::NotCheckable, {1, 2}, true,
       forNord, forNord},
      {"Nord's altered answer", month::kNord, std::nullopt, false, 1, month::kNordKey, true, Verdict::NotCheckable, {1, 2}, true,
       forNord, forNord},
      {"West's answer, version 2", month::kWest, std::nullopt, false, 2, month::kWestKey, false, Verdict::NotCheckable, {2, 1}, true,
       "kein Schlüssel für B, Kennung „MRG-Station-West“ (Schlüssel anderer Kennungen passen nicht: <sued> Zeile 2, 1)",
       "kein Schlüssel für B, Kennung „MRG-Station-West“ (Schlüssel anderer Kennungen passen nicht: <sued> Zeile 2, 1)"},
      {"Süd version 1", month::kSued, std::nullopt, false, 1, month::kSuedKey1, false, Verdict::Intact, {1}, false, "", ""},
      {"Süd version 2", month::kSued, std::nullopt, false, 2, month::kSuedKey2, false, Verdict::Intact, {2}, false, "", ""},
      {"Süd altered, version 2: its own key finds it false", month::kSued, std::nullopt, false, 2, month::kSuedKey2, true,
       Verdict::Falsch, {2, 1}, false, "", "falscher Schlüssel oder verändert"},
      {"Süd version 3, no line of it", month::kSued, std::nullopt, false, 3, month::kSuedKey2, true, Verdict::NotCheckable, {1, 2},
       true,
       "kein Schlüssel der Version 3 für B, Kennung „MRG-Station-Süd“ (Schlüssel anderer Versionen passen nicht: "
       "<sued> Zeile 1, 2)",
       "kein Schlüssel der Version 3 für B, Kennung „MRG-Station-Süd“ (Schlüssel anderer Versionen passen nicht: "
       "<sued> Zeile 1, 2)"},
      {"Süd's answer with Nord's name in the header", month::kSued, nord, false, 1, month::kSuedKey1, false, Verdict::Intact, {1},
       false, "", "Kennung im Kopf „MRG-Station-Nord“, Schlüssel von „MRG-Station-Süd“"},
      // Without an identification field the header names no station: every line of B is the station's.
      {"no identification field, Nord's key", month::kNord, std::nullopt, true, 1, month::kNordKey, false, Verdict::Falsch, {1, 2},
       false, "", "falscher Schlüssel oder verändert"},
  };
  auto workspaces = std::make_unique<CryptoWorkspaces>();
  for (const ForeignCase& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::TelegramParts parts = month::AnswerOf(c.station, 3).parts;
    parts.keyVersion = c.version;
    parts.key = MakeKey(c.key);
    if (c.headerId) parts.identification = *c.headerId;
    if (c.noIdentificationField) parts.identification = std::nullopt;
    month::Answer answer;
    answer.parts = parts;
    answer.altered = c.altered;
    const std::string path = scratch.Write("t.DSfG", month::Bytes(answer));
    const CheckOutcome outcome = CheckTelegramFile(path, FileOrigin::Chosen, keys, *workspaces);
    EXPECT_EQ(outcome.finding.verdict, c.verdict);
    EXPECT_EQ(outcome.noKey, c.noKey);
    std::vector<int> tried;
    for (const KeyUse& key : outcome.keysTried) tried.push_back(key.line);
    EXPECT_EQ(tried, c.tried);
    const auto withPath = [&](std::string text) {
      const std::size_t at = text.find("<sued>");
      return at == std::string::npos ? text : text.replace(at, 6, sued);
    };
    if (c.noKey) {
      EXPECT_EQ(outcome.finding.message, kNoKey);
    }
    if (!c.keyCell.empty()) {
      EXPECT_EQ(KeyCellText(outcome), withPath(c.keyCell));
    }
    const BatchResult result = MakeBatchResult(path, outcome);
    EXPECT_EQ(BefundText(result), withPath(c.befund));
    EXPECT_EQ(result.noKey, c.noKey);
    if (c.verdict == Verdict::Intact) {
      ASSERT_TRUE(outcome.station);
      EXPECT_EQ(outcome.station->identification, month::kSued);  // the key's station, whatever the header says
      EXPECT_FALSE(outcome.station->fromHeader);
    } else {
      EXPECT_FALSE(outcome.station);
    }
  }
}

// A line without identification is the station's key: its "false" is FALSCH,
// and the station of a telegram it verifies is the header's, said so.
TEST(TryKeys, ALineWithoutIdentificationIsTheStationsKey) {
  Scratch scratch;
  const KeySource keys = KeySource::FromRegister(KeyRegister::Read(
      {scratch.Write("ohne.csv", month::KeyLine("", month::kWestKey, "")), scratch.Write("sued.csv", month::SuedCsv())},
      FileOrigin::Chosen));
  auto workspaces = std::make_unique<CryptoWorkspaces>();
  month::Answer west = month::AnswerOf(month::kWest, 2);
  const CheckOutcome intact = CheckTelegramFile(scratch.Write("w.DSfG", month::Bytes(west)), FileOrigin::Chosen, keys, *workspaces);
  ASSERT_EQ(intact.finding.verdict, Verdict::Intact);
  ASSERT_TRUE(intact.station);
  EXPECT_EQ(intact.station->identification, month::kWest);
  EXPECT_TRUE(intact.station->fromHeader);
  EXPECT_EQ(StationSourceText(intact.station), "Station nach dem Kopf (Schlüssel ohne Kennung)");
  EXPECT_EQ(StationRemark(*intact.info, intact.station), "");

  west.altered = true;
  const CheckOutcome falsch = CheckTelegramFile(scratch.Write("w2.DSfG", month::Bytes(west)), FileOrigin::Chosen, keys, *workspaces);
  EXPECT_EQ(falsch.finding.verdict, Verdict::Falsch);
  EXPECT_FALSE(falsch.noKey);
  EXPECT_EQ(falsch.keysTried.size(), 3u);  // its own line first, then Süd's two
}

// The main window's key-file command: the first line left after the three
// steps, in file order.
TEST(PreferredKey, FirstLineLeftAfterTheThreeSteps) {
  std::vector<SchluesselEintrag> table;
  AnalyseSchluesselDatei((NordCsv() + SuedCsv()).c_str(), table);  // nord.csv lines 2-4, then sued.csv lines 1-3
  struct Case {
    const char* name;
    char sender;
    std::optional<std::string> id;
    int version;
    std::string keyX;  // empty: no key
  };
  const std::vector<Case> cases = {
      {"Nord v1", 'B', kNordId, 1, MakeKey(kNordV1).x},
      {"Nord v2: Nord's own line before the conflicting one", 'B', kNordId, 2, MakeKey(kNordV2).x},
      {"Nord v5: the line without version", 'B', kNordId, 5, MakeKey(kNordOld).x},
      {"Süd", 'B', kSuedId, 1, MakeKey(kSued).x},
      {"unknown identification: all of B, version 1", 'B', std::string("Fremd"), 1, MakeKey(kNordV1).x},
      {"no identification field, version 9: the first line without version", 'B', std::nullopt, 9,
       MakeKey(kNordOld).x},
      {"C: the line without identification", 'C', std::string("Irgendwer"), 1, MakeKey(kSuedC).x},
      {"no line for D", 'D', kWestId, 1, ""},
  };
  for (const Case& c : cases) {
    TelegrammInfo info;
    info.Absender = c.sender;
    info.AbsenderKennung = c.id;
    info.Sign_Version = c.version;
    if (c.keyX.empty()) {
      try {
        PreferredKey(table, info);
        ADD_FAILURE() << c.name;
      } catch (const MessageError& e) {
        EXPECT_EQ(e.text(), kNoKey) << c.name;
      }
      continue;
    }
    EXPECT_EQ(PreferredKey(table, info).Key_x, c.keyX) << c.name;
  }

  // A file with one line per address behaves as before: the address alone decides.
  std::vector<SchluesselEintrag> simple;
  AnalyseSchluesselDatei(
      (Line('B', "Geraet B", MakeKey(1)) + Line('C', "Geraet C", MakeKey(2), "4")).c_str(), simple);
  TelegrammInfo other;
  other.Absender = 'C';
  other.AbsenderKennung = "ganz anders";
  other.Sign_Version = 1;
  EXPECT_EQ(PreferredKey(simple, other).Key_x, MakeKey(2).x);
  EXPECT_EQ(PreferredKey(simple, other).Key_x, ChooseKey(simple, 'C').x);
}

}  // namespace
}  // namespace ravelin

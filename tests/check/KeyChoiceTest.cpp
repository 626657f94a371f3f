// SPDX-License-Identifier: Apache-2.0
// The choice of a telegram's key in the three-station register: one table of
// telegrams (address, identification, version, signing key) with the key
// that verifies, every key tried in its order, the verdict and the message.
#include <filesystem>

#include "check/KeyChoice.h"
#include "tests/check/CheckSupport.h"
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

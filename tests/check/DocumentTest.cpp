// SPDX-License-Identifier: Apache-2.0
// The main window's document without the window: which keys stay when
// another telegram is opened, and which commands can be used after each step.
// The stations share bus address "B" across two stations and receivers, as
// they do in the field; the expected states are written out by hand.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/Document.h"
#include "tests/check/CheckSupport.h"
#include "tests/support/Stations.h"

namespace ravelin::checktest {
namespace {

const std::string kNoTelegramYet = "Es liegt noch kein DSfG-Telegramm vor, bitte erst DSfG-Telegramm öffnen";

constexpr EnabledStates kNothingOpen{false, false, false, false};
constexpr EnabledStates kTelegramOpen{true, true, true, false};
constexpr EnabledStates kCheckable{true, true, true, true};

// The telegrams of one scratch folder: the first station, the same again, and
// one each with another sender, identification or receiver; all signed by key 1.
struct Telegrams {
  Scratch dir;
  std::string first, same, otherSender, otherIdentification, otherReceiver, broken, keyFile;
  fixture::TestKey key = fixture::MakeKey(1);

  Telegrams() {
    fixture::TelegramParts parts = Parts('B');
    first = dir.Write("first.DSfG", fixture::BuildTelegram(parts));
    parts.records.push_back({"caaae", "17.5", "47F3B1E0", "3", "0", "AB12"});
    same = dir.Write("same.DSfG", fixture::BuildTelegram(parts));
    fixture::TelegramParts sender = Parts('C');
    otherSender = dir.Write("sender.DSfG", fixture::BuildTelegram(sender));
    fixture::TelegramParts identification = Parts('B');
    identification.identification = "Station Bonn";
    otherIdentification = dir.Write("ident.DSfG", fixture::BuildTelegram(identification));
    fixture::TelegramParts receiver = Parts('B');
    receiver.receiver = 'Z';
    otherReceiver = dir.Write("receiver.DSfG", fixture::BuildTelegram(receiver));
    broken = dir.Write("broken.DSfG", "kein Telegramm");
    keyFile = dir.Write("keys.csv", fixture::KeyFileLine('B', "Station K\xF6ln", key) +
                                        fixture::KeyFileLine('C', "Station Bonn", fixture::MakeKey(2)));
  }
};

std::string ErrorOf(const std::function<void()>& command) {
  try {
    command();
  } catch (const KeyFileUnreadable& e) {
    return "unreadable: " + e.text();
  } catch (const MessageError& e) {
    return e.text();
  }
  return "";
}

enum class KeysFrom { File, TypedWhole, TypedPart, TypedWholeThenShortened, FileThenShortened };
enum class Next { Same, OtherSender, OtherIdentification, OtherReceiver, Broken };

TEST(Document, KeysStayOrGoWhenAnotherTelegramIsOpened) {
  struct Case {
    const char* name;
    KeysFrom keys;
    Next next;
    bool keysStay;
    bool fromFile;  // after the open
    EnabledStates enabled;
  };
  const std::vector<Case> cases = {
      {"file, same station", KeysFrom::File, Next::Same, true, true, kCheckable},
      {"file, other sender", KeysFrom::File, Next::OtherSender, false, false, kTelegramOpen},
      {"file, other identification", KeysFrom::File, Next::OtherIdentification, false, false, kTelegramOpen},
      {"file, other receiver", KeysFrom::File, Next::OtherReceiver, false, false, kTelegramOpen},
      {"file, broken telegram", KeysFrom::File, Next::Broken, false, false, kNothingOpen},
      {"file then shortened, same station", KeysFrom::FileThenShortened, Next::Same, true, true, kCheckable},
      {"typed whole, same station", KeysFrom::TypedWhole, Next::Same, true, false, kCheckable},
      {"typed in part, same station", KeysFrom::TypedPart, Next::Same, true, false, kTelegramOpen},
      {"typed whole then shortened, same station", KeysFrom::TypedWholeThenShortened, Next::Same, true, false,
       kCheckable},
      {"typed whole, other sender", KeysFrom::TypedWhole, Next::OtherSender, false, false, kTelegramOpen},
      {"typed whole, other identification", KeysFrom::TypedWhole, Next::OtherIdentification, false, false,
       kTelegramOpen},
      {"typed whole, other receiver", KeysFrom::TypedWhole, Next::OtherReceiver, false, false, kTelegramOpen},
      {"typed whole, broken telegram", KeysFrom::TypedWhole, Next::Broken, false, false, kNothingOpen},
  };
  const Telegrams t;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document document;
    document.OpenTelegram(t.first, FileOrigin::Chosen);
    std::string x = t.key.x, y = t.key.y;
    switch (c.keys) {
      case KeysFrom::File: document.OpenKeyFile(t.keyFile, FileOrigin::Chosen); break;
      case KeysFrom::FileThenShortened:
        document.OpenKeyFile(t.keyFile, FileOrigin::Chosen);
        x = t.key.x.substr(0, 47);
        document.SetKeys(x, y);
        break;
      case KeysFrom::TypedWhole: document.SetKeys(x, y); break;
      case KeysFrom::TypedPart:
        y = "AB";
        document.SetKeys(x, y);
        break;
      case KeysFrom::TypedWholeThenShortened:
        document.SetKeys(x, y);
        y = "AB";
        document.SetKeys(x, y);
        break;
    }
    const std::size_t keyLines = document.Keys().size();
    const std::string& path = c.next == Next::Same                  ? t.same
                              : c.next == Next::OtherSender         ? t.otherSender
                              : c.next == Next::OtherIdentification ? t.otherIdentification
                              : c.next == Next::OtherReceiver       ? t.otherReceiver
                                                                    : t.broken;
    const std::string error = ErrorOf([&] { document.OpenTelegram(path, FileOrigin::Chosen); });
    EXPECT_EQ(error, c.next == Next::Broken ? kNoStart : "");
    EXPECT_EQ(document.IsTelegrammGeladen(), c.next != Next::Broken);
    EXPECT_EQ(document.KeyX(), c.keysStay ? x : "");
    EXPECT_EQ(document.KeyY(), c.keysStay ? y : "");
    EXPECT_EQ(document.Keys().size(), c.keysStay ? keyLines : 0u);
    EXPECT_EQ(document.IsSchluesselAusDatei(), c.fromFile);
    EXPECT_EQ(document.Enabled(), c.enabled);
    EXPECT_EQ(document.Rows().size(), c.next == Next::Broken ? 0u : c.next == Next::Same ? 3u : 2u);
  }
}

TEST(Document, EnabledStatesStepByStep) {
  const Telegrams t;
  Document document;
  EXPECT_EQ(document.Enabled(), kNothingOpen);
  // Keys typed before any telegram do not enable the check.
  document.SetKeys(t.key.x, t.key.y);
  EXPECT_EQ(document.Enabled(), kNothingOpen);
  EXPECT_EQ(ErrorOf([&] { document.RequireTelegram(); }), kNoTelegramYet);
  EXPECT_EQ(ErrorOf([&] { document.OpenKeyFile(t.keyFile, FileOrigin::Chosen); }), kNoTelegramYet);
  EXPECT_EQ(document.KeyX(), "");

  document.OpenTelegram(t.first, FileOrigin::Chosen);
  EXPECT_EQ(document.Enabled(), kTelegramOpen);
  EXPECT_EQ(ErrorOf([&] { document.RequireTelegram(); }), "");
  document.SetKeys(t.key.x, "");
  EXPECT_EQ(document.Enabled(), kTelegramOpen);
  document.SetKeys(t.key.x, t.key.y.substr(1));
  EXPECT_EQ(document.Enabled(), kTelegramOpen);
  document.SetKeys(t.key.x, t.key.y);
  EXPECT_EQ(document.Enabled(), kCheckable);
  EXPECT_EQ(document.Verify().message, kIntact);

  // A key file that fails takes the keys and the check with it.
  const std::string noStation = t.dir.Write("other.csv", fixture::KeyFileLine('Q', "", t.key));
  EXPECT_EQ(ErrorOf([&] { document.OpenKeyFile(noStation, FileOrigin::Chosen); }), kNoKey);
  EXPECT_EQ(document.Enabled(), kTelegramOpen);
  EXPECT_EQ(document.KeyX(), "");
  EXPECT_EQ(document.KeyFilePath(), "");

  document.OpenKeyFile(t.keyFile, FileOrigin::Chosen);
  EXPECT_EQ(document.Enabled(), kCheckable);
  EXPECT_EQ(document.KeyX(), t.key.x);
  EXPECT_EQ(document.KeyFilePath(), t.keyFile);
  EXPECT_TRUE(document.IsSchluesselAusDatei());
  EXPECT_EQ(document.Keys().size(), 2u);

  const std::string missing = t.dir.Path("fehlt.csv");
  EXPECT_EQ(ErrorOf([&] { document.OpenKeyFile(missing, FileOrigin::Chosen); }), "unreadable: " + kKeyFileOpenFailed);
  EXPECT_EQ(document.Enabled(), kTelegramOpen);
  EXPECT_FALSE(document.IsSchluesselAusDatei());
  EXPECT_EQ(document.KeyFilePath(), "");

  EXPECT_EQ(ErrorOf([&] { document.OpenTelegram(t.dir.Path("fehlt.DSfG"), FileOrigin::Chosen); }), kOpenFailed);
  EXPECT_EQ(document.Enabled(), kNothingOpen);
  EXPECT_EQ(document.Text(), "");
  EXPECT_TRUE(document.Rows().empty());
}

// The key of the telegram's own sender is taken from a file of several
// stations, and the check runs on the telegram as read.
TEST(Document, KeyFileOfSeveralStationsAndTheVerdict) {
  const Telegrams t;
  Document document;
  document.OpenTelegram(t.otherSender, FileOrigin::Chosen);
  document.OpenKeyFile(t.keyFile, FileOrigin::Chosen);
  EXPECT_EQ(document.KeyX(), fixture::MakeKey(2).x);
  // "C" signed with key 1, but the file holds key 2 for "C".
  EXPECT_EQ(document.Verify().message, kFalsch);

  Scratch dir;
  const std::string tampered = dir.Write("tampered.DSfG", Tampered(Parts('B')));
  document.OpenTelegram(tampered, FileOrigin::Chosen);
  EXPECT_EQ(document.Enabled(), kTelegramOpen);  // another sender: the key went
  document.OpenKeyFile(t.keyFile, FileOrigin::Chosen);
  EXPECT_EQ(document.Verify().message, kFalsch);
  document.OpenTelegram(t.first, FileOrigin::Chosen);
  EXPECT_EQ(document.Enabled(), kCheckable);
  EXPECT_EQ(document.Verify().message, kIntact);
}

// One key file of two stations that share address B, Nord with a key change:
// the key command takes the first line left after address, identification
// and version, not the first line for B.
TEST(Document, KeyFileOfStationsSharingAnAddress) {
  namespace st = stations;
  Scratch dir;
  const std::string keys = dir.Write("netz.csv", st::NordCsv() + st::SuedCsv());
  struct Case {
    const char* name;
    char sender;
    std::optional<std::string> id;
    int version;
    unsigned signedWith;  // the key the telegram was signed with
    unsigned expected;    // the key the fields get
    bool intact;
  } const cases[] = {
      {"Nord v2", 'B', st::kNordId, 2, st::kNordV2, st::kNordV2, true},
      {"Nord v1", 'B', st::kNordId, 1, st::kNordV1, st::kNordV1, true},
      {"Nord, version not in the file", 'B', st::kNordId, 3, st::kNordOld, st::kNordOld, true},
      {"Sued at the same address", 'B', st::kSuedId, 0, st::kSued, st::kSued, true},
      {"Sued's device at C, line without identification", 'C', st::kSuedId, 0, st::kSuedC, st::kSuedC, true},
      {"no identification field", 'C', std::nullopt, 0, st::kSuedC, st::kSuedC, true},
      {"unknown identification at B: lines without version", 'B', std::string("Fremd"), 0, st::kSued,
       st::kNordOld, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string telegram =
        dir.Write("t.DSfG", fixture::BuildTelegram(st::Telegram(c.sender, c.id, c.version, c.signedWith)));
    Document document;
    document.OpenTelegram(telegram, FileOrigin::Chosen);
    document.OpenKeyFile(keys, FileOrigin::Chosen);
    EXPECT_EQ(document.KeyX(), st::MakeKey(c.expected).x);
    EXPECT_EQ(document.KeyY(), st::MakeKey(c.expected).y);
    EXPECT_EQ(document.Enabled(), kCheckable);
    EXPECT_EQ(document.Verify().message, c.intact ? kIntact : kFalsch);
  }

  // An address no line has keeps the key reader's message.
  const std::string west = dir.Write("west.DSfG", fixture::BuildTelegram(st::Telegram('D', st::kWestId, 1, st::kWest)));
  Document document;
  document.OpenTelegram(west, FileOrigin::Chosen);
  EXPECT_EQ(ErrorOf([&] { document.OpenKeyFile(keys, FileOrigin::Chosen); }), kNoKey);
  EXPECT_EQ(document.Enabled(), kTelegramOpen);
}

// The status line's remark: a key line chosen for a header it does not name
// is told once the telegram verifies; typed keys and lines without
// identification take the header's station, and a key typed over the file's
// line no longer names the line's station.
TEST(Document, TheKeysStationAndTheRemarkOnTheHeader) {
  namespace st = stations;
  Scratch dir;
  const std::string keys = dir.Write("netz.csv", st::NordCsv() + st::SuedCsv());
  Document document;
  // Süd's answer with an identification no line has: all of B, version 1 first; Süd's key verifies.
  document.OpenTelegram(
      dir.Write("s.DSfG", fixture::BuildTelegram(st::Telegram('B', std::string("Umbenannt"), 0, st::kSued))),
      FileOrigin::Chosen);
  document.OpenKeyFile(keys, FileOrigin::Chosen);
  EXPECT_EQ(document.KeyX(), st::MakeKey(st::kNordOld).x);  // the line without version comes first
  document.SetKeys(st::MakeKey(st::kSued).x, st::MakeKey(st::kSued).y);
  Finding finding = document.Verify();
  ASSERT_EQ(finding.verdict, Verdict::Intact);
  EXPECT_EQ(document.Remark(finding), "");  // typed over: the header's station
  ASSERT_TRUE(document.Station());
  EXPECT_TRUE(document.Station()->typedKey);
  EXPECT_EQ(document.Station()->identification, "Umbenannt");

  // Nord's answer relabelled as "MRG-STATION-NORD": the file's line for Nord v2 is chosen only in the wider set.
  document.OpenTelegram(dir.Write("n.DSfG", fixture::BuildTelegram(st::Telegram('B', std::string("MRG-STATION-NORD"),
                                                                                2, st::kNordV2))),
                        FileOrigin::Chosen);
  document.OpenKeyFile(keys, FileOrigin::Chosen);
  finding = document.Verify();
  ASSERT_EQ(finding.verdict, Verdict::Intact);
  EXPECT_EQ(document.Remark(finding), "Kennung im Kopf „MRG-STATION-NORD“, Schlüssel von „MRG-Station-Nord“");
  EXPECT_EQ(WithRemark(finding.message, document.Remark(finding)),
            kIntact + " – Kennung im Kopf „MRG-STATION-NORD“, Schlüssel von „MRG-Station-Nord“");
  // A verdict that is not intact has no such remark.
  EXPECT_EQ(document.Remark({Verdict::Falsch, kFalsch, Reason::WrongKeyOrChanged}), "");

  // Süd's device at C: its line has no identification, so the header names the station.
  document.OpenTelegram(dir.Write("c.DSfG", fixture::BuildTelegram(st::Telegram('C', st::kSuedId, 0, st::kSuedC))),
                        FileOrigin::Chosen);
  document.OpenKeyFile(keys, FileOrigin::Chosen);
  finding = document.Verify();
  ASSERT_EQ(finding.verdict, Verdict::Intact);
  EXPECT_EQ(document.Remark(finding), "");
  ASSERT_TRUE(document.Station());
  EXPECT_TRUE(document.Station()->fromHeader);
  EXPECT_FALSE(document.Station()->typedKey);
  EXPECT_EQ(StationSourceText(document.Station()), "Station nach dem Kopf (Schlüssel ohne Kennung)");
}

// The rows point into the telegram's bytes and read as the table shows them.
TEST(Document, RowsOfTheTelegramAsRead) {
  const Telegrams t;
  Document document;
  document.OpenTelegram(t.same, FileOrigin::Chosen);
  const UserDataView rows = document.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.Cell(0, 1), "1234");
  EXPECT_EQ(rows.Cell(0, 2), "02.04.2008, 15:09:52");
  EXPECT_EQ(rows.Cell(2, 0), "caaae");
  EXPECT_EQ(rows.Cell(2, 5), "AB12");
  EXPECT_EQ(rows.Stamp(0), std::optional<std::int64_t>(1207148992));
  EXPECT_EQ(document.Info().Absender, 'B');
}

}  // namespace
}  // namespace ravelin::checktest

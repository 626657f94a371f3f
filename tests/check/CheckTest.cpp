// SPDX-License-Identifier: Apache-2.0
// The whole path from a file name to a verdict on fixture telegrams: intact,
// FALSCH and every kind of failure, with a key file or with typed key texts.
#include <openssl/sha.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "check/Check.h"
#include "check/Keys.h"
#include "check/Messages.h"
#include "check/TelegramFile.h"
#include "core/MessageError.h"
#include "tests/check/CheckSupport.h"
#include "tests/support/Unprivileged.h"

namespace ravelin {
namespace {

using namespace checktest;

class CheckTelegramFileTest : public ::testing::Test {
 protected:
  // Every check in a test reuses the fixture's single CryptoWorkspaces by reference; the origin
  // defaults to Chosen, the same origin the tests pass explicitly elsewhere.
  CheckOutcome Check(const std::string& path, const KeySource& keys, FileOrigin origin = FileOrigin::Chosen) {
    return CheckTelegramFile(path, origin, keys, *workspaces_);
  }
  // Typed key texts are not tied to a sender (see the ChooseKey test), so KeysOf(n) can check a
  // telegram from any station that was signed with fixture key n.
  KeySource KeysOf(unsigned number) {
    const fixture::TestKey key = fixture::MakeKey(number);
    return KeySource::FromTexts(key.x, key.y);
  }
  // Every call writes its lines under the same name keys.csv in this test's scratch folder, then
  // builds the source from that file.
  KeySource KeyFile(const std::string& lines) {
    return KeySource::FromFile(scratch_.Write("keys.csv", lines), FileOrigin::Chosen);
  }

  // Each test gets its own scratch folder, so file names such as good.DSfG can repeat across
  // tests.
  Scratch scratch_;
  std::unique_ptr<CryptoWorkspaces> workspaces_ = std::make_unique<CryptoWorkspaces>();
};

// The key file lists A with key 2 before B with key 1, so the check must take the line for the
// sender B and not simply the first line.
TEST_F(CheckTelegramFileTest, IntactWithTypedKeyAndWithKeyFile) {
  const std::string path = scratch_.Write("a.DSfG", fixture::BuildTelegram(Parts('B', 1)));
  const std::string keyLines =
      fixture::KeyFileLine('A', "", fixture::MakeKey(2)) + fixture::KeyFileLine('B', "", fixture::MakeKey(1));
  // Both sources must give the same intact outcome, header info and counts.
  for (const KeySource& keys : {KeysOf(1), KeyFile(keyLines)}) {
    const CheckOutcome outcome = Check(path, keys);
    EXPECT_EQ(outcome.finding.verdict, Verdict::Intact);
    EXPECT_EQ(outcome.finding.message, kIntact);
    EXPECT_TRUE(outcome.intact());
    ASSERT_TRUE(outcome.info.has_value());
    EXPECT_EQ(outcome.info->Absender, 'B');
    // Parts() builds exactly two records, so two are expected.
    EXPECT_EQ(outcome.records, 2u);
    EXPECT_GT(outcome.userDataBytes, 0);
  }
}

// A device answers a query for an empty range with a lone FS: its signature
// is sound, and the telegram is checked with no records.
TEST_F(CheckTelegramFileTest, EmptyArchiveAnswerIsIntactWithNoRecords) {
  fixture::TelegramParts parts = Parts('B', 1);
  parts.records.clear();
  // A lone FS byte (0x1C) stands in for the cleared records, so the user data is exactly one byte
  // long.
  parts.userData = std::string("\x1C");
  const CheckOutcome outcome = Check(scratch_.Write("leer.DSfG", fixture::BuildTelegram(parts)), KeysOf(1));
  EXPECT_EQ(outcome.finding.message, kIntact);
  EXPECT_EQ(outcome.records, 0u);
  EXPECT_EQ(outcome.userDataBytes, 1);
}

// Both ways to reach FALSCH are checked: user data changed with the right key, and an unchanged
// telegram checked with key 2. The header info is still present because the file was read before
// the signature failed.
TEST_F(CheckTelegramFileTest, FalschExactlyWhenTheLibraryFindsTheSignatureFalse) {
  const std::string tampered = scratch_.Write("tampered.DSfG", Tampered(Parts('B', 1)));
  const std::string good = scratch_.Write("good.DSfG", fixture::BuildTelegram(Parts('B', 1)));
  struct Case {
    const char* name;
    std::string path;
    KeySource keys;
  } cases[] = {{"tampered user data", tampered, KeysOf(1)}, {"another sender's key", good, KeysOf(2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckOutcome outcome = Check(c.path, c.keys);
    EXPECT_EQ(outcome.finding.verdict, Verdict::Falsch);
    EXPECT_EQ(outcome.finding.message, kFalsch);
    EXPECT_TRUE(outcome.info.has_value());
  }
}

TEST_F(CheckTelegramFileTest, EveryOtherFailureIsNotCheckableWithItsMessage) {
  const std::string good = scratch_.Write("good.DSfG", fixture::BuildTelegram(Parts('B', 1)));
  const std::string fromC = scratch_.Write("c.DSfG", fixture::BuildTelegram(Parts('C', 1)));
  const std::string noTelegram = scratch_.Write("text.DSfG", "keine Daten\n");
  const fixture::TestKey key = fixture::MakeKey(1);
  // A point off the curve: the key is refused before any signature is computed.
  const std::string offCurveY = key.y.substr(0, 47) + (key.y[47] == '0' ? "1" : "0");
  struct Case {
    const char* name;
    std::string path;
    KeySource keys;
    std::string message;
    // This is true only when the reader got as far as the header info. A missing file, a directory
    // or a text without a telegram fail before that point.
    bool read;
  } cases[] = {
      {"missing file", scratch_.Path("fehlt.DSfG"), KeysOf(1), kOpenFailed, false},
      {"directory", scratch_.Path(""), KeysOf(1), kOpenFailed, false},
      {"no telegram", noTelegram, KeysOf(1), kNoStart, false},
      {"no key for the sender", fromC, KeyFile(fixture::KeyFileLine('B', "", key)), kNoKey, true},
      {"key text not hexadecimal", good, KeySource::FromTexts("Z" + key.x.substr(1), key.y), kBadKeyX, true},
      {"key not on the curve", good, KeySource::FromTexts(key.x, offCurveY), kKeyInvalid, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckOutcome outcome = Check(c.path, c.keys);
    EXPECT_EQ(outcome.finding.verdict, Verdict::NotCheckable);
    EXPECT_EQ(outcome.finding.message, c.message);
    EXPECT_EQ(outcome.info.has_value(), c.read);
  }
}

TEST_F(CheckTelegramFileTest, TheChecksumIsOfTheBytesReadAndMissingWhenNothingWasRead) {
  const std::string telegram = fixture::BuildTelegram(Parts('B', 1));
  const std::string text = "keine Daten\n";
  struct Case {
    const char* name;
    std::string path;
    std::optional<uint32_t> crc;
  } cases[] = {
      {"intact telegram", scratch_.Write("a.DSfG", telegram), fixture::Crc32(telegram)},
      {"tampered telegram", scratch_.Write("t.DSfG", Tampered(Parts('B', 1))), fixture::Crc32(Tampered(Parts('B', 1)))},
      {"no telegram", scratch_.Write("text.DSfG", text), 0x6C02516Cu},  // zlib.crc32(b"keine Daten\n")
      {"empty file", scratch_.Write("leer.DSfG", ""), 0u},
      {"missing file", scratch_.Path("fehlt.DSfG"), std::nullopt},
      {"directory", scratch_.Path(""), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Check(c.path, KeysOf(1)).fileCrc, c.crc);
  }
}

// The plain words beside each message; the expected texts are the record's
// own wording, the files made to fail in each way.
TEST_F(CheckTelegramFileTest, EachFailureIsNamedInPlainWords) {
  const std::string telegram = fixture::BuildTelegram(Parts('B', 1));
  std::string blockCheck = telegram;
  // The last byte is replaced by '/', or by ' ' when it already was '/'. This guarantees a
  // different value, so the block check is wrong even though the byte is still a legal BCC
  // character.
  blockCheck[blockCheck.size() - 1] = blockCheck.back() == '/' ? ' ' : '/';  // a BCC character in range, but wrong
  const fixture::TestKey key = fixture::MakeKey(1);
  const std::string fifo = scratch_.Path("pipe.DSfG");
  // The FIFO is only created here; its case below expects a refusal by file type, so the check
  // never blocks on opening it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = scratch_.Write("gross.DSfG", "");
  // 3 << 30 is 3,221,225,472 bytes (3 GiB).
  ASSERT_EQ(truncate(huge.c_str(), off_t(3) << 30), 0);  // sparse: past the size limit without taking the disk
  struct Case {
    const char* name;
    std::string path;
    KeySource keys;
    const char* reason;
  } cases[] = {
      {"intact", scratch_.Write("a.DSfG", telegram), KeysOf(1), ""},
      {"tampered", scratch_.Write("t.DSfG", Tampered(Parts('B', 1))), KeysOf(1), "falscher Schlüssel oder verändert"},
      {"another key", scratch_.Write("b.DSfG", telegram), KeysOf(2), "falscher Schlüssel oder verändert"},
      {"no key for the sender", scratch_.Write("c.DSfG", fixture::BuildTelegram(Parts('C', 1))),
       KeyFile(fixture::KeyFileLine('B', "", key)), "kein Schlüssel"},
      {"key text not hexadecimal", scratch_.Write("d.DSfG", telegram),
       KeySource::FromTexts("Z" + key.x.substr(1), key.y), "Schlüssel fehlerhaft"},
      {"text file", scratch_.Write("text.DSfG", "keine Daten\n"), KeysOf(1), "keine DSfG-Datei"},
      {"empty file", scratch_.Write("leer.DSfG", ""), KeysOf(1), "Datei leer"},
      {"line feed behind the BCC", scratch_.Write("lf.DSfG", telegram + "\r\n"), KeysOf(1),
       "Telegrammende unlesbar (unvollständig oder Zeichen hinter dem BCC)"},
      {"cut short", scratch_.Write("kurz.DSfG", telegram.substr(0, telegram.size() / 2)), KeysOf(1),
       "Telegrammende unlesbar (unvollständig oder Zeichen hinter dem BCC)"},
      {"block check", scratch_.Write("bcc.DSfG", blockCheck), KeysOf(1),
       "Blockprüfzeichen falsch (Telegramm beschädigt)"},
      {"missing file", scratch_.Path("fehlt.DSfG"), KeysOf(1), "nicht gefunden"},
      {"folder", scratch_.Path(""), KeysOf(1), "Ordner"},
      {"FIFO chosen in a dialog", fifo, KeysOf(1), "keine reguläre Datei"},
      {"past the size limit", huge, KeysOf(1), "zu groß"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(ReasonText(Check(c.path, c.keys).finding.reason)), c.reason);
  }
  // Checked as an ordinary user, also when the test runs as root (who reads any file).
  const std::string locked = scratch_.Write("gesperrt.DSfG", telegram);
  // Mode 0 takes away every permission, so only privilege could read the file; the check therefore
  // runs unprivileged below.
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  // The unprivileged user must be able to reach the scratch folder, or the failure would be about
  // the folder and not the file.
  testsupport::LetOthersIn(scratch_.Path(""));
  const KeySource keys = KeysOf(1);
  EXPECT_EQ(testsupport::RunUnprivileged([&] { return std::string(ReasonText(Check(locked, keys).finding.reason)); }),
            "keine Berechtigung");
  // Owner read and write are restored after the check.
  chmod(locked.c_str(), 0600);
}

// The fingerprint is of the bytes read; the expected digest is OpenSSL's.
TEST_F(CheckTelegramFileTest, TheSha256IsOfTheBytesReadAndMissingWhenNothingWasRead) {
  const std::string telegram = fixture::BuildTelegram(Parts('B', 1));
  Sha256Digest expected{};
  // OpenSSL hashes the same bytes that were written, giving an independent expected digest.
  SHA256(reinterpret_cast<const unsigned char*>(telegram.data()), telegram.size(), expected.data());
  EXPECT_EQ(Check(scratch_.Write("a.DSfG", telegram), KeysOf(1)).fileSha256, expected);
  // An empty file that was read still has a digest, the hash of no bytes.
  EXPECT_EQ(Sha256Hex(*Check(scratch_.Write("leer.DSfG", ""), KeysOf(1)).fileSha256),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");  // SHA-256 of no bytes (FIPS 180-4)
  // Nothing was read from a missing file, so there is no digest.
  EXPECT_FALSE(Check(scratch_.Path("fehlt.DSfG"), KeysOf(1)).fileSha256.has_value());
}

TEST_F(CheckTelegramFileTest, FifoIsRefusedWhenChosenWithoutBeingOpened) {
  const std::string fifo = scratch_.Path("pipe.DSfG");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO without a writer would block this test for ever.
  const CheckOutcome outcome = Check(fifo, KeysOf(1), FileOrigin::Chosen);
  EXPECT_EQ(outcome.finding.verdict, Verdict::NotCheckable);
  EXPECT_EQ(outcome.finding.message, kOpenFailed);
}

// On failure the key text is cleared, but the table keeps its one prior entry.
TEST(ReadKeyFile, UnreadableAndInvalidKeyFiles) {
  Scratch scratch;
  std::string text = "old";
  std::vector<SchluesselEintrag> table(1);
  EXPECT_THROW(ReadKeyFile(scratch.Path("fehlt.csv"), FileOrigin::Chosen, text, table), KeyFileUnreadable);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(table.size(), 1u);
  try {
    // The same failure is caught here through MessageError, to compare its text.
    ReadKeyFile(scratch.Path("fehlt.csv"), FileOrigin::Chosen, text, table);
  } catch (const MessageError& e) {
    EXPECT_EQ(e.text(), kKeyFileOpenFailed);
  }
  try {
    // The file opens but none of its lines is a valid key. KeyFileUnreadable is caught before
    // MessageError, so that a wrong error type is told apart from the base handler.
    ReadKeyFile(scratch.Write("leer.csv", "kein;Schlüssel\r\n"), FileOrigin::Chosen, text, table);
    ADD_FAILURE() << "a key file without a valid line was accepted";
  } catch (const KeyFileUnreadable&) {
    ADD_FAILURE() << "a readable key file was called unreadable";
  } catch (const MessageError& e) {
    EXPECT_EQ(e.text(), kNoValidKeys);
  }
}

// The source records each key file's path and the CRC-32 of exactly the bytes written, here one
// line for B.
TEST(KeySource, AKeyFileKeepsItsPathAndTheChecksumOfItsBytes) {
  Scratch scratch;
  const std::string lines = fixture::KeyFileLine('B', "Nord", fixture::MakeKey(1));
  const std::string path = scratch.Write("k.csv", lines);
  const KeySource keys = KeySource::FromFile(path, FileOrigin::Chosen);
  ASSERT_NE(keys.keys, nullptr);
  ASSERT_EQ(keys.keys->files().size(), 1u);
  EXPECT_EQ(keys.keys->files()[0].path, path);
  EXPECT_EQ(keys.keys->files()[0].crc, fixture::Crc32(lines));
  EXPECT_EQ(keys.keys->keys().size(), 1u);
}

// Typed texts of key 2 check telegrams from both B and C. The key file maps only B to key 2, so C
// has no key and no line is tried.
TEST(ChooseKey, TypedTextsServeEverySenderAndTheTableItsOwn) {
  Scratch scratch;
  const fixture::TestKey one = fixture::MakeKey(1), two = fixture::MakeKey(2);
  fixture::TelegramParts fromB = Parts('B', 2), fromC = Parts('C', 2);
  const std::string b = scratch.Write("b.DSfG", fixture::BuildTelegram(fromB));
  const std::string c = scratch.Write("c.DSfG", fixture::BuildTelegram(fromC));
  auto workspacesOwned = std::make_unique<CryptoWorkspaces>();
  CryptoWorkspaces& workspaces = *workspacesOwned;

  const KeySource typed = KeySource::FromTexts(two.x, two.y);
  EXPECT_TRUE(CheckTelegramFile(b, FileOrigin::Chosen, typed, workspaces).intact());
  EXPECT_TRUE(CheckTelegramFile(c, FileOrigin::Chosen, typed, workspaces).intact());

  const std::string keyFile =
      scratch.Write("k.csv", fixture::KeyFileLine('A', "", one) + fixture::KeyFileLine('B', "", two));
  const KeySource file = KeySource::FromFile(keyFile, FileOrigin::Chosen);
  const CheckOutcome fromFile = CheckTelegramFile(b, FileOrigin::Chosen, file, workspaces);
  EXPECT_TRUE(fromFile.intact());
  ASSERT_EQ(fromFile.keysTried.size(), 1u);
  // Line numbers count from 1, and B's line is the second in the file.
  EXPECT_EQ(fromFile.keysTried[0].line, 2);
  const CheckOutcome none = CheckTelegramFile(c, FileOrigin::Chosen, file, workspaces);
  EXPECT_EQ(none.finding.verdict, Verdict::NotCheckable);
  EXPECT_EQ(none.finding.message, kNoKey);
  EXPECT_TRUE(none.noKey);
  // Without a matching line nothing is tried, and noKey marks why.
  EXPECT_TRUE(none.keysTried.empty());
}

TEST(ReadTelegramFile, GivesTheBytesAndWhatTheReaderFound) {
  Scratch scratch;
  const std::string bytes = fixture::BuildTelegram(Parts('B', 1));
  // ReadTelegramFile returns the raw bytes together with the reader's header, record table and
  // user-data position.
  const TelegramFile file = ReadTelegramFile(scratch.Write("t.DSfG", bytes), FileOrigin::Chosen);
  EXPECT_EQ(file.text, bytes);
  EXPECT_EQ(file.info.Absender, 'B');
  EXPECT_EQ(file.table.size(), 2u);
  // NutzdatenStart and NutzdatenLaenge cut out exactly the user data that the fixture builds for
  // the same parts.
  EXPECT_EQ(file.text.substr(file.where.NutzdatenStart, static_cast<std::size_t>(file.where.NutzdatenLaenge)),
            fixture::BuildUserData(Parts('B', 1)));
}

}  // namespace
}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// Hostile telegram files: empty, STX only, NUL bytes in every part, extreme
// header masks, and telegrams of 20 MB and of 70,000 user-data bytes. Each
// gets its message or its correct verdict.
#include <chrono>

#include "tests/hostile/Hostile.h"

namespace ravelin::hostile {
namespace {

using namespace std::string_literals;
using fixture::BuildTelegram;
using fixture::MakeKey;
using fixture::TelegramParts;

const std::string kStamp = "02.04.2008, 15:09:52";  // 47F3A1C0, a worked value of the format

TEST(HostileTelegramTest, EmptyFileHasNoStart) {
  ScratchDir dir;
  const OpenedTelegram t = OpenBytes(dir, "");
  ASSERT_TRUE(t.error.has_value());
  EXPECT_EQ(*t.error, kKeinStart);
}

// A file of STX bytes only has no BCC characters: the last two bytes (or the
// missing second one) are not in 0x20..0x2F.
TEST(HostileTelegramTest, OnlyStxHasNoReadableBcc) {
  for (const std::size_t count : {1u, 2u, 3u, 4u, 1000u}) {
    SCOPED_TRACE(count);
    ScratchDir dir;
    const OpenedTelegram t = OpenBytes(dir, std::string(count, '\x02'));
    ASSERT_TRUE(t.error.has_value());
    EXPECT_EQ(*t.error, kBccUnlesbar);
  }
}

// A NUL ends every search for a separator; where the header needs one behind
// the NUL, the read fails. The block check still covers the NUL, so each
// file passes the BCC test and fails at its header.
TEST(HostileTelegramTest, NulInTheHeader) {
  struct Case {
    const char* name;
    void (*change)(TelegramParts&);
    std::string prefix;
    std::string message;
  };
  const Case cases[] = {
      {"before the STX", [](TelegramParts&) {}, std::string(1, '\0'), kKeinStart},
      {"in the mask", [](TelegramParts& p) { p.maskText = std::string("16504\0", 6); }, "", kUnbekannt},
      {"as the sender byte", [](TelegramParts& p) { p.sender = '\0'; }, "", kUnbekannt},
      {"in the identification", [](TelegramParts& p) { p.identification = std::string("MRG\0Nord", 8); }, "",
       kUnbekannt},
      {"in a skipped field", [](TelegramParts& p) { p.otherFields[0x0100] = std::string("x\0y", 3); }, "",
       kUnbekannt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TelegramParts parts;
    parts.records = {{"caaad", "1", "47F3A1C0", "1", "0"}};
    c.change(parts);
    ScratchDir dir;
    const OpenedTelegram t = OpenBytes(dir, c.prefix + BuildTelegram(parts));
    ASSERT_TRUE(t.error.has_value());
    EXPECT_EQ(*t.error, c.message);
  }
}

// The receiver byte is taken as it stands and no search starts in front of
// the mask, so a NUL receiver reads and verifies.
TEST(HostileTelegramTest, NulAsReceiverReadsAndVerifies) {
  TelegramParts parts;
  parts.receiver = '\0';
  parts.records = {{"caaad", "1", "47F3A1C0", "1", "0"}};
  ScratchDir dir;
  const OpenedTelegram t = OpenBytes(dir, BuildTelegram(parts));
  ASSERT_FALSE(t.error.has_value()) << *t.error;
  EXPECT_EQ(t.info.Empfaenger, '\0');
  EXPECT_EQ(t.info.Absender, 'B');
  EXPECT_EQ(Verdict(t, parts.key), kIntakt);
}

TEST(HostileTelegramTest, NulInTheSignatureBlock) {
  const std::string r48 = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
  const std::string withNul = std::string("0123456789ABCDEF\0", 17) + r48.substr(17);
  struct Case {
    const char* name;
    std::optional<std::string> block, r, s;
    std::string message;
  };
  const Case cases[] = {
      {"in the version", std::string("1\0;080402143005;", 17) + r48 + ";" + r48, {}, {}, kUnbekannt},
      {"in place of the ; behind the date", std::string("1;080402143005\0", 15) + r48 + ";" + r48, {}, {},
       kFormatfehler},
      {"in R", {}, withNul, r48, kTeil1Laenge},
      {"in S", {}, r48, withNul, kTeil2Laenge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TelegramParts parts;
    parts.signatureBlock = c.block;
    parts.r = c.r;
    parts.s = c.s;
    parts.records = {{"caaad", "1", "47F3A1C0", "1", "0"}};
    ScratchDir dir;
    const OpenedTelegram t = OpenBytes(dir, BuildTelegram(parts));
    ASSERT_TRUE(t.error.has_value());
    EXPECT_EQ(*t.error, c.message);
  }
}

// A NUL in the date is read like any other non-digit: the piece counts as far
// as it has digits, and the telegram reads.
TEST(HostileTelegramTest, NulInTheDateReadsAsFarAsItsDigits) {
  const std::string r48 = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
  TelegramParts parts;
  parts.signatureBlock = std::string("1;0804\0" "2143005;", 15) + r48 + ";" + r48;
  parts.records = {{"caaad", "1", "47F3A1C0", "1", "0"}};
  ScratchDir dir;
  const OpenedTelegram t = OpenBytes(dir, BuildTelegram(parts));
  ASSERT_FALSE(t.error.has_value()) << *t.error;
  EXPECT_EQ(t.info.Sign_Jahr, 2008);
  EXPECT_EQ(t.info.Sign_Monat, 4);
  EXPECT_EQ(t.info.Sign_Tag, 0);  // "\0" "2": no digits
  EXPECT_EQ(t.info.Sign_Stunde, 14);
  EXPECT_EQ(t.info.Sign_Sekunde, 5);
}

// The table stops at the NUL; the check hashes every user-data byte, the NUL
// and all behind it included.
TEST(HostileTelegramTest, NulInTheUserData) {
  struct Case {
    const char* name;
    std::string userData;
    std::size_t rows;
  };
  const Case cases[] = {
      {"in the second record",
       "a\x1F" "b\x1F" "47F3A1C0\x1F" "d\x1F" "e\x1D" "f\x1F" "g\0h\x1F" "47F3A1C0\x1F" "i\x1F" "j\x1C"s, 1},
      {"in the first record", "a\x1F" "b\0\x1F" "47F3A1C0\x1F" "d\x1F" "e\x1C"s, 0},
      {"first byte", "\0a\x1F" "b\x1F" "47F3A1C0\x1F" "d\x1F" "e\x1C"s, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TelegramParts parts;
    parts.userData = c.userData;
    ScratchDir dir;
    const OpenedTelegram t = OpenBytes(dir, BuildTelegram(parts));
    ASSERT_FALSE(t.error.has_value()) << *t.error;
    EXPECT_EQ(t.rows.size(), c.rows);
    ASSERT_EQ(t.where.NutzdatenLaenge, static_cast<int32_t>(c.userData.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.UserData()), c.userData.size()), c.userData);
    EXPECT_EQ(Verdict(t, parts.key), kIntakt);

    // The last user-data byte lies behind the NUL; changed, the check fails.
    std::string changed = c.userData;
    changed.back() ^= 1;
    EXPECT_EQ(Verdict(reinterpret_cast<const uint8_t*>(changed.data()), static_cast<int32_t>(changed.size()), t.info,
                      parts.key),
              kFalsch);
  }
}

// A mask of -1 sets every bit from 0x0001 to 0x4000; 2147483647 sets the same
// bits and more above 0x4000, which take no field.
TEST(HostileTelegramTest, ExtremeHeaderMasks) {
  for (const int mask : {-1, 2147483647}) {
    SCOPED_TRACE(mask);
    TelegramParts parts;
    parts.mask = mask;
    parts.identification = "MRG-Station-Nord";
    parts.otherFields = {{0x0001, "eins"}, {0x0080, "x"}, {0x2000, "letztes"}};
    parts.records = {{"caaad", "4711815.27", "47F3A1C0", "1021", "0", "8F3A"},
                     {"caaad", "4711871.90", "47F3A1C0", "1022", "0"}};
    ScratchDir dir;
    const OpenedTelegram t = OpenBytes(dir, BuildTelegram(parts));
    ASSERT_FALSE(t.error.has_value()) << *t.error;
    EXPECT_EQ(t.info.HeaderMaske, mask);
    EXPECT_EQ(t.info.Absender, 'B');
    EXPECT_EQ(t.info.AbsenderKennung, std::optional<std::string>("MRG-Station-Nord"));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.Cell(0, 1), "4711815.27");
    EXPECT_EQ(t.Cell(1, 5), "---");
    EXPECT_EQ(Verdict(t, parts.key), kIntakt);
  }
}

// A header mask of -1 on a telegram that carries only the sender field and the
// signature block: the walk runs out of fields and separators before it reaches
// the block, and the read fails with a message instead of reading on.
TEST(HostileTelegramTest, MaskMinusOneOnAShortHeaderFails) {
  TelegramParts parts;
  parts.kind.reset();
  parts.answerExpected.reset();
  parts.queryKind.reset();
  parts.maskText = "-1";
  ScratchDir dir;
  const OpenedTelegram t = OpenBytes(dir, BuildTelegram(parts));
  ASSERT_TRUE(t.error.has_value());
  EXPECT_EQ(*t.error, kUnbekannt);
}

// A telegram of 20 MB of valid records: open, table and check come to the
// right verdict, and one changed byte near the end is found.
TEST(HostileTelegramTest, TwentyMegabyteTelegram) {
  constexpr std::size_t kRecordSize = 100;
  constexpr std::size_t kCount = 20u * 1024u * 1024u / kRecordSize + 1;
  static_assert(kCount == 209716, "the last order number below is written for this count");
  TelegramParts parts;
  parts.userData = Records(kCount, kRecordSize);
  const std::string file = BuildTelegram(parts);
  ASSERT_GT(file.size(), 20u * 1024u * 1024u);

  ScratchDir dir;
  const OpenedTelegram t = OpenTelegram(dir.Write("gross.DSfG", file));
  ASSERT_FALSE(t.error.has_value()) << *t.error;
  ASSERT_EQ(t.where.NutzdatenLaenge, static_cast<int32_t>(kCount * kRecordSize));
  ASSERT_EQ(t.rows.size(), kCount);
  EXPECT_EQ(t.Cell(0, 0), "caaad");
  EXPECT_EQ(t.Cell(0, 2), kStamp);
  EXPECT_EQ(t.Cell(0, 3), "0000000");
  EXPECT_EQ(t.Cell(t.rows.size() - 1, 3), "0209715");
  EXPECT_EQ(t.Cell(t.rows.size() - 1, 5), "8F3A");
  EXPECT_EQ(Verdict(t, parts.key), kIntakt);

  std::string changed = *parts.userData;
  changed[changed.size() - 10] ^= 1;
  EXPECT_EQ(Verdict(reinterpret_cast<const uint8_t*>(changed.data()), static_cast<int32_t>(changed.size()), t.info,
                    parts.key),
            kFalsch);
}

// 70,000 user-data bytes do not fit one 16-bit hash update; the digest must
// still cover every byte.
TEST(HostileTelegramTest, SeventyThousandUserDataBytesVerify) {
  TelegramParts parts;
  parts.userData = Records(700, 100);
  ASSERT_EQ(parts.userData->size(), 70000u);
  ScratchDir dir;
  const OpenedTelegram t = OpenBytes(dir, BuildTelegram(parts));
  ASSERT_FALSE(t.error.has_value()) << *t.error;
  ASSERT_EQ(t.where.NutzdatenLaenge, 70000);
  EXPECT_EQ(t.rows.size(), 700u);
  EXPECT_EQ(Verdict(t, parts.key), kIntakt);

  auto workspaces = std::make_unique<CryptoWorkspaces>();
  Signature signature(*workspaces, t.UserData(), t.where.NutzdatenLaenge, t.info.Sign_Teil1.c_str(),
                      t.info.Sign_Teil2.c_str(), parts.key.x.c_str(), parts.key.y.c_str());
  signature.Verify();
  const std::vector<uint8_t> expected = OpenSslDigestBlock(t.UserData(), 70000);
  EXPECT_EQ(std::vector<uint8_t>(signature.DigestBlock(), signature.DigestBlock() + 24), expected);

  // A byte behind the first 65,535 counts as much as any other.
  for (const std::size_t at : {65535u, 69000u}) {
    std::string changed = *parts.userData;
    changed[at] ^= 1;
    EXPECT_EQ(Verdict(reinterpret_cast<const uint8_t*>(changed.data()), 70000, t.info, parts.key), kFalsch) << at;
  }
}

TEST(HostileTelegramTest, TelegramThatIsADirectoryCannotBeOpened) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.Path("ordner.DSfG"));
  EXPECT_FALSE(ReadWholeFile(dir.Path("ordner.DSfG"), FileOrigin::Chosen).has_value());
  const OpenedTelegram t = OpenTelegram(dir.Path("ordner.DSfG"));
  ASSERT_TRUE(t.error.has_value());
  EXPECT_EQ(*t.error, kOeffnenTelegramm);
}

}  // namespace
}  // namespace ravelin::hostile

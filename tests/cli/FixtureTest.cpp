// SPDX-License-Identifier: Apache-2.0
// The fixture library checked against independent sources: published ECDSA
// P-192 vectors, OpenSSL's own verification, and telegrams written out by hand.
#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/obj_mac.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/fixture/TelegramFixture.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

using namespace ravelin::fixture;

namespace {

// Each byte goes through unsigned char before std::toupper, so bytes above 0x7F never reach it as
// negative values; the tests use this to compare hex against the upper-case hex the fixture
// library writes.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

// Records of a vector file: "name = value" lines, a record ends at "result".
std::vector<std::map<std::string, std::string>> ReadVectors(const std::string& name) {
  // The file is read from RAVELIN_VECTORS_DIR; if it cannot be opened, getline fails at once and
  // the result is empty, which the caller's count check then catches.
  std::ifstream in(std::string(RAVELIN_VECTORS_DIR) + "/" + name);
  std::vector<std::map<std::string, std::string>> records;
  std::map<std::string, std::string> current;
  std::string line;
  while (std::getline(in, line)) {
    auto eq = line.find(" = ");
    // Blank lines, '#' comments and any line without " = " are skipped, so section headers never
    // enter a record.
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    // A name that appears twice within one record keeps only its last value.
    current[line.substr(0, eq)] = line.substr(eq + 3);
    // rfind with position 0 tests whether the line starts with "result"; that line is stored
    // before the record is pushed, so every record keeps its result and the next record starts
    // empty.
    if (line.rfind("result", 0) == 0) {
      records.push_back(current);
      current.clear();
    }
  }
  return records;
}

// Pads on the left to 48 hex digits (24 bytes, the P-192 size) and upper-cases, so "ab" becomes 46
// zeros then "AB"; the input must have at most 48 digits.
std::string Hex48(const std::string& hex) { return Upper(std::string(48 - hex.size(), '0') + hex); }

// Verifies with OpenSSL: ECDSA over P-192 of 4 zero bytes + RIPEMD-160(data).
bool OpenSslVerifies(const std::string& data, const std::string& rHex, const std::string& sHex,
                     const TestKey& key) {
  // The 20-byte RIPEMD-160 digest is written from offset 4, so the first four bytes stay zero and
  // the whole block is exactly 24 bytes long.
  unsigned char block[24] = {};
  unsigned int len = 0;
  EVP_Digest(data.data(), data.size(), block + 4, &len, EVP_ripemd160(), nullptr);
  EC_KEY* ec = EC_KEY_new_by_curve_name(NID_X9_62_prime192v1);
  BIGNUM *x = nullptr, *y = nullptr, *r = nullptr, *s = nullptr;
  BN_hex2bn(&x, key.x.c_str());
  BN_hex2bn(&y, key.y.c_str());
  BN_hex2bn(&r, rHex.c_str());
  BN_hex2bn(&s, sHex.c_str());
  // Setting the coordinates fails for a point off the curve, and ok then stays false whatever the
  // signature is.
  bool ok = EC_KEY_set_public_key_affine_coordinates(ec, x, y) == 1;
  ECDSA_SIG* sig = ECDSA_SIG_new();
  // ECDSA_SIG_set0 takes ownership of r and s, so they are freed with sig and are not passed to
  // BN_free below.
  ECDSA_SIG_set0(sig, r, s);
  ok = ok && ECDSA_do_verify(block, sizeof block, sig, ec) == 1;
  ECDSA_SIG_free(sig);
  BN_free(x);
  BN_free(y);
  EC_KEY_free(ec);
  return ok;
}

// Fixed r and s of 48 digits each let the layout tests write the expected telegram text before
// building it.
const std::string kR(48, '1');
const std::string kS(48, '2');

}  // namespace

TEST(FixtureTest, SigningMatchesPublishedP192Vectors) {
  int checked = 0;
  for (const auto& v : ReadVectors("ecdsa_p192_siggen.txt")) {
    // Only records with a nonce k, a digest and hash SHA-1 are checked; every record must have a
    // hash entry, because at() throws when it is absent.
    if (v.count("k") == 0 || v.count("digest") == 0 || v.at("hash") != "SHA-1") continue;
    // Signing with the published nonce makes the signature deterministic, so r and s can be
    // compared with the vector digit for digit.
    SignatureHex sig = SignDigestWithNonce(v.at("digest"), v.at("d"), v.at("k"));
    EXPECT_EQ(sig.r, Hex48(v.at("r"))) << v.at("d");
    EXPECT_EQ(sig.s, Hex48(v.at("s"))) << v.at("d");
    TestKey key = KeyFromPrivate(v.at("d"));
    EXPECT_EQ(key.x, Hex48(v.at("qx")));
    EXPECT_EQ(key.y, Hex48(v.at("qy")));
    ++checked;
  }
  // Requiring at least 15 checked records keeps an empty or unreadable vector file from passing
  // with nothing compared.
  EXPECT_GE(checked, 15);
}

TEST(FixtureTest, NumberedKeysAreDistinctValidAndRepeatable) {
  TestKey a = MakeKey(1), b = MakeKey(2);
  EXPECT_NE(a.d, b.d);
  EXPECT_NE(a.x, b.x);
  for (const TestKey& k : {a, b}) {
    EXPECT_EQ(k.d.size(), 48u);
    EXPECT_EQ(k.x.size(), 48u);
    EXPECT_EQ(k.y.size(), 48u);
    EXPECT_EQ(k.x, Upper(k.x));
  }
  EXPECT_EQ(MakeKey(1).y, a.y);
  EXPECT_THROW(KeyFromPrivate(std::string(48, '0')), std::invalid_argument);
  // Text that is not hex is refused with std::invalid_argument rather than read as some number.
  EXPECT_THROW(KeyFromPrivate("XYZ"), std::invalid_argument);
}

TEST(FixtureTest, BuiltTelegramVerifiesWithOpenSslAndAChangedByteDoesNot) {
  TelegramParts parts;
  // The first record has six fields, including a check sum; the second has five.
  parts.records = {{"1", "100", "47F3A1C0", "5", "0", "1234"}, {"2", "101", "47F3A1C1", "6", "0"}};
  std::string userData = BuildUserData(parts);
  SignatureHex sig = SignUserData(userData, parts.key);
  EXPECT_TRUE(OpenSslVerifies(userData, sig.r, sig.s, parts.key));
  std::string changed = userData;
  // Flipping the lowest bit of one user-data byte must break verification, and so must verifying
  // with key 2 instead of the key that signed.
  changed[2] ^= 1;
  EXPECT_FALSE(OpenSslVerifies(changed, sig.r, sig.s, parts.key));
  EXPECT_FALSE(OpenSslVerifies(userData, sig.r, sig.s, MakeKey(2)));

  std::string telegram = BuildTelegram(parts);
  // In the telegram, the signature must appear as ";r;s", then US (0x1f), then the user data, then
  // ETX.
  EXPECT_NE(telegram.find(";" + sig.r + ";" + sig.s + "\x1f" + userData + "\x03"), std::string::npos);
  // Building twice from the same parts gives identical bytes, so nothing in the build varies from
  // call to call.
  EXPECT_EQ(BuildTelegram(parts), telegram);  // reproducible
}

TEST(FixtureTest, LayoutOfTheShortTelegram) {
  // Mask 16392: only the sender field and the signature block.
  TelegramParts parts;
  // Resetting these optional fields removes them from the header, which leaves mask 16392 = 0x4000
  // | 0x0008.
  parts.kind.reset();
  parts.answerExpected.reset();
  parts.queryKind.reset();
  parts.r = kR;
  parts.s = kS;
  parts.records = {{"a", "b"}, {"c"}};
  // Layout: STX, receiver, mask, sender, then the signature block with the default key version and
  // stamp, r and s; fields are separated by US, the first record ends with GS and the last with
  // FS, then ETX.
  std::string body = "\x02" "A\x1f" "16392\x1f" "B\x1f" "1;080402143005;" + kR + ";" + kS +
                     "\x1f" "a\x1f" "b\x1d" "c\x1c" "\x03";
  std::string telegram = BuildTelegram(parts);
  // The block check adds exactly two bytes after ETX.
  ASSERT_EQ(telegram.size(), body.size() + 2);
  EXPECT_EQ(telegram.substr(0, body.size()), body);
  unsigned char bcc = 0;
  // The check is the XOR of every byte after STX, up to and including ETX.
  for (std::size_t i = 1; i < body.size(); ++i) bcc ^= static_cast<unsigned char>(body[i]);
  // Each nibble is offset by 0x20 into a printable byte; for example, 0x5A gives 0x25 '%' and 0x2A
  // '*'.
  EXPECT_EQ(static_cast<unsigned char>(telegram[body.size()]), 0x20 + (bcc >> 4));
  EXPECT_EQ(static_cast<unsigned char>(telegram[body.size() + 1]), 0x20 + (bcc & 15));
}

TEST(FixtureTest, FullHeaderInBitOrderAndExplicitMask) {
  TelegramParts parts;
  parts.identification = " DSfG 1 ";
  parts.otherFields[0x0001] = "x1";
  parts.otherFields[0x2000] = "x2000";
  parts.r = kR;
  parts.s = kS;
  parts.keyVersion = 3;
  std::string t = BuildTelegram(parts);
  // The sum is 16384 + 8192 + 1024 + 64 + 32 + 16 + 8 + 1 = 25721, and the fields follow in rising
  // bit order: x1 (0x0001), sender (0x0008), the three default fields, identification (0x0400),
  // x2000, then the signature block starting with key version 3.
  EXPECT_EQ(EffectiveMask(parts), 0x4000 | 0x2000 | 0x0400 | 0x0040 | 0x0020 | 0x0010 | 0x0008 | 0x0001);
  EXPECT_EQ(t.substr(0, 43), std::string("\x02" "A\x1f" "25721\x1f" "x1\x1f" "B\x1f" "R\x1f" "N\x1f" "O\x1f"
                                         " DSfG 1 \x1f" "x2000\x1f" "3;080402"));

  // An explicit mask without 0x4000 writes no signature block; absent fields stay empty.
  TelegramParts bare;
  // 0x0008 | 0x0400 = 1032; the identification was never set, so its field is empty, and the user
  // data follows straight after.
  bare.mask = 0x0008 | 0x0400;
  bare.userData = "U";
  EXPECT_EQ(BuildTelegram(bare).substr(0, 13), std::string("\x02" "A\x1f" "1032\x1f" "B\x1f" "\x1f" "U\x03"));
}

TEST(FixtureTest, BccWorkedValue) {
  // Bytes whose XOR is 0x5A are closed by "%*".
  EXPECT_EQ(BccText("\x5A"), "%*");
  // With no bytes the XOR is 0, so both characters are 0x20.
  EXPECT_EQ(BccText(""), "  ");
  // WithBcc leaves out the leading STX: 0x50 ^ 0x0A = 0x5A, which appends "%*".
  EXPECT_EQ(WithBcc("\x02" "\x50\x0A"), std::string("\x02" "\x50\x0A" "%*"));
}

#ifdef RAVELIN_MAKE_TELEGRAM
std::string RunTool(const std::string& args) {
  std::string out;
  // popen runs the command through the shell, so arguments containing blanks or '|' are
  // single-quoted; if the tool cannot be started, the output is empty and the comparisons fail.
  FILE* p = popen((std::string(RAVELIN_MAKE_TELEGRAM) + " " + args).c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  // Reads until fread returns 0, so output larger than the buffer is kept whole.
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  // A non-zero status from pclose fails the test and reports the arguments.
  EXPECT_EQ(pclose(p), 0) << args;
  return out;
}

TEST(FixtureTest, MakeTelegramWritesWhatTheLibraryBuilds) {
  TelegramParts parts;
  parts.sender = 'C';
  parts.identification = "Station 7";
  parts.queryKind = "Z";
  parts.keyVersion = 2;
  parts.year = 9;
  parts.month = 12;
  parts.day = 31;
  parts.hour = 23;
  parts.minute = 59;
  parts.second = 58;
  parts.key = MakeKey(3);
  parts.records = {{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i", "j", "k"}};
  // The arguments mirror the parts field by field: --time packs year, month, day, hour, minute and
  // second as two digits each, and each record's fields are joined by '|'.
  const std::string args =
      "--sender C --ident 'Station 7' --query Z --key-version 2 --time 091231235958 --key-number 3 "
      "--record 'a|b|c|d|e' --record 'f|g|h|i|j|k'";
  std::string telegram = BuildTelegram(parts);
  EXPECT_EQ(RunTool(args), telegram);

  // --change-byte keeps the signature of the original data and fixes the block check.
  std::string changed = RunTool(args + " --change-byte 2");
  ASSERT_EQ(changed.size(), telegram.size());
  // User data starts before ETX and the two check bytes, so its offset is the size minus 3 minus
  // its length.
  std::size_t userData = telegram.size() - 3 - BuildUserData(parts).size();
  EXPECT_EQ(changed.substr(0, userData), telegram.substr(0, userData));
  // The user data begins "a", US, "b", so byte 2 is 'b' with its lowest bit flipped.
  EXPECT_EQ(changed[userData + 2], 'b' ^ 1);
  // The check bytes are computed over everything between STX and the last three bytes, which must
  // match a fresh BccText of the changed bytes.
  EXPECT_EQ(changed.substr(changed.size() - 2), BccText(changed.substr(1, changed.size() - 3)));

  // A key chosen by number and the same key given as a private key in hex must print the same
  // key-file line.
  EXPECT_EQ(RunTool("--key-line D --ident Nord --key-number 3"), KeyFileLine('D', "Nord", MakeKey(3)));
  EXPECT_EQ(RunTool("--private-key " + MakeKey(3).d + " --key-line D --ident Nord"), KeyFileLine('D', "Nord", MakeKey(3)));
}
#endif

TEST(FixtureTest, KeyFileLineFormat) {
  TestKey k = MakeKey(4);
  // The line holds the letter, the identification, x and y, each followed by ';', and ends with CR
  // LF.
  EXPECT_EQ(KeyFileLine('B', "Kennung", k), "B;Kennung;" + k.x + ";" + k.y + ";\r\n");
}

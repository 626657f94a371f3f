// SPDX-License-Identifier: Apache-2.0
// The signature object: conversions and their messages, the verdicts of real
// signatures made with OpenSSL, long user data and the result table.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "keys/Signature.h"
#include "core/MessageError.h"
#include "tools/fixture/OpenSsl.h"
#include "tools/fixture/TelegramFixture.h"

namespace ravelin {
namespace {

// The whole text Verify raises when a well-formed signature does not match the data and key. Tests
// compare it character for character, line breaks included, so any change to the message must be
// made here too.
const std::string kFalsch =
    "Crypt: Signatur wurde überprüft und als FALSCH erkannt,\n\n"
    " - entweder ist das Telegramm beschädigt oder\n"
    " - oder es wurde der falsche Schlüssel gewählt";
// Constructor messages for a malformed R, S, X or Y text. When several texts are bad,
// ConstructorMessagesInOrderRSXY expects the first bad one in the order R, S, X, Y to decide the
// message.
const std::string kTeilR = "Signatur Teil 1 (R) des DSfG-Telegramms fehlerhaft";
const std::string kTeilS = "Signatur Teil 2 (S) des DSfG-Telegramms fehlerhaft";
const std::string kTeilX = "Öffentlicher Schlüssel Teil 1 (X) fehlerhaft";
const std::string kTeilY = "Öffentlicher Schlüssel Teil 2 (Y) fehlerhaft";
// Raised by the constructor for a negative user-data length, or for null data with a positive
// length.
const std::string kKonstruktor = "Crypt: Unbekannter Fehler in Konstruktor aufgetreten";

std::string Lower(std::string text) {
  // Each char goes through unsigned char because std::tolower is undefined for negative values
  // other than EOF, and a plain char above 0x7F can be negative.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A check of `userData` with R, S, X and Y as texts: "" when Verify returns
// normally, else the message raised by the constructor or by Verify.
struct Check {
  // The data are passed with an explicit size, so they may contain zero bytes and may be empty.
  std::string userData;
  std::string r, s, x, y;
};

// One try block covers both the constructor and Verify, so a format message and a verification
// message come back the same way. Exceptions other than MessageError propagate and fail the test.
// The caller's workspaces are used, so one set can serve several checks in turn.
std::string Verdict(const Check& c, CryptoWorkspaces& ws) {
  try {
    Signature sig(ws, reinterpret_cast<const uint8_t*>(c.userData.data()), static_cast<int32_t>(c.userData.size()),
                  c.r.c_str(), c.s.c_str(), c.x.c_str(), c.y.c_str());
    sig.Verify();
    return "";
  } catch (const MessageError& e) {
    return e.text();
  }
}

std::string Verdict(const Check& c) {
  // Each call gets a fresh set of workspaces, so no check sees what an earlier one left behind.
  auto ws = std::make_unique<CryptoWorkspaces>();
  return Verdict(c, *ws);
}

// Makes fixture key number keyNumber, signs the data with it and returns a check that should
// verify. Another keyNumber gives another sender's key, as FalseVerdicts does with 2.
Check Signed(const std::string& userData, unsigned keyNumber = 1) {
  const fixture::TestKey key = fixture::MakeKey(keyNumber);
  const fixture::SignatureHex sig = fixture::SignUserData(userData, key);
  return {userData, sig.r, sig.s, key.x, key.y};
}

// OpenSSL's RIPEMD-160 of the data, the independent reference.
std::string OpensslRipemd160(const std::string& data) {
  const EVP_MD* md = ossl::Ripemd160();
  // Failures come back as text, so the later comparison fails with a readable reason instead of
  // aborting the test.
  if (md == nullptr) return "no RIPEMD-160 in OpenSSL";
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), out, &length, md, nullptr) != 1) return "EVP_Digest failed";
  // The length comes from EVP_Digest, which gives 20 bytes for RIPEMD-160;
  // VerifyDigestGivesTheVerdictOfTheHash asserts this before using the digest.
  return std::string(reinterpret_cast<char*>(out), length);
}

// The literal is split after each \x1F because a hex escape takes every following hex digit, so
// "\x1F47F3" would be read as one escape. The data are 20 bytes long.
const std::string kUserData = "1\x1FGas\x1F" "47F3A1C0\x1F" "12\x1F" "0\x1C";

TEST(Signature, ValidSignatureVerifies) {
  EXPECT_EQ(Verdict(Signed(kUserData)), "");
}

TEST(Signature, LowerCaseHexGivesTheSameVerdict) {
  Check c = Signed(kUserData);
  c.r = Lower(c.r);
  c.s = Lower(c.s);
  c.x = Lower(c.x);
  c.y = Lower(c.y);
  // Without this assertion, lowering could change nothing and the test would only repeat
  // ValidSignatureVerifies.
  ASSERT_NE(c.r, Signed(kUserData).r);  // the fixture writes upper case
  EXPECT_EQ(Verdict(c), "");
  // Turns the first byte '1' into '0', so the lower-case texts still lead to a real check of the
  // data rather than an early acceptance.
  c.userData[0] ^= 1;
  EXPECT_EQ(Verdict(c), kFalsch);
}

TEST(Signature, FalseVerdicts) {
  const Check good = Signed(kUserData);
  std::vector<std::pair<const char*, Check>> cases;
  // For the 20-byte kUserData these are positions 0, 10 and 19: the first, middle and last byte.
  for (std::size_t at : {std::size_t{0}, kUserData.size() / 2, kUserData.size() - 1}) {
    Check c = good;
    c.userData[at] ^= 0x01;
    cases.push_back({"UserDataByteChanged", c});
  }
  {
    Check c = good;
    // The appended zero byte shows that the length passed in is what counts, not the text up to
    // the first zero.
    c.userData += '\0';
    cases.push_back({"ByteAppended", c});
  }
  {
    const fixture::TestKey other = fixture::MakeKey(2);
    Check c = good;
    c.x = other.x;
    c.y = other.y;
    cases.push_back({"OtherSendersKey", c});
  }
  {
    Check c = good;
    // Forty-eight zeros keep the length and alphabet that R needs, so the constructor accepts them
    // and only the verification rejects them; the same holds for S below.
    c.r = std::string(48, '0');
    cases.push_back({"RZero", c});
  }
  {
    Check c = good;
    c.s = std::string(48, '0');
    cases.push_back({"SZero", c});
  }
  {
    Check c = good;
    // Both halves keep their format and only their roles change, yet the verdict must still be
    // FALSCH.
    std::swap(c.r, c.s);
    cases.push_back({"RAndSSwapped", c});
  }
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Verdict(c), kFalsch);
  }
}

TEST(Signature, KeyOffTheCurve) {
  Check c = Signed(kUserData);
  // Switches the last hex digit of Y between '0' and '1', so the text stays well formed. The test
  // expects the changed point to be refused as a key instead of giving FALSCH.
  c.y.back() = c.y.back() == '0' ? '1' : '0';
  EXPECT_EQ(Verdict(c), "Crypt: Signatur konnte nicht überprüft werden, Schlüssel ungültig");
}

TEST(Signature, EmptyUserDataVerify) {
  // Empty data are signed and verified like any other, and a single byte of other data then gives
  // FALSCH, so empty input is hashed rather than skipped.
  const Check c = Signed("");
  EXPECT_EQ(Verdict(c), "");
  Check other = c;
  other.userData = "x";
  EXPECT_EQ(Verdict(other), kFalsch);
}

// The library takes at most 65,535 bytes per call; longer user data go in
// pieces and must give the digest of one pass over all bytes.
TEST(Signature, LongUserDataVerifyAndHashAsOne) {
  // 65,472 is 1023 times RIPEMD-160's 64-byte block. The lengths sit one below, at and one above
  // it, at and just past 65,535, and 200,001 needs several pieces plus an uneven remainder.
  for (std::size_t length : {std::size_t{65471}, std::size_t{65472}, std::size_t{65473}, std::size_t{65535},
                             std::size_t{65536}, std::size_t{200001}}) {
    SCOPED_TRACE(length);
    std::string data(length, '\0');
    // Bytes change with position and the pattern shifts every 251 bytes, so a piece hashed twice,
    // dropped or out of order changes the digest. At i = 251 the byte is (1757 + 1) & 0xFF = 222.
    for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    const Check c = Signed(data);
    auto ws = std::make_unique<CryptoWorkspaces>();
    Signature sig(*ws, reinterpret_cast<const uint8_t*>(c.userData.data()), static_cast<int32_t>(c.userData.size()),
                  c.r.c_str(), c.s.c_str(), c.x.c_str(), c.y.c_str());
    EXPECT_NO_THROW(sig.Verify());
    // DigestBlock is 24 bytes: four zero bytes followed by the 20-byte RIPEMD-160 digest, which is
    // the layout the expected string builds.
    const std::string block(reinterpret_cast<const char*>(sig.DigestBlock()), 24);
    EXPECT_EQ(block, std::string(4, '\0') + OpensslRipemd160(data));
  }
}

TEST(Signature, DigestBlockStartsWithFourZeroBytes) {
  const Check c = Signed("abc");
  auto ws = std::make_unique<CryptoWorkspaces>();
  Signature sig(*ws, reinterpret_cast<const uint8_t*>(c.userData.data()), 3, c.r.c_str(), c.s.c_str(), c.x.c_str(),
                c.y.c_str());
  sig.Verify();
  // RIPEMD-160("abc") from the algorithm's published test vectors.
  const uint8_t expected[24] = {0,    0,    0,    0,    0x8e, 0xb2, 0x08, 0xf7, 0xe0, 0x5d, 0x98, 0x7a,
                                0x9b, 0x04, 0x4a, 0x8e, 0x98, 0xc6, 0xb0, 0x87, 0xf1, 0x5a, 0x0b, 0xfc};
  EXPECT_TRUE(std::equal(expected, expected + 24, sig.DigestBlock()));
}

TEST(Signature, SecondVerifyGivesTheSameVerdict) {
  const Check c = Signed(kUserData);
  auto ws = std::make_unique<CryptoWorkspaces>();
  Signature sig(*ws, reinterpret_cast<const uint8_t*>(c.userData.data()), static_cast<int32_t>(c.userData.size()),
                c.r.c_str(), c.s.c_str(), c.x.c_str(), c.y.c_str());
  // Verify can be called again on the same object with the same result; the first call must leave
  // nothing that changes the second.
  EXPECT_NO_THROW(sig.Verify());
  EXPECT_NO_THROW(sig.Verify());
}

// A digest given from outside (the one OpenSSL computes, or another
// signature's) gives the verdict of hashing the data: the same key verifies,
// another key or another digest is FALSCH, and the data are not read at all.
TEST(Signature, VerifyDigestGivesTheVerdictOfTheHash) {
  const Check c = Signed(kUserData);
  const Check other = Signed(kUserData, 2);
  // Built in the same layout as DigestBlock: four zero bytes, then OpenSSL's digest from offset 4.
  uint8_t block[24] = {};
  const std::string digest = OpensslRipemd160(kUserData);
  ASSERT_EQ(digest.size(), 20u);
  std::copy(digest.begin(), digest.end(), block + 4);
  uint8_t wrong[24];
  std::copy(block, block + 24, wrong);
  // Only the last bit of the digest differs, and that is enough for FALSCH.
  wrong[23] ^= 0x01;
  const struct {
    const char* what;
    const Check& key;  // R and S of `c`, X and Y of `key`
    const uint8_t* block;
    std::string verdict;
  } cases[] = {
      {"the signing key", c, block, ""},
      {"another key", other, block, kFalsch},
      {"one bit of the digest flipped", c, wrong, kFalsch},
  };
  // One set of workspaces serves all three cases in turn.
  auto ws = std::make_unique<CryptoWorkspaces>();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // No user data at all: only the digest can decide.
    Signature sig(*ws, nullptr, 0, c.r.c_str(), c.s.c_str(), k.key.x.c_str(), k.key.y.c_str());
    // Before VerifyDigest nothing is hashed. Afterwards Hashed is true and DigestBlock holds the
    // given block, even when the verdict is FALSCH.
    EXPECT_FALSE(sig.Hashed());
    std::string verdict;
    try {
      // VerifyDigest takes a reference to a 24-byte array, so the pointer is reinterpreted as one.
      sig.VerifyDigest(*reinterpret_cast<const uint8_t(*)[24]>(k.block));
    } catch (const MessageError& e) {
      verdict = e.text();
    }
    EXPECT_EQ(verdict, k.verdict);
    EXPECT_TRUE(sig.Hashed());
    EXPECT_TRUE(std::equal(k.block, k.block + 24, sig.DigestBlock()));
  }
  // Verify of another key leaves the digest of the data, also when it finds the signature false.
  Signature hashed(*ws, reinterpret_cast<const uint8_t*>(kUserData.data()), static_cast<int32_t>(kUserData.size()),
                   c.r.c_str(), c.s.c_str(), other.x.c_str(), other.y.c_str());
  // The other key makes Verify throw, yet the digest of the data is already stored, as the next
  // two lines check.
  EXPECT_THROW(hashed.Verify(), MessageError);
  EXPECT_TRUE(hashed.Hashed());
  EXPECT_TRUE(std::equal(block, block + 24, hashed.DigestBlock()));
}

TEST(Signature, ConstructorMessagesInOrderRSXY) {
  const Check good = Signed(kUserData);
  // R is 48 hex digits, so dropping the first gives 47 and appending "0" gives 49; both must be
  // refused.
  const std::string h47 = good.r.substr(1);
  const std::string h49 = good.r + "0";
  std::string bad = good.r;
  // 'G' is not a hex digit. The next case puts a byte above 0x7F first, and RBlank replaces the
  // first digit with a space.
  bad[10] = 'G';
  std::string high = good.r;
  high[0] = '\xC4';
  struct Case {
    const char* name;
    std::string r, s, x, y;
    std::string message;
  };
  // The last four rows fix the order of the checks. For example, SBeforeX has a good R, a 49-digit
  // S and a 47-digit X and must report S.
  const std::vector<Case> cases = {
      {"R47", h47, good.s, good.x, good.y, kTeilR},
      {"R49", h49, good.s, good.x, good.y, kTeilR},
      {"REmpty", "", good.s, good.x, good.y, kTeilR},
      {"RBadCharacter", bad, good.s, good.x, good.y, kTeilR},
      {"RHighByte", high, good.s, good.x, good.y, kTeilR},
      {"RBlank", " " + good.r.substr(1), good.s, good.x, good.y, kTeilR},
      {"S47", good.r, h47, good.x, good.y, kTeilS},
      {"SBadCharacter", good.r, bad, good.x, good.y, kTeilS},
      {"X47", good.r, good.s, good.x.substr(1), good.y, kTeilX},
      {"X49", good.r, good.s, good.x + "0", good.y, kTeilX},
      {"XEmpty", good.r, good.s, "", good.y, kTeilX},
      {"XNotHex", good.r, good.s, std::string(48, 'Z'), good.y, kTeilX},
      {"Y47", good.r, good.s, good.x, good.y.substr(1), kTeilY},
      {"YEmpty", good.r, good.s, good.x, "", kTeilY},
      {"RBeforeX", bad, good.s, "", good.y, kTeilR},
      {"RBeforeS", "", "", "", "", kTeilR},
      {"SBeforeX", good.r, h49, h47, good.y, kTeilS},
      {"XBeforeY", good.r, good.s, bad, bad, kTeilX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Verdict({kUserData, c.r, c.s, c.x, c.y}), c.message);
  }
}

TEST(Signature, NegativeOrMissingUserDataNeverReachTheHash) {
  const Check c = Signed(kUserData);
  auto ws = std::make_unique<CryptoWorkspaces>();
  try {
    // A negative length must be refused in the constructor with kKonstruktor rather than be turned
    // into a size.
    Signature sig(*ws, reinterpret_cast<const uint8_t*>(c.userData.data()), -1, c.r.c_str(), c.s.c_str(),
                  c.x.c_str(), c.y.c_str());
    ADD_FAILURE() << "a negative length was accepted";
  } catch (const MessageError& e) {
    EXPECT_EQ(e.text(), kKonstruktor);
  }
  try {
    Signature sig(*ws, nullptr, 5, c.r.c_str(), c.s.c_str(), c.x.c_str(), c.y.c_str());
    ADD_FAILURE() << "null user data were accepted";
  } catch (const MessageError& e) {
    EXPECT_EQ(e.text(), kKonstruktor);
  }
}

TEST(Signature, AsciiToBin) {
  uint8_t out[3] = {};
  // With a count of 3 the text must be exactly 6 hex digits, and both upper and lower case
  // convert.
  Signature::AsciiToBin(out, "00Ffa5", 3);
  EXPECT_EQ(out[0], 0x00);
  EXPECT_EQ(out[1], 0xFF);
  EXPECT_EQ(out[2], 0xA5);
  Signature::AsciiToBin(out, "9aB0c1", 3);
  EXPECT_EQ(out[0], 0x9A);
  EXPECT_EQ(out[1], 0xB0);
  EXPECT_EQ(out[2], 0xC1);

  const std::string prefix = "Crypt: Wandlung ASCII -> Binär fehlgeschlagen: ";
  struct Case {
    const char* text;
    std::string message;
  };
  // Every failure keeps the fixed prefix, and a null text gives the unknown-cause ending.
  const std::vector<Case> cases = {
      {"00FFa", prefix + "Eingabedaten zu kurz"},
      {"", prefix + "Eingabedaten zu kurz"},
      {"00FFa5b", prefix + "Eingabedaten zu lang"},
      {"00FGa5", prefix + "Falsches Zeichen entdeckt"},
      {"0 FFa5", prefix + "Falsches Zeichen entdeckt"},
      {"00FFa\xB5", prefix + "Falsches Zeichen entdeckt"},
      {"x0FFa", prefix + "Eingabedaten zu kurz"},  // the length is tested first
      {nullptr, prefix + "unbekannte Ursache"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    try {
      Signature::AsciiToBin(out, c.text, 3);
      ADD_FAILURE() << "converted";
    } catch (const MessageError& e) {
      EXPECT_EQ(e.text(), c.message);
    }
  }
}

TEST(Signature, EveryVerificationResult) {
  const std::string cannot = "Crypt: Signatur konnte nicht überprüft werden, ";
  struct Case {
    EslResult result;
    std::string message;
  };
  const std::vector<Case> cases = {
      {0x2001, cannot + "Arbeitsbereich ungültig"},
      {0x2002, cannot + "Arbeitsbereich zu klein"},
      {0x2003, cannot + "Aufruf ungültig"},
      {0x2012, cannot + "Schlüssel ungültig"},
      {0x2013, cannot + "Telegramm zu lang"},
      {0x2018, kFalsch},
      {0x2017, cannot + "unbekannte Ursache"},
      {0x2011, cannot + "unbekannte Ursache"},
      {0x2015, cannot + "unbekannte Ursache"},
      {0x2022, cannot + "unbekannte Ursache"},
      {0x0001, cannot + "unbekannte Ursache"},
      {0xFFFF, cannot + "unbekannte Ursache"},
  };
  // Among the results tried, only zero returns normally. 0x2018 maps to kFalsch, and each code
  // without its own text, including 0x0001 and 0xFFFF, gives the unknown-cause message.
  EXPECT_NO_THROW(Signature::RaiseForVerifyResult(0x0000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    try {
      Signature::RaiseForVerifyResult(c.result);
      ADD_FAILURE() << "returned normally";
    } catch (const MessageError& e) {
      EXPECT_EQ(e.text(), c.message);
    }
  }
}

// Several checks on several threads, each with its own workspaces.
TEST(Signature, ChecksOnSeveralThreads) {
  const Check good = Signed(kUserData);
  Check changed = good;
  // Flips bit 0x20 of the second byte, so odd threads check changed data against the good
  // signature.
  changed.userData[1] ^= 0x20;
  std::vector<std::string> verdicts(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < verdicts.size(); ++t) {
    // t is captured by value because the loop changes it. Each thread writes only its own element
    // of verdicts, and all threads are joined before any read, so no lock is needed.
    threads.emplace_back([&, t] {
      auto ws = std::make_unique<CryptoWorkspaces>();
      std::string all;
      for (int i = 0; i < 10; ++i) all += Verdict(t % 2 == 0 ? good : changed, *ws) == "" ? "+" : "-";
      verdicts[t] = all;
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(verdicts[0], std::string(10, '+'));
  EXPECT_EQ(verdicts[1], std::string(10, '-'));
  EXPECT_EQ(verdicts[2], std::string(10, '+'));
  EXPECT_EQ(verdicts[3], std::string(10, '-'));
}

}  // namespace
}  // namespace ravelin

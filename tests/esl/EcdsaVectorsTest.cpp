// SPDX-License-Identifier: Apache-2.0
// Published P-192 vectors: signature verification, signature generation (all
// valid) and public-key validation.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EcTestUtil.h"
#include "esl/esl.h"

using namespace ectest;

namespace {

using Record = std::map<std::string, std::string>;

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Blocks of "key = value" lines separated by blank lines; '#' starts a comment.
std::vector<Record> ReadRecords(const std::string& name) {
  std::ifstream in(std::string(RAVELIN_VECTORS_DIR) + "/" + name);
  EXPECT_TRUE(in.good()) << name;
  std::vector<Record> out;
  Record cur;
  std::string line;
  auto flush = [&] {
    if (!cur.empty()) out.push_back(cur);
    cur.clear();
  };
  while (std::getline(in, line)) {
    const std::string t = Trim(line);
    if (t.empty()) {
      flush();
      continue;
    }
    if (t[0] == '#') continue;
    const size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    std::string value = t.substr(eq + 1);
    const size_t hash = value.find('#');
    if (hash != std::string::npos) value = value.substr(0, hash);
    cur[Trim(t.substr(0, eq))] = Trim(value);
  }
  flush();
  return out;
}

// The message value the library gets: the digest, its leftmost 24 bytes when
// longer.
std::vector<uint8_t> MessageValue(const Record& rec) {
  std::vector<uint8_t> digest;
  if (rec.count("msg")) {
    const std::vector<uint8_t> msg = Hex(rec.at("msg"));
    EVP_MD* md = EVP_MD_fetch(nullptr, rec.at("hash").c_str(), nullptr);
    EXPECT_NE(md, nullptr) << rec.at("hash");
    if (!md) return {};
    digest.resize(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    EVP_Digest(msg.data(), msg.size(), digest.data(), &len, md, nullptr);
    digest.resize(len);
    EVP_MD_free(md);
    if (rec.count("digest")) {
      EXPECT_EQ(digest, Hex(rec.at("digest")));
    }
  } else {
    digest = Hex(rec.at("digest"));
  }
  if (digest.size() > 24) digest.resize(24);
  return digest;
}

// Hex value as exactly `len` big-endian bytes (it must fit).
std::vector<uint8_t> Fixed(const std::string& hex, int len) {
  Bn v = HexBn(hex);
  EXPECT_LE(BN_num_bytes(v.get()), len) << hex;
  return Bytes(v.get(), len);
}

// Whether (x mod p, y mod p) lies on P-192, decided by OpenSSL.
bool ReducedOnCurve(const std::string& qx, const std::string& qy) {
  Curve curve;
  BnCtx c(BN_CTX_new());
  Bn x = HexBn(qx), y = HexBn(qy);
  BN_nnmod(x.get(), x.get(), curve.p.get(), c.get());
  BN_nnmod(y.get(), y.get(), curve.p.get(), c.get());
  Point pt(EC_POINT_new(curve.group.get()));
  if (!EC_POINT_set_affine_coordinates(curve.group.get(), pt.get(), x.get(), y.get(), c.get())) return false;
  return EC_POINT_is_on_curve(curve.group.get(), pt.get(), c.get()) == 1;
}

EslResult Verify(P192Workspace& w, const Record& rec) {
  const std::vector<uint8_t> e = MessageValue(rec);
  const std::vector<uint8_t> x = Fixed(rec.at("qx"), 24), y = Fixed(rec.at("qy"), 24);
  const std::vector<uint8_t> r = Fixed(rec.at("r"), 24), s = Fixed(rec.at("s"), 24);
  return esl_verifyECDSA(w.ws(), uint16_t(e.size()), e.data(), x.data(), y.data(), 24, r.data(), 24, s.data());
}

}  // namespace

TEST(EcdsaVectors, SigVerValidAcceptedInvalidRefused) {
  const std::vector<Record> recs = ReadRecords("ecdsa_p192_sigver.txt");
  ASSERT_EQ(recs.size(), 84u);
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  int valid = 0, invalid = 0, keyRefused = 0;
  for (size_t i = 0; i < recs.size(); ++i) {
    const Record& rec = recs[i];
    const EslResult got = Verify(w, rec);
    if (rec.at("result") == "P") {
      ++valid;
      EXPECT_EQ(got, ESLR_OK) << "record " << i;
    } else {
      ++invalid;
      const bool onCurve = ReducedOnCurve(rec.at("qx"), rec.at("qy"));
      keyRefused += !onCurve;
      EXPECT_EQ(got, onCurve ? ESLR_SIGNATURE_INVALID : ESLR_KEY_INVALID) << "record " << i;
    }
  }
  EXPECT_EQ(valid, 20);
  EXPECT_EQ(invalid, 64);
  // Every changed key of these records still lies on the curve, so each is
  // refused by the signature comparison; keys off the curve come from the
  // public-key vectors below.
  EXPECT_EQ(keyRefused, 0);
  EXPECT_EQ(w.ws()->state, 0xC600);
}

TEST(EcdsaVectors, SigGenSignaturesVerify) {
  const std::vector<Record> recs = ReadRecords("ecdsa_p192_siggen.txt");
  ASSERT_EQ(recs.size(), 28u);
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  for (size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(recs[i].at("result"), "P");
    EXPECT_EQ(Verify(w, recs[i]), ESLR_OK) << "record " << i;
  }
}

// The on-curve test of the key, reached with a signature in range. A key
// whose reduced coordinates lie on the curve passes it (and then fails on the
// signature); coordinates of 25 bytes or more cannot be passed at all, since
// the key parts are exactly 24 bytes.
TEST(EcdsaVectors, PublicKeyValidationFollowsTheReducedPoint) {
  const std::vector<Record> recs = ReadRecords("ecdsa_p192_pkv.txt");
  ASSERT_EQ(recs.size(), 24u);
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  const std::vector<uint8_t> e(24, 0x11), one = Hex("01");
  int tested = 0, tooLong = 0, accepted = 0;
  for (size_t i = 0; i < recs.size(); ++i) {
    const Record& rec = recs[i];
    Bn x = HexBn(rec.at("qx")), y = HexBn(rec.at("qy"));
    if (BN_num_bytes(x.get()) > 24 || BN_num_bytes(y.get()) > 24) {
      ++tooLong;
      EXPECT_EQ(rec.at("result"), "F");
      continue;
    }
    ++tested;
    const bool onCurve = ReducedOnCurve(rec.at("qx"), rec.at("qy"));
    if (rec.at("result") == "P") {
      EXPECT_TRUE(onCurve) << "record " << i;
    }
    const std::vector<uint8_t> xb = Bytes(x.get(), 24), yb = Bytes(y.get(), 24);
    const EslResult got = esl_verifyECDSA(w.ws(), 24, e.data(), xb.data(), yb.data(), 1, one.data(), 1, one.data());
    if (onCurve) {
      ++accepted;
      EXPECT_NE(got, ESLR_KEY_INVALID) << "record " << i;
      EXPECT_EQ(got, ESLR_SIGNATURE_INVALID) << "record " << i;
    } else {
      EXPECT_EQ(got, ESLR_KEY_INVALID) << "record " << i;
    }
  }
  EXPECT_EQ(tested, 16);
  EXPECT_EQ(tooLong, 8);
  EXPECT_EQ(accepted, 8);  // the eight valid keys; no in-range record is off by p
}

// SPDX-License-Identifier: Apache-2.0
// esl_verifyECDSA: its failure table in the order the conditions are tested,
// the message and signature forms it accepts, special keys, and a
// differential run against OpenSSL's signatures.
#include "EcdsaSigner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "CurveBlobs.h"
#include "EcTestUtil.h"
#include "esl/esl.h"

using namespace ectest;

namespace {

// Fixed start value of the random generator: every run draws the same cases.
constexpr uint64_t kCorpusStart = 0x52A7E11Cu;

// A 24-byte message: four zero bytes and a 20-byte digest.
ByteVec Message(std::mt19937_64& rng) {
  ByteVec m(24, 0);
  for (int i = 4; i < 24; ++i) m[i] = uint8_t(rng());
  return m;
}

// A P-192 key from the test's random generator, and a valid case for it.
struct P192Fixture {
  Curve curve;
  std::mt19937_64 rng{kCorpusStart};
  Signer signer{curve.group.get(), RandomScalar(rng, curve.n.get()).get()};
  Case Valid() {
    Case c;
    c.msg = Message(rng);
    Signature sig = signer.Sign(c.msg);
    c.x = signer.x;
    c.y = signer.y;
    c.r = sig.r;
    c.s = sig.s;
    return c;
  }
};

// y + 1 as 24 bytes (y is below p, so this fits).
ByteVec PlusOne(const ByteVec& v) {
  Bn b(BN_bin2bn(v.data(), int(v.size()), nullptr));
  BN_add_word(b.get(), 1);
  return Bytes(b.get(), int(v.size()));
}

}  // namespace

TEST(EcdsaVerify, ValidSignatureAndChangedMessage) {
  P192Fixture f;
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  Case c = f.Valid();
  EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK);
  c.msg[23] ^= 0x01;
  EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_SIGNATURE_INVALID);
  c.msg[23] ^= 0x01;
  EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK);  // nothing of the failed call remains
  EXPECT_EQ(w.ws()->state, 0xC600);
}

// The rows of the failure table, each also shown to be tested before the
// rows below it.
TEST(EcdsaVerify, FailureTableInOrder) {
  P192Fixture f;
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  const Case good = f.Valid();
  const ByteVec zero24(24, 0), n = Bytes(f.curve.n.get(), 24), empty;
  const ByteVec offCurveY = PlusOne(good.y);

  // Workspace state, before any argument.
  {
    EslWorkSpaceBuffer<928> idle;
    esl_initWorkSpace(idle.get(), 928, nullptr);
    EXPECT_EQ(VerifyCase(idle.get(), good), ESLR_WORKSPACE_STATE);
    EXPECT_EQ(esl_verifyECDSA(idle.get(), 24, nullptr, nullptr, nullptr, 24, nullptr, 24, nullptr),
              ESLR_WORKSPACE_STATE);
    EXPECT_EQ(idle.get()->state, 0x00FF);
    EXPECT_EQ(VerifyCase(nullptr, good), ESLR_INVALID_CALL);
  }
  // Missing pointers, before the lengths.
  EXPECT_EQ(esl_verifyECDSA(w.ws(), 0, nullptr, good.x.data(), good.y.data(), 24, good.r.data(), 24, good.s.data()),
            ESLR_INVALID_CALL);
  EXPECT_EQ(esl_verifyECDSA(w.ws(), 24, good.msg.data(), nullptr, good.y.data(), 24, good.r.data(), 24, good.s.data()),
            ESLR_INVALID_CALL);
  EXPECT_EQ(esl_verifyECDSA(w.ws(), 24, good.msg.data(), good.x.data(), nullptr, 24, good.r.data(), 24, good.s.data()),
            ESLR_INVALID_CALL);
  EXPECT_EQ(esl_verifyECDSA(w.ws(), 24, good.msg.data(), good.x.data(), good.y.data(), 0, nullptr, 24, good.s.data()),
            ESLR_INVALID_CALL);
  EXPECT_EQ(esl_verifyECDSA(w.ws(), 24, good.msg.data(), good.x.data(), good.y.data(), 24, good.r.data(), 0, nullptr),
            ESLR_INVALID_CALL);
  // Message length, before r and s.
  {
    Case c = good;
    c.msg.clear();
    c.msg.push_back(0);  // a valid pointer, passed with length 0 below
    EXPECT_EQ(esl_verifyECDSA(w.ws(), 0, c.msg.data(), c.x.data(), c.y.data(), 24, c.r.data(), 24, c.s.data()),
              ESLR_MESSAGE_TOO_LONG);
    EXPECT_EQ(esl_verifyECDSA(w.ws(), 0, c.msg.data(), c.x.data(), c.y.data(), 24, zero24.data(), 24, c.s.data()),
              ESLR_MESSAGE_TOO_LONG);
    ByteVec long25(25, 0);
    EXPECT_EQ(esl_verifyECDSA(w.ws(), 25, long25.data(), c.x.data(), offCurveY.data(), 24, zero24.data(), 24,
                              c.s.data()),
              ESLR_MESSAGE_TOO_LONG);
  }
  // r and s: lengths and ranges, before the key.
  struct RangeCase {
    const char* name;
    ByteVec r, s;
  };
  const std::vector<RangeCase> ranges = {
      {"rLen 25", ByteVec(25, 0x01), good.s}, {"sLen 25", good.r, ByteVec(25, 0x01)},
      {"r = 0", zero24, good.s},              {"r = n", n, good.s},
      {"s = 0", good.r, zero24},              {"s = n", good.r, n},
      {"r = 0, one byte", ByteVec{0}, good.s},
  };
  for (const RangeCase& rc : ranges) {
    Case c = good;
    c.r = rc.r;
    c.s = rc.s;
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_SIGNATURE_INVALID) << rc.name;
    c.y = offCurveY;
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_SIGNATURE_INVALID) << rc.name << " with a key off the curve";
  }
  EXPECT_EQ(esl_verifyECDSA(w.ws(), 24, good.msg.data(), good.x.data(), good.y.data(), 0, good.r.data(), 24,
                            good.s.data()),
            ESLR_SIGNATURE_INVALID);
  EXPECT_EQ(esl_verifyECDSA(w.ws(), 24, good.msg.data(), good.x.data(), good.y.data(), 24, good.r.data(), 0,
                            good.s.data()),
            ESLR_SIGNATURE_INVALID);
  // The key.
  {
    Case c = good;
    c.y = offCurveY;
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_KEY_INVALID);
  }
  // The sum at infinity: e = -r*d mod n makes u1 + u2*d = 0.
  {
    BnCtx ctx(BN_CTX_new());
    Bn r(BN_bin2bn(good.r.data(), 24, nullptr)), e = NewBn();
    BN_mod_mul(e.get(), r.get(), f.signer.d(), f.curve.n.get(), ctx.get());
    BN_mod_sub(e.get(), f.curve.n.get(), e.get(), f.curve.n.get(), ctx.get());
    Case c = good;
    c.msg = Bytes(e.get(), 24);
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_POINT_AT_INFINITY);
    c.s = ByteVec{0x05};  // any s in range
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_POINT_AT_INFINITY);
  }
  EXPECT_EQ(VerifyCase(w.ws(), good), ESLR_OK);
  EXPECT_EQ(w.ws()->state, 0xC600);
}

// The state test: algorithm 6 in bits 8 to 11 and bit 14 set; bit 15 and the
// low byte are not looked at. A refusal changes nothing.
TEST(EcdsaVerify, StateWordTest) {
  P192Fixture f;
  const Case good = f.Valid();
  struct StateCase {
    uint16_t state;
    EslResult expected;
  };
  const StateCase cases[] = {{0x00FF, 0x2001}, {0xC900, 0x2001}, {0x0600, 0x2001}, {0x8600, 0x2001},
                             {0x4000, 0x2001}, {0xC700, 0x2001}, {0xC400, 0x2001}, {0xCE00, 0x2001},
                             {0x4600, 0x0000}, {0xC600, 0x0000}, {0xC6FF, 0x0000}};
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.state);
    P192Workspace w;
    ASSERT_EQ(w.setup, ESLR_OK);
    w.ws()->state = c.state;
    const std::vector<unsigned char> before(std::begin(w.buf.bytes), std::end(w.buf.bytes));
    EXPECT_EQ(VerifyCase(w.ws(), good), c.expected);
    EXPECT_EQ(w.ws()->state, c.state);
    if (c.expected != 0) {
      EXPECT_TRUE(std::vector<unsigned char>(std::begin(w.buf.bytes), std::end(w.buf.bytes)) == before);
    }
  }
}

// The last row of the failure table: a result that is not on the curve also
// gives 0x2017. An extension whose base point is moved off the curve (y + 1)
// makes u1*G + u2*Q leave it, while the key still passes its own test.
TEST(EcdsaVerify, ResultOffTheCurveIsTheInfinityResult) {
  P192Fixture f;
  BnCtx ctx(BN_CTX_new());
  Bn gy1(BN_dup(f.curve.gy.get()));
  BN_add_word(gy1.get(), 1);
  const ByteVec yMont = Bytes(MontForm(gy1.get(), f.curve.p.get(), 6, ctx.get()).get(), 24);
  ByteVec ext(ravelin::kP192Extension, ravelin::kP192Extension + 177);
  std::copy(yMont.begin(), yMont.end(), ext.begin() + 119);  // y*R mod p of G
  EslWorkSpaceBuffer<928> bent;
  ASSERT_EQ(esl_initWorkSpace(bent.get(), 928, nullptr), ESLR_OK);
  ASSERT_EQ(esl_initVerifyECDSA(bent.get(), ravelin::kP192Domain, ext.data()), ESLR_OK);
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  for (int i = 0; i < 4; ++i) {
    const Case c = f.Valid();
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK) << i;
    EXPECT_EQ(VerifyCase(bent.get(), c), ESLR_POINT_AT_INFINITY) << i;
    Case offKey = c;
    offKey.y = PlusOne(c.y);
    EXPECT_EQ(VerifyCase(bent.get(), offKey), ESLR_KEY_INVALID) << i;
  }
}

TEST(EcdsaVerify, MessageForms) {
  P192Fixture f;
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  // The 20-byte digest alone reads as the same number as the 24-byte block.
  for (int i = 0; i < 2; ++i) {
    Case c = f.Valid();
    if (i == 1) c.s = PlusOne(c.s);
    const EslResult expected = i == 0 ? ESLR_OK : ESLR_SIGNATURE_INVALID;
    EXPECT_EQ(VerifyCase(w.ws(), c), expected);
    Case shortForm = c;
    shortForm.msg.erase(shortForm.msg.begin(), shortForm.msg.begin() + 4);
    EXPECT_EQ(VerifyCase(w.ws(), shortForm), expected);
  }
  // 24 bytes of 0xFF lie above n; the signature for that value reduced
  // modulo n fits it, since the value is not cut.
  {
    BnCtx ctx(BN_CTX_new());
    Case c;
    c.msg = ByteVec(24, 0xFF);
    Bn e(BN_bin2bn(c.msg.data(), 24, nullptr));
    BN_nnmod(e.get(), e.get(), f.curve.n.get(), ctx.get());
    Signature sig = f.signer.Sign(Bytes(e.get(), 24));
    c.x = f.signer.x;
    c.y = f.signer.y;
    c.r = sig.r;
    c.s = sig.s;
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK);
  }
}

// r and s without their leading zero bytes verify like the 24-byte forms.
TEST(EcdsaVerify, ShortSignatureParts) {
  P192Fixture f;
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  bool shortR = false, shortS = false;
  for (int attempt = 0; attempt < 20000 && !(shortR && shortS); ++attempt) {
    ByteVec msg = Message(f.rng);
    Signature sig = f.signer.Sign(msg);
    const bool rHasZero = sig.r[0] == 0, sHasZero = sig.s[0] == 0;
    if (!(rHasZero && !shortR) && !(sHasZero && !shortS)) continue;
    Case c{msg, f.signer.x, f.signer.y, sig.r, sig.s};
    while (c.r.size() > 1 && c.r[0] == 0) c.r.erase(c.r.begin());
    while (c.s.size() > 1 && c.s[0] == 0) c.s.erase(c.s.begin());
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK);
    shortR |= rHasZero;
    shortS |= sHasZero;
  }
  EXPECT_TRUE(shortR);
  EXPECT_TRUE(shortS);
}

// Q = G makes the precomputed sum a doubling (2G); Q = -G makes it the point
// at infinity.
TEST(EcdsaVerify, KeysEqualToPlusAndMinusG) {
  Curve curve;
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  std::mt19937_64 rng(kCorpusStart + 1);
  Bn one = NewBn(), nMinus1(BN_dup(curve.n.get()));
  BN_one(one.get());
  BN_sub_word(nMinus1.get(), 1);
  for (const BIGNUM* d : {one.get(), nMinus1.get()}) {
    Signer signer(curve.group.get(), d);
    EXPECT_EQ(signer.x, Bytes(curve.gx.get(), 24));
    for (int i = 0; i < 4; ++i) {
      Case c;
      c.msg = Message(rng);
      Signature sig = signer.Sign(c.msg);
      c = {c.msg, signer.x, signer.y, sig.r, sig.s};
      EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK);
      c.msg[10] ^= 0x40;
      EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_SIGNATURE_INVALID);
    }
  }
}

// The point with x = 0 lies on P-192; given with x = p it is the same key,
// since coordinates are reduced modulo p before the key test.
TEST(EcdsaVerify, KeyCoordinateGivenPlusP) {
  Curve curve;
  BnCtx ctx(BN_CTX_new());
  Bn zero = NewBn(), y = NewBn();
  BN_zero(zero.get());
  ASSERT_TRUE(BN_mod_sqrt(y.get(), curve.b.get(), curve.p.get(), ctx.get()));
  Point q(EC_POINT_new(curve.group.get()));
  ASSERT_TRUE(EC_POINT_set_affine_coordinates(curve.group.get(), q.get(), zero.get(), y.get(), ctx.get()));
  std::mt19937_64 rng(kCorpusStart + 2);
  ForgedSignature sig = SignWithoutKey(curve.group.get(), q.get(), rng);
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  Case c{sig.e, ByteVec(24, 0), Bytes(y.get(), 24), sig.r, sig.s};
  EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK);
  c.x = Bytes(curve.p.get(), 24);
  EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK);
  c.msg[23] ^= 1;
  EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_SIGNATURE_INVALID);
  c.x = ByteVec(24, 0);
  c.y = PlusOne(c.y);
  EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_KEY_INVALID);
}

// Each workspace serves one algorithm, and neither runs the callback.
TEST(EcdsaVerify, WorkspacesKeepToTheirAlgorithm) {
  static int calls = 0;
  calls = 0;
  auto count = [] { ++calls; };
  P192Fixture f;
  EslWorkSpaceBuffer<928> verifyWs;
  EslWorkSpaceBuffer<96> hashWs;
  ASSERT_EQ(esl_initWorkSpace(verifyWs.get(), 928, count), ESLR_OK);
  ASSERT_EQ(esl_initWorkSpace(hashWs.get(), 96, count), ESLR_OK);
  ASSERT_EQ(esl_initVerifyECDSA(verifyWs.get(), ravelin::kP192Domain, ravelin::kP192Extension), ESLR_OK);
  ASSERT_EQ(esl_initRIPEMD160(hashWs.get()), ESLR_OK);
  const uint8_t data[64] = {1, 2, 3};
  uint8_t digest[20];
  EXPECT_EQ(esl_updateRIPEMD160(verifyWs.get(), 64, data), ESLR_WORKSPACE_STATE);
  EXPECT_EQ(esl_finalizeRIPEMD160(verifyWs.get(), digest), ESLR_WORKSPACE_STATE);
  EXPECT_EQ(verifyWs.get()->state, 0xC600);
  const Case c = f.Valid();
  EXPECT_EQ(VerifyCase(hashWs.get(), c), ESLR_WORKSPACE_STATE);
  EXPECT_EQ(hashWs.get()->state, 0xC900);
  EXPECT_EQ(VerifyCase(verifyWs.get(), c), ESLR_OK);
  EXPECT_EQ(esl_updateRIPEMD160(hashWs.get(), 64, data), ESLR_OK);
  EXPECT_EQ(esl_finalizeRIPEMD160(hashWs.get(), digest), ESLR_OK);
  EXPECT_EQ(calls, 0);
}

// Fresh keys and messages from a fixed start value per shard, signed by
// OpenSSL: each signature verifies, and one change per case (a message bit,
// an r bit, an s bit, the key moved off the curve, in turn) is refused. Four
// shards of 250 cases make 1000 per run and let CTest run them side by side.
class EcdsaDifferential : public ::testing::TestWithParam<int> {};

TEST_P(EcdsaDifferential, OpenSslSignaturesVerifyAndChangesAreRefused) {
  Curve curve;
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  std::mt19937_64 rng(kCorpusStart + 100 + GetParam());
  BnCtx ctx(BN_CTX_new());
  constexpr int kCases = 250;
  int failures = 0;
  for (int i = 0; i < kCases && failures < 10; ++i) {
    Signer signer(curve.group.get(), RandomScalar(rng, curve.n.get()).get());
    Case c;
    c.msg = Message(rng);
    Signature sig = signer.Sign(c.msg);
    c = {c.msg, signer.x, signer.y, sig.r, sig.s};
    const EslResult ok = VerifyCase(w.ws(), c);
    EXPECT_EQ(ok, ESLR_OK) << "case " << i;
    Case bad = c;
    EslResult expected = ESLR_SIGNATURE_INVALID;
    switch (i % 4) {
      case 0: {
        const int bit = int(rng() % 160);
        bad.msg[4 + bit / 8] ^= uint8_t(1u << (bit % 8));
        break;
      }
      case 1: {
        const int bit = int(rng() % 192);
        bad.r[bit / 8] ^= uint8_t(1u << (bit % 8));
        break;
      }
      case 2: {
        const int bit = int(rng() % 192);
        bad.s[bit / 8] ^= uint8_t(1u << (bit % 8));
        break;
      }
      default: {
        bad.y = PlusOne(c.y);
        Bn x(BN_bin2bn(bad.x.data(), 24, nullptr)), y(BN_bin2bn(bad.y.data(), 24, nullptr));
        BN_nnmod(y.get(), y.get(), curve.p.get(), ctx.get());
        Point pt(EC_POINT_new(curve.group.get()));
        const bool onCurve =
            EC_POINT_set_affine_coordinates(curve.group.get(), pt.get(), x.get(), y.get(), ctx.get()) == 1;
        expected = onCurve ? ESLR_SIGNATURE_INVALID : ESLR_KEY_INVALID;
        break;
      }
    }
    const EslResult refused = VerifyCase(w.ws(), bad);
    EXPECT_EQ(refused, expected) << "case " << i << ", change " << i % 4;
    failures += (ok != ESLR_OK) + (refused != expected);
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, EcdsaDifferential, ::testing::Range(0, 4));

// The same verification on other curves: a = 0 (secp192k1), a general a
// (brainpoolP192r1), seven-word numbers (P-224), a group order one word
// longer than the prime (secp224k1) and eight-word numbers (P-256), each with
// blobs computed by OpenSSL.
TEST(EcdsaVerify, OtherCurvesWithBlobsFromOpenSsl) {
  struct Named {
    const char* name;
    int nid;
    int aIsMinus3;
  };
  const Named curves[] = {{"secp192k1", NID_secp192k1, 0},
                          {"brainpoolP192r1", NID_brainpoolP192r1, 0},
                          {"secp224r1", NID_secp224r1, 1},
                          {"secp224k1", NID_secp224k1, 0},
                          {"prime256v1", NID_X9_62_prime256v1, 1}};
  std::mt19937_64 rng(kCorpusStart + 4);
  for (const Named& named : curves) {
    SCOPED_TRACE(named.name);
    Group group(EC_GROUP_new_by_curve_name(named.nid));
    ASSERT_NE(group, nullptr);
    CurveBlobs blobs = BuildCurveBlobs(group.get());
    EslWorkSpaceBuffer<2048> buf;
    esl_initWorkSpace(buf.get(), 2048, nullptr);
    ASSERT_EQ(esl_initVerifyECDSA(buf.get(), blobs.domain.data(), blobs.extension.data()), ESLR_OK);
    int usable = 0;
    EXPECT_EQ(ecContextAt(ESL_WS_DATA(buf.get()), 2048, &usable)->aIsMinus3, named.aIsMinus3);
    Bn n = NewBn();
    EC_GROUP_get_order(group.get(), n.get(), nullptr);
    for (int i = 0; i < 6; ++i) {
      Signer signer(group.get(), RandomScalar(rng, n.get()).get());
      Case c;
      c.msg = Message(rng);
      Signature sig = signer.Sign(c.msg);
      c = {c.msg, signer.x, signer.y, sig.r, sig.s};
      EXPECT_EQ(VerifyCase(buf.get(), c), ESLR_OK) << i;
      Case bad = c;
      bad.msg[5] ^= 0x10;
      EXPECT_EQ(VerifyCase(buf.get(), bad), ESLR_SIGNATURE_INVALID) << i;
      bad = c;
      bad.y = PlusOne(c.y);
      EXPECT_EQ(VerifyCase(buf.get(), bad), ESLR_KEY_INVALID) << i;
    }
  }
}

// A message as long as n in bytes is refused when it has more bits than n:
// secp224k1's n has 225 bits in 29 bytes.
TEST(EcdsaVerify, MessageWithMoreBitsThanTheOrder) {
  Group group(EC_GROUP_new_by_curve_name(NID_secp224k1));
  CurveBlobs blobs = BuildCurveBlobs(group.get());
  ASSERT_EQ(blobs.nLen, 29);
  EslWorkSpaceBuffer<2048> buf;
  esl_initWorkSpace(buf.get(), 2048, nullptr);
  ASSERT_EQ(esl_initVerifyECDSA(buf.get(), blobs.domain.data(), blobs.extension.data()), ESLR_OK);
  Bn n = NewBn();
  EC_GROUP_get_order(group.get(), n.get(), nullptr);
  std::mt19937_64 rng(kCorpusStart + 5);
  Signer signer(group.get(), RandomScalar(rng, n.get()).get());
  // 226 bits: refused before anything else is looked at.
  ByteVec msg(29, 0);
  msg[0] = 0x02;
  Case c{msg, signer.x, signer.y, ByteVec{0}, ByteVec{0}};
  EXPECT_EQ(VerifyCase(buf.get(), c), ESLR_MESSAGE_TOO_LONG);
  // 225 bits: accepted. OpenSSL keeps the leftmost 225 bits of a 29-byte
  // digest, so it signs the value shifted left by 7 bits.
  msg[0] = 0x01;
  msg[28] = 0x07;
  Bn e(BN_bin2bn(msg.data(), 29, nullptr));
  BN_lshift(e.get(), e.get(), 7);
  Signature sig = signer.Sign(Bytes(e.get(), 29));
  c = {msg, signer.x, signer.y, sig.r, sig.s};
  EXPECT_EQ(VerifyCase(buf.get(), c), ESLR_OK);
  c.msg.push_back(0);
  EXPECT_EQ(VerifyCase(buf.get(), c), ESLR_MESSAGE_TOO_LONG);
}

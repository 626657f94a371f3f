// SPDX-License-Identifier: Apache-2.0
// esl_verifyECDSA at the edges of its values: a sum whose x lies in [n, p)
// (so r = x - n), r = n - 1 and s = n - 1, keys given as y + p or x + p, and
// every message length from 0 to 64 bytes against an OpenSSL model of the
// verdict. The valid cases are built with OpenSSL's EC arithmetic by choosing
// the point u1*G + u2*Q first and deriving the key from it.
#include "EcdsaSigner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "EcTestUtil.h"
#include "esl/esl.h"

using namespace ectest;

namespace {

constexpr uint64_t kCorpusStart = 0x65646765u;

struct Edges {
  Curve curve;
  BnCtx c{BN_CTX_new()};
  std::mt19937_64 rng{kCorpusStart};

  // k * G.
  Point Mul(const BIGNUM* k) {
    Point r(EC_POINT_new(curve.group.get()));
    EC_POINT_mul(curve.group.get(), r.get(), k, nullptr, nullptr, c.get());
    return r;
  }

  // The point with the given x and the given parity of y, if x is on the curve.
  bool PointAtX(const BIGNUM* x, int yBit, Point& out) {
    out = Point(EC_POINT_new(curve.group.get()));
    return EC_POINT_set_compressed_coordinates(curve.group.get(), out.get(), x, yBit, c.get()) == 1;
  }

  // A valid case whose sum u1*G + u2*Q is R: u1 at random, u2 = r / s, Q =
  // (R - u1*G) / u2, e = u1 * s. s is drawn at random unless given.
  Case ForSum(const EC_POINT* R, const BIGNUM* sGiven = nullptr) {
    const BIGNUM* n = curve.n.get();
    Bn rx = NewBn(), r = NewBn(), s = NewBn(), sInv = NewBn(), u1 = RandomScalar(rng, n), u2 = NewBn(),
       u2Inv = NewBn(), e = NewBn(), minusU1 = NewBn();
    EC_POINT_get_affine_coordinates(curve.group.get(), R, rx.get(), nullptr, c.get());
    BN_nnmod(r.get(), rx.get(), n, c.get());
    if (sGiven) BN_copy(s.get(), sGiven);
    else s = RandomScalar(rng, n);
    BN_mod_inverse(sInv.get(), s.get(), n, c.get());
    BN_mod_mul(u2.get(), r.get(), sInv.get(), n, c.get());
    BN_mod_inverse(u2Inv.get(), u2.get(), n, c.get());
    BN_mod_mul(e.get(), u1.get(), s.get(), n, c.get());
    // Q = u2^-1 * R + (-u1 * u2^-1) * G
    BN_mod_sub(minusU1.get(), n, u1.get(), n, c.get());
    BN_mod_mul(minusU1.get(), minusU1.get(), u2Inv.get(), n, c.get());
    Point q(EC_POINT_new(curve.group.get()));
    EC_POINT_mul(curve.group.get(), q.get(), minusU1.get(), R, u2Inv.get(), c.get());
    Bn qx = NewBn(), qy = NewBn();
    EC_POINT_get_affine_coordinates(curve.group.get(), q.get(), qx.get(), qy.get(), c.get());
    return Case{Bytes(e.get(), 24), Bytes(qx.get(), 24), Bytes(qy.get(), 24), Bytes(r.get(), 24), Bytes(s.get(), 24)};
  }
};

// v + w as 24 bytes (the sum must fit).
ByteVec Plus(const ByteVec& v, const BIGNUM* w) {
  Bn b(BN_bin2bn(v.data(), int(v.size()), nullptr));
  BN_add(b.get(), b.get(), w);
  return Bytes(b.get(), 24);
}

}  // namespace

// x in [n, p): the affine x of the sum is reduced modulo n before it is
// compared, so r = x - n is valid and r = x itself (not below n) is not.
TEST(EcdsaEdgeCases, SumWithXBetweenNAndP) {
  Edges f;
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  int found = 0;
  // From t = 1: x = n itself would give r = 0, which no signature has.
  for (unsigned long t = 1; found < 6 && t < 200; ++t) {
    Bn x(BN_dup(f.curve.n.get()));
    BN_add_word(x.get(), t * 0x1000193u);  // spread over the range, still far below p
    ASSERT_LT(BN_cmp(x.get(), f.curve.p.get()), 0);
    Point R(nullptr);
    if (!f.PointAtX(x.get(), int(t & 1), R)) continue;
    ++found;
    Case c = f.ForSum(R.get());
    Bn r(BN_bin2bn(c.r.data(), 24, nullptr));
    Bn expectedR = NewBn();
    BN_sub(expectedR.get(), x.get(), f.curve.n.get());
    ASSERT_EQ(BN_cmp(r.get(), expectedR.get()), 0);
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK) << t;
    Case unreduced = c;
    unreduced.r = Bytes(x.get(), 24);  // at or above n: out of range
    EXPECT_EQ(VerifyCase(w.ws(), unreduced), ESLR_SIGNATURE_INVALID) << t;
    c.msg[20] ^= 0x08;
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_SIGNATURE_INVALID) << t;
  }
  EXPECT_EQ(found, 6);
}

// r = n - 1 from the point whose x is n - 1, and s = n - 1: the largest values
// the range test lets through.
TEST(EcdsaEdgeCases, LargestRAndS) {
  Edges f;
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  Bn nMinus1(BN_dup(f.curve.n.get()));
  BN_sub_word(nMinus1.get(), 1);
  for (int yBit : {0, 1}) {
    Point R(nullptr);
    ASSERT_TRUE(f.PointAtX(nMinus1.get(), yBit, R)) << "x = n - 1 lies on P-192";
    Case c = f.ForSum(R.get());
    EXPECT_EQ(c.r, Bytes(nMinus1.get(), 24));
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK) << yBit;
    c.msg[23] ^= 1;
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_SIGNATURE_INVALID);
  }
  for (int i = 0; i < 4; ++i) {
    Point R = f.Mul(RandomScalar(f.rng, f.curve.n.get()).get());
    Case c = f.ForSum(R.get(), nMinus1.get());
    EXPECT_EQ(c.s, Bytes(nMinus1.get(), 24));
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK) << i;
    c.r[23] ^= 1;
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_SIGNATURE_INVALID);
  }
}

// Keys with a small coordinate, given once as it is and once plus p: the
// key is read modulo p. A coordinate one above that is not on the curve.
TEST(EcdsaEdgeCases, KeyCoordinatePlusPFromTheSmallCoordinateVectors) {
  Edges f;
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  std::ifstream in(std::string(RAVELIN_VECTORS_DIR) + "/p192_small_coordinates.txt");
  ASSERT_TRUE(in) << "p192_small_coordinates.txt";
  int smallX = 0, smallY = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string xHex, yHex;
    fields >> xHex >> yHex;
    Bn x = HexBn(xHex), y = HexBn(yHex);
    Point q(EC_POINT_new(f.curve.group.get()));
    ASSERT_TRUE(EC_POINT_set_affine_coordinates(f.curve.group.get(), q.get(), x.get(), y.get(), f.c.get())) << line;
    ForgedSignature sig = SignWithoutKey(f.curve.group.get(), q.get(), f.rng);
    Case c{sig.e, Bytes(x.get(), 24), Bytes(y.get(), 24), sig.r, sig.s};
    ASSERT_EQ(VerifyCase(w.ws(), c), ESLR_OK) << line;
    const bool yIsSmall = BN_num_bits(y.get()) <= 64;
    ByteVec& coordinate = yIsSmall ? c.y : c.x;
    coordinate = Plus(coordinate, f.curve.p.get());
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_OK) << line << (yIsSmall ? " as y + p" : " as x + p");
    Bn one = NewBn();
    BN_one(one.get());
    coordinate = Plus(coordinate, one.get());
    EXPECT_EQ(VerifyCase(w.ws(), c), ESLR_KEY_INVALID) << line;
    ++(yIsSmall ? smallY : smallX);
  }
  EXPECT_EQ(smallX, 6);
  EXPECT_EQ(smallY, 6);
}

// Message lengths 0 to 64, each with a signature OpenSSL made over those
// bytes and one made over other bytes. The model: an empty value and one
// longer than n (24 bytes) are refused; otherwise the verdict is OpenSSL's.
TEST(EcdsaEdgeCases, MessageLengthsAgainstAnOpenSslModel) {
  Edges f;
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  Signer signer(f.curve.group.get(), RandomScalar(f.rng, f.curve.n.get()).get());
  EC_KEY* key = EC_KEY_new();
  EC_KEY_set_group(key, f.curve.group.get());
  EC_KEY_set_private_key(key, signer.d());
  Point pub(EC_POINT_new(f.curve.group.get()));
  EC_POINT_mul(f.curve.group.get(), pub.get(), signer.d(), nullptr, nullptr, f.c.get());
  EC_KEY_set_public_key(key, pub.get());
  for (int len = 0; len <= 64; ++len) {
    // One byte more than the length, so that even the empty value has an address.
    ByteVec msg(len + 1), other(len + 1);
    for (uint8_t& b : msg) b = uint8_t(f.rng());
    for (uint8_t& b : other) b = uint8_t(f.rng());
    for (const ByteVec* signedBytes : {&msg, &other}) {
      Signature sig = signer.Sign(ByteVec(signedBytes->begin(), signedBytes->begin() + len + (signedBytes == &other)));
      ECDSA_SIG* osslSig = ECDSA_SIG_new();
      ECDSA_SIG_set0(osslSig, BN_bin2bn(sig.r.data(), 24, nullptr), BN_bin2bn(sig.s.data(), 24, nullptr));
      const int openSsl = ECDSA_do_verify(msg.data(), len, osslSig, key);
      ECDSA_SIG_free(osslSig);
      ASSERT_GE(openSsl, 0) << len;
      const EslResult model = (len == 0 || len > 24) ? ESLR_MESSAGE_TOO_LONG
                              : openSsl == 1         ? ESLR_OK
                                                     : ESLR_SIGNATURE_INVALID;
      const EslResult ours = esl_verifyECDSA(w.ws(), uint16_t(len), msg.data(), signer.x.data(), signer.y.data(), 24,
                                             sig.r.data(), 24, sig.s.data());
      EXPECT_EQ(ours, model) << "length " << len << (signedBytes == &msg ? ", own" : ", other");
      // The model itself: OpenSSL accepts the own signature and refuses the other one.
      if (len >= 1 && len <= 24) {
        EXPECT_EQ(model, signedBytes == &msg ? ESLR_OK : ESLR_SIGNATURE_INVALID) << len;
      }
    }
  }
  EC_KEY_free(key);
}

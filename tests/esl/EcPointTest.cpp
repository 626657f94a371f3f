// SPDX-License-Identifier: Apache-2.0
// Jacobian point arithmetic and the simultaneous multiplication, against
// OpenSSL's EC_POINT functions on P-192.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "EcPointFixture.h"
#include "EcTestUtil.h"
#include "esl/ec_mult.h"
#include "esl/ec_point.h"

using namespace ectest;

namespace {

// Seed of the random generator for the point sums; the twin tests seed with one above it, so the
// two tests draw different values.
constexpr uint64_t kCorpusStart = 0x65635F70u;

}  // namespace

// Three verdicts of ecIsOnCurve: the generator passes, the generator with y + 1 fails, and a valid
// point with its infinity flag set fails.
TEST(EcPoints, OnCurveTest) {
  Fixture f;
  Pt g = f.FromOpenSsl(EC_GROUP_get0_generator(f.curve.group.get()));
  EXPECT_EQ(ecIsOnCurve(&g.rec, f.ctx()), 1);
  Pt off;
  off.x = WordsOf(f.curve.gx.get(), 6);
  Bn y1(BN_dup(f.curve.gy.get()));
  BN_add_word(y1.get(), 1);
  off.y = WordsOf(y1.get(), 6);
  // The record has no Z array and is marked affine, so only X and Y in Montgomery form describe
  // the point.
  off.rec = {off.x.data(), off.y.data(), nullptr, 1, 0};
  ecToMontgomery(&off.rec, f.ctx());
  EXPECT_EQ(ecIsOnCurve(&off.rec, f.ctx()), 0);
  g.rec.isInfinity = 1;
  EXPECT_EQ(ecIsOnCurve(&g.rec, f.ctx()), 0);

  // x = 0 given as p: reduced on the way into Montgomery form.
  Bn zero = NewBn(), y = NewBn();
  BN_zero(zero.get());
  // With x = 0 the curve equation leaves y^2 = b, so a square root of b gives a point with x = 0;
  // the assertion stops the test if b has no root.
  ASSERT_TRUE(BN_mod_sqrt(y.get(), f.curve.b.get(), f.curve.p.get(), f.c.get()));
  // 0 and p stand for the same field element; both must give the Montgomery form of 0, which is 0
  // * R mod p = 0, so every X word is zero.
  for (const BIGNUM* x : {zero.get(), f.curve.p.get()}) {
    Pt q;
    q.x = WordsOf(x, 6);
    q.y = WordsOf(y.get(), 6);
    q.rec = {q.x.data(), q.y.data(), nullptr, 1, 0};
    ecToMontgomery(&q.rec, f.ctx());
    EXPECT_EQ(q.x, Num(6, 0));
    EXPECT_EQ(ecIsOnCurve(&q.rec, f.ctx()), 1);
  }
}

TEST(EcPoints, AdditionWithTheInfinitePoint) {
  Fixture f;
  Pt p = f.FromOpenSsl(f.MulWord(5).get());
  // 2 * 5G = 10G, with a Z other than R mod p.
  Pt acc = f.JacobianDouble(p);  // 10G
  const Pt before(acc);
  Pt inf;
  inf.rec.isInfinity = 1;
  inf.rec.isAffine = 1;
  // The infinite point is flagged affine and has zero coordinates; adding it must leave every word
  // of acc unchanged, Z included.
  ecAdd(&acc.rec, &inf.rec, f.ctx());
  EXPECT_EQ(acc.x, before.x);
  EXPECT_EQ(acc.y, before.y);
  EXPECT_EQ(acc.z, before.z);
  EXPECT_EQ(acc.rec.isInfinity, 0);

  Pt start;
  start.rec.isInfinity = 1;
  // Infinity plus an affine point takes that point's X and Y but becomes Jacobian, with Z set to
  // the Montgomery one.
  ecAdd(&start.rec, &p.rec, f.ctx());
  EXPECT_EQ(start.rec.isInfinity, 0);
  EXPECT_EQ(start.rec.isAffine, 0);
  EXPECT_EQ(start.x, p.x);
  EXPECT_EQ(start.y, p.y);
  EXPECT_EQ(start.z, f.MontOne());

  Pt dbl;
  dbl.rec.isInfinity = 1;
  ecDouble(&dbl.rec, f.ctx());
  EXPECT_EQ(dbl.rec.isInfinity, 1);
}

TEST(EcPoints, OppositeAndEqualPoints) {
  Fixture f;
  Point g5 = f.MulWord(5);
  Pt p = f.FromOpenSsl(g5.get());
  // The inversion works on a duplicate, so g5 stays 5G.
  Point neg(EC_POINT_dup(g5.get(), f.curve.group.get()));
  EC_POINT_invert(f.curve.group.get(), neg.get(), f.c.get());
  Pt minus = f.FromOpenSsl(neg.get());

  // Mixed: P + (-P) and P + P.
  Pt a;
  // P and -P share their x, as do P and P; the addition must give infinity for the first pair and
  // 2P = 10G for the second.
  ecCopyPoint(&a.rec, &p.rec, f.ctx());
  ecAdd(&a.rec, &minus.rec, f.ctx());
  EXPECT_EQ(a.rec.isInfinity, 1);
  Pt b;
  ecCopyPoint(&b.rec, &p.rec, f.ctx());
  ecAdd(&b.rec, &p.rec, f.ctx());
  EXPECT_EQ(b.rec.isInfinity, 0);
  EXPECT_EQ(f.Plain(b), f.Expected(f.MulWord(10).get()));

  // Jacobian on both sides, with Z other than one: 2P + (-2P), 2P + 2P.
  Pt j1 = f.JacobianDouble(p), j2 = f.JacobianDouble(p), jm = f.JacobianDouble(minus);
  // 10G + 10G, both Jacobian, gives 20G.
  ecAdd(&j1.rec, &j2.rec, f.ctx());
  EXPECT_EQ(f.Plain(j1), f.Expected(f.MulWord(20).get()));
  Pt j3 = f.JacobianDouble(p);
  ecAdd(&j3.rec, &jm.rec, f.ctx());
  EXPECT_EQ(j3.rec.isInfinity, 1);

  // A doubling equals the addition of a point to itself.
  Pt d = f.JacobianDouble(p);
  // Plain turns both into plain affine coordinates, so records with different Z but the same point
  // compare equal.
  EXPECT_EQ(f.Plain(d), f.Plain(b));
}

TEST(EcPoints, DoublingAPointWithYZero) {
  Fixture f;
  // Not a curve point (P-192 has none of order two); the doubling only
  // looks at Y.
  Pt p;
  // Y stays all zero and Z is the Montgomery one, so the record is the Jacobian point (7, 0, 1); a
  // Y of zero must double to infinity.
  p.x[0] = 7;
  const Num rModP = f.MontOne();
  std::copy(rModP.begin(), rModP.end(), p.z.begin());
  ecDouble(&p.rec, f.ctx());
  EXPECT_EQ(p.rec.isInfinity, 1);
}

TEST(EcPoints, RandomSumsAgainstOpenSsl) {
  Fixture f;
  std::mt19937_64 rng(kCorpusStart);
  for (int i = 0; i < 40; ++i) {
    Bn k1 = NewBn(), k2 = NewBn();
    // k2 is below 2^63; k1 is also shifted left by 0 to 119 bits, e.g. a shift of 100 gives a
    // scalar below 2^163, so scalar sizes range over most of the order.
    BN_set_word(k1.get(), rng() >> 1);
    BN_set_word(k2.get(), rng() >> 1);
    BN_lshift(k1.get(), k1.get(), int(rng() % 120));
    Point p1 = f.Mul(k1.get()), p2 = f.Mul(k2.get());
    Pt a = f.FromOpenSsl(p1.get()), b = f.FromOpenSsl(p2.get());
    Point sum(EC_POINT_new(f.curve.group.get())), twice(EC_POINT_new(f.curve.group.get()));
    // Jacobian (Z != 1) plus affine, and Jacobian plus Jacobian.
    Pt ja = f.JacobianDouble(a);
    // Expected 2 * p1 + p2; OpenSSL doubles and then adds, as the record path does.
    ecAdd(&ja.rec, &b.rec, f.ctx());
    EC_POINT_dbl(f.curve.group.get(), twice.get(), p1.get(), f.c.get());
    EC_POINT_add(f.curve.group.get(), sum.get(), twice.get(), p2.get(), f.c.get());
    EXPECT_EQ(f.Plain(ja), f.Expected(sum.get())) << i;
    Pt jb = f.JacobianDouble(b), jc = f.JacobianDouble(a);
    // Expected 2 * p1 + 2 * p2; twice still holds 2 * p1 and sum is overwritten.
    ecAdd(&jc.rec, &jb.rec, f.ctx());
    Point twiceB(EC_POINT_new(f.curve.group.get()));
    EC_POINT_dbl(f.curve.group.get(), twiceB.get(), p2.get(), f.c.get());
    EC_POINT_add(f.curve.group.get(), sum.get(), twice.get(), twiceB.get(), f.c.get());
    EXPECT_EQ(f.Plain(jc), f.Expected(sum.get())) << i;
  }
}

TEST(EcPoints, ToAffine) {
  Fixture f;
  Pt g = f.FromOpenSsl(EC_GROUP_get0_generator(f.curve.group.get()));
  Pt twoG = f.JacobianDouble(g);
  const auto expected = f.Expected(f.MulWord(2).get());

  Pt plain(twoG);
  // With keepMontgomery 0 the coordinates come out plain, the call returns 1 and the affine flag
  // is left at 0.
  EXPECT_EQ(ecToAffine(&plain.rec, f.ctx(), 0), 1);
  EXPECT_EQ(std::make_pair(plain.x, plain.y), expected);
  EXPECT_EQ(plain.rec.isAffine, 0);  // left as it was

  Pt mont(twoG);
  // With keepMontgomery 1 the coordinates stay in Montgomery form, equal to those FromOpenSsl
  // makes for 2G, and the record is flagged affine.
  EXPECT_EQ(ecToAffine(&mont.rec, f.ctx(), 1), 1);
  EXPECT_EQ(mont.rec.isAffine, 1);
  EXPECT_EQ(mont.x, f.FromOpenSsl(f.MulWord(2).get()).x);
  EXPECT_EQ(mont.y, f.FromOpenSsl(f.MulWord(2).get()).y);

  Pt inf(twoG);
  inf.rec.isInfinity = 1;
  // Infinity and a zero Z both make the call return 0 and leave X and Y untouched.
  EXPECT_EQ(ecToAffine(&inf.rec, f.ctx(), 0), 0);
  EXPECT_EQ(inf.x, twoG.x);
  EXPECT_EQ(inf.y, twoG.y);
  Pt zeroZ(twoG);
  std::fill(zeroZ.z.begin(), zeroZ.z.end(), 0u);
  EXPECT_EQ(ecToAffine(&zeroZ.rec, f.ctx(), 0), 0);
  EXPECT_EQ(zeroZ.x, twoG.x);
  EXPECT_EQ(zeroZ.y, twoG.y);

  // An affine result off the curve is refused without keepMontgomery.
  Pt bent(twoG);
  bent.y[0] ^= 1;
  EXPECT_EQ(ecToAffine(&bent.rec, f.ctx(), 0), 0);
}

namespace {

struct TwinResult {
  // Pt's copy points rec at the copy's own arrays, so returning the pair by value keeps both
  // records valid.
  Pt S, acc;
};

// The scalars go in as six words, least significant first, so they must be below 2^192; every call
// checks that the accumulator comes back Jacobian.
TwinResult Twin(Fixture& f, const Pt& P, const Pt& Q, const BIGNUM* u1, const BIGNUM* u2) {
  TwinResult r;
  Num w1 = WordsOf(u1, 6), w2 = WordsOf(u2, 6);
  ecTwinMul(&P.rec, &Q.rec, w1.data(), w2.data(), &r.S.rec, &r.acc.rec, f.ctx());
  EXPECT_EQ(r.acc.rec.isAffine, 0);
  return r;
}

// u1*G + u2*Q by OpenSSL.
Point TwinExpected(Fixture& f, const EC_POINT* Q, const BIGNUM* u1, const BIGNUM* u2) {
  Point r(EC_POINT_new(f.curve.group.get()));
  // OpenSSL's generator takes u1, so this matches Twin only when P is G, as it is at its one call.
  EC_POINT_mul(f.curve.group.get(), r.get(), u1, Q, u2, f.c.get());
  return r;
}

}  // namespace

TEST(EcTwinMul, RandomScalarsAgainstOpenSsl) {
  Fixture f;
  std::mt19937_64 rng(kCorpusStart + 1);
  Pt g = f.FromOpenSsl(EC_GROUP_get0_generator(f.curve.group.get()));
  for (int i = 0; i < 20; ++i) {
    Bn d = Below(rng, f.curve.n.get()), u1 = Below(rng, f.curve.n.get()), u2 = Below(rng, f.curve.n.get());
    // For i = 4, 9, 14 and 19, u1 loses its low 100 bits and is below 2^92, so its top words are
    // zero.
    if (i % 5 == 4) BN_rshift(u1.get(), u1.get(), 100);  // top bits zero
    Point q = f.Mul(d.get());
    Pt Q = f.FromOpenSsl(q.get());
    TwinResult r = Twin(f, g, Q, u1.get(), u2.get());
    EXPECT_EQ(f.Plain(r.acc), f.Expected(TwinExpected(f, q.get(), u1.get(), u2.get()).get())) << i;
    // S is the affine G + Q in Montgomery form.
    Point sum(EC_POINT_new(f.curve.group.get()));
    // OpenSSL's G + Q is the expected S.
    EC_POINT_add(f.curve.group.get(), sum.get(), EC_GROUP_get0_generator(f.curve.group.get()), q.get(), f.c.get());
    EXPECT_EQ(r.S.rec.isAffine, 1);
    EXPECT_EQ(f.Plain(r.S), f.Expected(sum.get()));
  }
}

TEST(EcTwinMul, SmallAndEqualScalarsAndSpecialKeys) {
  Fixture f;
  const EC_POINT* gen = EC_GROUP_get0_generator(f.curve.group.get());
  Pt g = f.FromOpenSsl(gen);
  Point q7 = f.MulWord(7);
  Pt Q = f.FromOpenSsl(q7.get());
  Bn zero = NewBn(), one = NewBn(), u1 = NewBn(), u2 = NewBn();
  BN_zero(zero.get());
  BN_one(one.get());

  // Both scalars zero: the accumulator is infinity and cannot be made affine.
  TwinResult r = Twin(f, g, Q, zero.get(), zero.get());
  EXPECT_EQ(r.acc.rec.isInfinity, 1);
  EXPECT_EQ(ecToAffine(&r.acc.rec, f.ctx(), 0), 0);
  r = Twin(f, g, Q, one.get(), zero.get());
  EXPECT_EQ(f.Plain(r.acc), f.Expected(gen));
  r = Twin(f, g, Q, zero.get(), one.get());
  EXPECT_EQ(f.Plain(r.acc), f.Expected(q7.get()));

  // Q = P: S is 2P and the result (u1 + u2) P.
  BN_set_word(u1.get(), 0x123456789ULL);
  BN_set_word(u2.get(), 0xFEDCBA987ULL);
  // u1 + u2 = 0x123456789 + 0xFEDCBA987 = 0x1111111110, the scalar of the expected result.
  r = Twin(f, g, g, u1.get(), u2.get());
  EXPECT_EQ(f.Plain(r.S), f.Expected(f.MulWord(2).get()));
  Bn sum = NewBn();
  BN_add(sum.get(), u1.get(), u2.get());
  EXPECT_EQ(f.Plain(r.acc), f.Expected(f.Mul(sum.get()).get()));

  // Q = -P: S is the point at infinity and the result (u1 - u2) P; equal
  // scalars give the point at infinity.
  Point negG(EC_POINT_dup(gen, f.curve.group.get()));
  EC_POINT_invert(f.curve.group.get(), negG.get(), f.c.get());
  Pt minusG = f.FromOpenSsl(negG.get());
  // The scalars are swapped, so the result is u2 * G - u1 * G = (0xFEDCBA987 - 0x123456789) G =
  // 0xECA8641FE * G.
  r = Twin(f, g, minusG, u2.get(), u1.get());
  EXPECT_EQ(r.S.rec.isInfinity, 1);
  Bn diff = NewBn();
  BN_sub(diff.get(), u2.get(), u1.get());
  EXPECT_EQ(f.Plain(r.acc), f.Expected(f.Mul(diff.get()).get()));
  r = Twin(f, g, minusG, u1.get(), u1.get());
  EXPECT_EQ(r.acc.rec.isInfinity, 1);
  EXPECT_EQ(ecToAffine(&r.acc.rec, f.ctx(), 0), 0);
  // n - 1 and 1 with Q = G: the sum n * G, reached through a doubling chain.
  Bn nMinus1(BN_dup(f.curve.n.get()));
  BN_sub_word(nMinus1.get(), 1);
  // (n - 1) G + 1 * G = n * G, the point at infinity.
  r = Twin(f, g, g, nMinus1.get(), one.get());
  EXPECT_EQ(r.acc.rec.isInfinity, 1);
}

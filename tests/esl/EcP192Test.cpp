// SPDX-License-Identifier: Apache-2.0
// The P-192 fast path of the point arithmetic and of the simultaneous
// multiplication against the reference functions of esl/ec_point.h and
// esl/ec_mult.h: the same step lists must give the same coordinates, bit for
// bit, special cases included.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "EcPointFixture.h"
#include "EcTestUtil.h"
#include "esl/ec_mult.h"
#include "esl/ec_p192.h"
#include "esl/ec_point.h"
#include "esl/field.h"

using namespace ectest;

namespace {

constexpr uint64_t kCorpusStart = 0x70313932u;

struct FastFixture : Fixture {
  std::mt19937_64 rng{kCorpusStart};

  // One of 32 random multiples of G, affine in Montgomery form; Jacobian()
  // gives each of them ever new coordinates.
  std::vector<Pt> pool;
  Pt RandomAffine() {
    if (pool.empty()) {
      for (int i = 0; i < 32; ++i) {
        Bn k = Below(rng, curve.n.get());
        BN_add_word(k.get(), 1);
        pool.push_back(FromOpenSsl(Mul(k.get()).get()));
      }
    }
    return pool[rng() % pool.size()];
  }
  // The same point in Jacobian form with a random Z: (x Z^2, y Z^3, Z).
  Pt Jacobian(const Pt& affine) {
    Pt j;
    Bn z = Below(rng, curve.p.get());
    BN_add_word(z.get(), 1);
    j.z = WordsOf(z.get(), 6);  // any residue is the Montgomery form of some Z
    const MontModulus* f = &ctx()->field;
    Num z2(7), z3(7), t(7);
    montMul(j.z.data(), j.z.data(), z2.data(), f);
    montMul(z2.data(), j.z.data(), z3.data(), f);
    montMul(affine.x.data(), z2.data(), t.data(), f);
    j.x.assign(t.begin(), t.begin() + 6);
    montMul(affine.y.data(), z3.data(), t.data(), f);
    j.y.assign(t.begin(), t.begin() + 6);
    j.rec = {j.x.data(), j.y.data(), j.z.data(), 0, 0};  // z was replaced
    return j;
  }
  Pt Negated(const Pt& p) {
    Pt q(p);
    Num zero(6, 0);
    modSub(zero.data(), p.y.data(), q.y.data(), &ctx()->field);
    return q;
  }
};

// Coordinates and flags alike.
void ExpectSame(const Pt& fast, const Pt& ref, const char* what, int i) {
  EXPECT_EQ(fast.rec.isInfinity, ref.rec.isInfinity) << what << " " << i;
  EXPECT_EQ(fast.rec.isAffine, ref.rec.isAffine) << what << " " << i;
  EXPECT_EQ(fast.x, ref.x) << what << " " << i;
  EXPECT_EQ(fast.y, ref.y) << what << " " << i;
  if (!fast.rec.isAffine) {
    EXPECT_EQ(fast.z, ref.z) << what << " " << i;
  }
}

}  // namespace

TEST(EcP192, UsedForP192Only) {
  FastFixture f;
  EXPECT_TRUE(ecUsesP192Path(f.ctx()));
  EcContext other = *f.ctx();
  other.aIsMinus3 = 0;  // the fast doubling knows a = -3 only
  EXPECT_FALSE(ecUsesP192Path(&other));
  other = *f.ctx();
  other.field = other.order;
  EXPECT_FALSE(ecUsesP192Path(&other));
}

TEST(EcP192, DoublingMatchesTheReference) {
  FastFixture f;
  for (int i = 0; i < 2000; ++i) {
    Pt a = f.Jacobian(f.RandomAffine());
    if (i % 7 == 0) {
      const Pt affine = f.RandomAffine();
      ecCopyPoint(&a.rec, &affine.rec, f.ctx());  // Z = one
    }
    Pt fast(a), ref(a);
    ecDoubleP192(&fast.rec, f.ctx());
    ecDouble(&ref.rec, f.ctx());
    ExpectSame(fast, ref, "double", i);
  }
  // The point at infinity stays so; a Y of zero gives it.
  Pt inf = f.Jacobian(f.RandomAffine());
  inf.rec.isInfinity = 1;
  Pt fast(inf);
  ecDoubleP192(&fast.rec, f.ctx());
  ExpectSame(fast, inf, "infinity", 0);
  Pt flat = f.Jacobian(f.RandomAffine());
  flat.y.assign(6, 0);
  Pt ref(flat);
  fast = flat;
  ecDoubleP192(&fast.rec, f.ctx());
  ecDouble(&ref.rec, f.ctx());
  EXPECT_EQ(fast.rec.isInfinity, 1);
  ExpectSame(fast, ref, "y zero", 0);
}

TEST(EcP192, MixedAdditionMatchesTheReference) {
  FastFixture f;
  auto check = [&](const Pt& p0, const Pt& p1, const char* what, int i) {
    Pt fast(p0), ref(p0);
    ecAddP192(&fast.rec, &p1.rec, f.ctx());
    ecAdd(&ref.rec, &p1.rec, f.ctx());
    ExpectSame(fast, ref, what, i);
    return fast;
  };
  for (int i = 0; i < 2000; ++i) check(f.Jacobian(f.RandomAffine()), f.RandomAffine(), "random", i);
  Pt p1 = f.RandomAffine(), p0 = f.Jacobian(p1);
  // Equal points double; opposite points give the point at infinity.
  EXPECT_EQ(check(p0, p1, "equal", 0).rec.isInfinity, 0);
  EXPECT_EQ(check(p0, f.Negated(p1), "opposite", 0).rec.isInfinity, 1);
  // An infinite addend changes nothing; an infinite acc takes the addend
  // with Z = one.
  Pt inf1(p1);
  inf1.rec.isInfinity = 1;
  check(p0, inf1, "addend at infinity", 0);
  Pt inf0(p0);
  inf0.rec.isInfinity = 1;
  Pt taken = check(inf0, p1, "acc at infinity", 0);
  EXPECT_EQ(taken.z, f.MontOne());
}

TEST(EcP192, ToAffineMatchesTheReference) {
  FastFixture f;
  for (int i = 0; i < 200; ++i) {
    const Pt a = f.Jacobian(f.RandomAffine());
    for (int keep : {0, 1}) {
      Pt fast(a), ref(a);
      const int fastResult = ecToAffineP192(&fast.rec, f.ctx(), keep);
      EXPECT_EQ(fastResult, ecToAffine(&ref.rec, f.ctx(), keep));
      EXPECT_EQ(fastResult, 1);
      ExpectSame(fast, ref, keep ? "keep" : "plain", i);
    }
  }
  // Infinity, Z = 0 and a result off the curve give 0, as the reference does.
  Pt inf = f.Jacobian(f.RandomAffine()), zeroZ = f.Jacobian(f.RandomAffine()), bent = f.Jacobian(f.RandomAffine());
  inf.rec.isInfinity = 1;
  zeroZ.z.assign(6, 0);
  bent.y[0] ^= 1;
  for (const Pt& a : {inf, zeroZ, bent}) {
    Pt fast(a), ref(a);
    EXPECT_EQ(ecToAffineP192(&fast.rec, f.ctx(), 0), 0);
    EXPECT_EQ(ecToAffine(&ref.rec, f.ctx(), 0), 0);
    ExpectSame(fast, ref, "refused", 0);
  }
}

TEST(EcP192, TwinMultiplicationMatchesTheReference) {
  FastFixture f;
  const Pt g = f.FromOpenSsl(EC_GROUP_get0_generator(f.curve.group.get()));
  struct Run {
    Pt q;
    Bn u1, u2;
  };
  std::vector<Run> runs;
  for (int i = 0; i < 24; ++i) {
    Run r{f.RandomAffine(), Below(f.rng, f.curve.n.get()), Below(f.rng, f.curve.n.get())};
    if (i % 4 == 3) BN_rshift(r.u1.get(), r.u1.get(), 120);  // top bits zero
    runs.push_back(std::move(r));
  }
  Bn zero = NewBn(), one = NewBn(), nMinus1(BN_dup(f.curve.n.get()));
  BN_zero(zero.get());
  BN_one(one.get());
  BN_sub_word(nMinus1.get(), 1);
  const Pt minusG = f.Negated(g);
  auto add = [&](const Pt& q, const BIGNUM* u1, const BIGNUM* u2) {
    runs.push_back(Run{q, Bn(BN_dup(u1)), Bn(BN_dup(u2))});
  };
  add(f.RandomAffine(), zero.get(), zero.get());   // infinity
  add(f.RandomAffine(), one.get(), zero.get());    // G
  add(f.RandomAffine(), zero.get(), one.get());    // Q
  add(g, runs[0].u1.get(), runs[0].u2.get());      // Q = G: S = 2G
  add(minusG, runs[1].u1.get(), runs[1].u2.get()); // Q = -G: S at infinity
  add(minusG, runs[2].u1.get(), runs[2].u1.get()); // and the sum at infinity
  add(g, nMinus1.get(), one.get());                // n G through a doubling chain
  for (size_t i = 0; i < runs.size(); ++i) {
    const Run& r = runs[i];
    Num w1 = WordsOf(r.u1.get(), 6), w2 = WordsOf(r.u2.get(), 6);
    Pt fastS, fastAcc, refS, refAcc;
    ecTwinMulP192(&g.rec, &r.q.rec, w1.data(), w2.data(), &fastS.rec, &fastAcc.rec, f.ctx());
    ecTwinMul(&g.rec, &r.q.rec, w1.data(), w2.data(), &refS.rec, &refAcc.rec, f.ctx());
    // The coordinates of a point at infinity mean nothing.
    EXPECT_EQ(fastS.rec.isInfinity, refS.rec.isInfinity) << i;
    if (!refS.rec.isInfinity) ExpectSame(fastS, refS, "S", int(i));
    EXPECT_EQ(fastAcc.rec.isInfinity, refAcc.rec.isInfinity) << i;
    EXPECT_EQ(fastAcc.rec.isAffine, 0);
    if (!refAcc.rec.isInfinity) ExpectSame(fastAcc, refAcc, "acc", int(i));
  }
}

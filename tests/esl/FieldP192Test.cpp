// SPDX-License-Identifier: Apache-2.0
// The P-192 fast path of the field arithmetic (64-bit limbs) against the
// word-by-word reference of esl/field.h, operation by operation, on edge
// operands and on many random ones: the results must be the same bits.
//
// The normal suite draws RAVELIN_FAST_PATH_CASES operand pairs per operation
// (RAVELIN_FAST_PATH_INVERSIONS for the slower inversions, per modulus); the
// long run (CTest label "long") builds this file again with a million each.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "EcTestUtil.h"
#include "esl/field.h"
#include "esl/field_p192.h"

#ifndef RAVELIN_FAST_PATH_CASES
#define RAVELIN_FAST_PATH_CASES 20000
#endif
#ifndef RAVELIN_FAST_PATH_INVERSIONS
#define RAVELIN_FAST_PATH_INVERSIONS 10000
#endif

using namespace ectest;

namespace {

using Words = std::vector<uint32_t>;

constexpr long kCases = RAVELIN_FAST_PATH_CASES;
constexpr long kInverseCases = RAVELIN_FAST_PATH_INVERSIONS;

Words ToWords(const P192Fe& a) {
  Words w(6);
  p192Store(w.data(), a);
  return w;
}

P192Fe FromWords(const Words& w) { return p192Load(w.data()); }

std::string Hex(const Words& w) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (int i = int(w.size()) - 1; i >= 0; --i)
    for (int b = 28; b >= 0; b -= 4) s += digits[(w[i] >> b) & 15];
  return s;
}

// Six-word operands: the edge values first, then random ones, half of them
// built from limbs that make carries run through every limb.
class Operands {
 public:
  Operands(const Words& m, uint64_t start) : m_(m), rng_(start) {
    Words zero(6, 0), one(6, 0), mMinus1 = m, allOnes(6, 0xFFFFFFFFu);
    one[0] = 1;
    mMinus1[0] -= 1;  // m is odd
    edges_ = {zero, one, mMinus1, m, allOnes};
    // Carries in every limb: all-ones low halves, all-ones limbs below a small top, 2^64 - 1 patterns.
    edges_.push_back({0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0});
    edges_.push_back({0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0x7FFFFFFFu});
    edges_.push_back({0, 0x80000000u, 0, 0x80000000u, 0, 0x80000000u});
    edges_.push_back({1, 0, 1, 0, 1, 0});
    edges_.push_back({0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu});
  }

  const std::vector<Words>& Edges() const { return edges_; }

  // Any six-word value.
  Words Any() {
    Words w(6);
    if (rng_() & 1) {
      for (uint32_t& x : w) x = uint32_t(rng_());
    } else {
      static const uint64_t kLimbs[] = {0, 1, 2, 0xFFFFFFFFull, 0x100000000ull, 0x8000000000000000ull,
                                        0xFFFFFFFFFFFFFFFEull, 0xFFFFFFFFFFFFFFFFull};
      for (int i = 0; i < 3; ++i) {
        const uint64_t limb = (rng_() & 3) ? kLimbs[rng_() % 8] : rng_();
        w[2 * i] = uint32_t(limb);
        w[2 * i + 1] = uint32_t(limb >> 32);
      }
    }
    return w;
  }

  // A value below m: Any() with m subtracted while it is not below m.
  Words Below() {
    Words w = Any();
    while (mpCompare(w.data(), m_.data(), 6) >= 0) mpSub(w.data(), m_.data(), w.data(), 6);
    return w;
  }

 private:
  Words m_;
  std::mt19937_64 rng_;
  std::vector<Words> edges_;
};

struct FieldP192 : ::testing::Test {
  P192Workspace w;
  const MontModulus* p() const { return &w.ctx->field; }
  const MontModulus* n() const { return &w.ctx->order; }
  Words P() const { return Words(p()->m, p()->m + 6); }

  // The reference product into six words.
  Words RefMul(const Words& a, const Words& b, const MontModulus* mod) {
    Words t(7);
    montMul(a.data(), b.data(), t.data(), mod);
    EXPECT_EQ(t[6], 0u);
    return Words(t.begin(), t.begin() + 6);
  }
};

bool BelowM(const Words& a, const Words& m) { return mpCompare(a.data(), m.data(), 6) < 0; }

}  // namespace

TEST_F(FieldP192, RecognisesOnlyP192sPrimeWithItsConstant) {
  EXPECT_TRUE(p192IsFieldPrime(p()));
  EXPECT_FALSE(p192IsFieldPrime(n()));
  MontModulus other = *p();
  other.mInv = 3;  // a wrong Montgomery constant keeps the reference path
  EXPECT_FALSE(p192IsFieldPrime(&other));
  Words m = P();
  m[2] ^= 1;
  other = *p();
  other.m = m.data();
  EXPECT_FALSE(p192IsFieldPrime(&other));
}

TEST_F(FieldP192, LoadAndStoreKeepTheWordOrder) {
  const Words w = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u, 0x55555555u, 0x66666666u};
  const P192Fe a = FromWords(w);
  EXPECT_EQ(a.l[0], 0x2222222211111111ull);
  EXPECT_EQ(a.l[1], 0x4444444433333333ull);
  EXPECT_EQ(a.l[2], 0x6666666655555555ull);
  // Exactly six words are written.
  Words seven(7, 0xA5A5A5A5u);
  p192Store(seven.data(), a);
  EXPECT_EQ(Words(seven.begin(), seven.begin() + 6), w);
  EXPECT_EQ(seven[6], 0xA5A5A5A5u);
}

// Products a*b with a any six-word value and b below p (so a*b < p*R, the
// product's contract), and squares of values up to p itself.
TEST_F(FieldP192, ProductAndSquareMatchTheReference) {
  Operands ops(P(), 0xFA57'0001u);
  auto checkMul = [&](const Words& a, const Words& b) {
    const Words expected = RefMul(a, b, p());
    ASSERT_EQ(ToWords(p192Mul(FromWords(a), FromWords(b))), expected) << Hex(a) << " * " << Hex(b);
    ASSERT_EQ(ToWords(p192Mul(FromWords(b), FromWords(a))), expected) << Hex(b) << " * " << Hex(a);
  };
  auto checkSqr = [&](const Words& a) {
    ASSERT_EQ(ToWords(p192Sqr(FromWords(a))), RefMul(a, a, p())) << Hex(a) << "^2";
  };
  for (const Words& a : ops.Edges()) {
    for (const Words& b : ops.Edges())
      if (BelowM(b, P())) checkMul(a, b);
    if (mpCompare(a.data(), P().data(), 6) <= 0) checkSqr(a);
  }
  for (long i = 0; i < kCases; ++i) {
    checkMul(ops.Any(), ops.Below());
    checkSqr(ops.Below());
  }
}

TEST_F(FieldP192, SumDifferenceAndHalfMatchTheReference) {
  Operands ops(P(), 0xFA57'0002u);
  std::vector<Words> edges;
  for (const Words& e : ops.Edges())
    if (BelowM(e, P())) edges.push_back(e);
  auto check = [&](const Words& a, const Words& b) {
    Words expected(6);
    modAdd(a.data(), b.data(), expected.data(), p());
    ASSERT_EQ(ToWords(p192Add(FromWords(a), FromWords(b))), expected) << Hex(a) << " + " << Hex(b);
    modSub(a.data(), b.data(), expected.data(), p());
    ASSERT_EQ(ToWords(p192Sub(FromWords(a), FromWords(b))), expected) << Hex(a) << " - " << Hex(b);
    expected = a;
    modHalve(expected.data(), p());
    ASSERT_EQ(ToWords(p192Half(FromWords(a))), expected) << Hex(a) << " / 2";
  };
  for (const Words& a : edges)
    for (const Words& b : edges) check(a, b);
  for (long i = 0; i < kCases; ++i) check(ops.Below(), ops.Below());
}

// The limb inversion follows the reference's steps, so it agrees for every
// six-word x, residues or not, modulo p and modulo n alike.
TEST_F(FieldP192, InversionMatchesTheReference) {
  for (const MontModulus* mod : {p(), n()}) {
    const Words m(mod->m, mod->m + 6);
    Operands ops(m, mod == p() ? 0xFA57'0003u : 0xFA57'0004u);
    Words expected(7), s0(7), s1(7), s2(7), s3(7), out(7);
    auto check = [&](const Words& x) {
      modInverse(x.data(), expected.data(), mod, s0.data(), s1.data(), s2.data(), s3.data());
      out.assign(7, 0xA5A5A5A5u);
      modInverseLimbs(x.data(), out.data(), mod->m);
      ASSERT_EQ(out, expected) << Hex(x) << (mod == p() ? " mod p" : " mod n");
      if (mod == p()) {  // and with the coefficients halved by p's form
        P192Fe r = FromWords(x);
        p192Inverse(r.l, r.l);
        ASSERT_EQ(ToWords(r), Words(expected.begin(), expected.begin() + 6)) << Hex(x) << " by p192Inverse";
      }
    };
    for (const Words& x : ops.Edges()) check(x);
    for (long i = 0; i < kInverseCases; ++i) check(i % 4 == 0 ? ops.Any() : ops.Below());
    // In place.
    Words x = ops.Below();
    x.push_back(0);
    check(Words(x.begin(), x.begin() + 6));
    modInverseLimbs(x.data(), x.data(), mod->m);
    EXPECT_EQ(x, expected);
  }
}

TEST_F(FieldP192, MontgomeryInverseMatchesTheReference) {
  for (const MontModulus* mod : {p(), n()}) {
    const Words m(mod->m, mod->m + 6);
    Operands ops(m, mod == p() ? 0xFA57'0005u : 0xFA57'0006u);
    std::vector<Words> scratch(6, Words(7));
    uint32_t* tmp[6];
    for (int i = 0; i < 6; ++i) tmp[i] = scratch[i].data();
    Words expected(7);
    auto check = [&](const Words& x) {
      montInverse(x.data(), expected.data(), mod, tmp);
      montInverseLimbs(x.data(), tmp[5], mod, tmp);
      ASSERT_EQ(scratch[5], expected) << Hex(x);
    };
    for (const Words& x : ops.Edges())
      if (BelowM(x, m)) check(x);
    for (long i = 0; i < kInverseCases; ++i) check(ops.Below());
  }
}

#if defined(ESL_VERIFY_CHECKS) && ESL_VERIFY_CHECKS
// The checking build stops when a fast-path result is not below p, here
// because an input lies outside the field.
TEST(FieldP192DeathTest, UnreducedResultStopsTheCheckingBuild) {
  const P192Fe top = {{~0ull, ~0ull, ~0ull}}, zero = {{0, 0, 0}};
  EXPECT_DEATH(p192Sub(top, zero), "");
  EXPECT_DEATH(p192Half(top), "");
}
#endif

// SPDX-License-Identifier: Apache-2.0
// Multi-precision numbers and the prime-field arithmetic, against hand-made
// values and OpenSSL's BN.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "EcTestUtil.h"
#include "esl/field.h"
#include "esl/mp.h"

using namespace ectest;

namespace {

using Words = std::vector<uint32_t>;

// Seed for the random generators; each test adds its own offset from 0 to 4, so every test draws a
// different but repeatable sequence.
constexpr uint64_t kCorpusStart = 0x6D705F66u;

// 2^192 - 1 in six words.
Words AllOnes() { return Words(6, 0xFFFFFFFFu); }

// Returns a value in [0, m) as k words. It draws 4k + 8 random bytes, so the number is 64 bits
// wider than the k words it ends in, and reduces it modulo m. Zero is a possible result, and the
// callers that need a nonzero value skip it.
Words RandomBelow(std::mt19937_64& rng, const BIGNUM* m, int k) {
  Bn v = NewBn();
  std::vector<uint8_t> raw(4 * k + 8);
  // Only the low byte of each 64-bit draw is kept.
  for (uint8_t& b : raw) b = uint8_t(rng());
  // BN_bin2bn reads the bytes big-endian, most significant first.
  BN_bin2bn(raw.data(), int(raw.size()), v.get());
  BnCtx c(BN_CTX_new());
  // BN_nnmod gives the non-negative remainder, so the words returned are always below m.
  BN_nnmod(v.get(), v.get(), m, c.get());
  return WordsOf(v.get(), k);
}

// The field and order moduli of the P-192 context, with words of scratch.
struct Moduli {
  P192Workspace w;
  Curve curve;
  // The field modulus p of the context.
  const MontModulus* p() const { return &w.ctx->field; }
  // The group order n of the context.
  const MontModulus* n() const { return &w.ctx->order; }
  // Matches by pointer: p() maps to the curve's p, and any other pointer maps to n.
  const BIGNUM* bnOf(const MontModulus* mod) const { return mod == p() ? curve.p.get() : curve.n.get(); }
};

// a * b * 2^-192 mod m, by OpenSSL.
Bn MontProduct(const BIGNUM* a, const BIGNUM* b, const BIGNUM* m) {
  BnCtx c(BN_CTX_new());
  Bn r = NewBn(), rInv = NewBn(), out = NewBn();
  // Builds R = 2^192. It is invertible modulo m because both P-192 moduli are odd.
  BN_one(r.get());
  BN_lshift(r.get(), r.get(), 192);
  BN_mod_inverse(rInv.get(), r.get(), m, c.get());
  // Two steps: a*b mod m first, then that product times R^-1 mod m, which is the value montMul
  // should produce.
  BN_mod_mul(out.get(), a, b, m, c.get());
  BN_mod_mul(out.get(), out.get(), rInv.get(), m, c.get());
  return out;
}

}  // namespace

TEST(MpNumbers, FromBytesLengths) {
  const std::vector<uint8_t> b24 = Hex("0102030405060708090A0B0C0D0E0F101112131415161718");
  uint32_t w[6];
  mpFromBytes(w, 6, b24.data(), 24);
  // The input is big-endian and the words are least significant first: the last four bytes 15 16
  // 17 18 become word 0, and the first four become word 5.
  EXPECT_EQ(Words(w, w + 6), (Words{0x15161718, 0x11121314, 0x0D0E0F10, 0x090A0B0C, 0x05060708, 0x01020304}));
  mpFromBytes(w, 6, b24.data() + 1, 23);  // 23 bytes: the top byte of word 5 is zero
  EXPECT_EQ(Words(w, w + 6), (Words{0x15161718, 0x11121314, 0x0D0E0F10, 0x090A0B0C, 0x05060708, 0x00020304}));
  const std::vector<uint8_t> b25 = Hex("FF0102030405060708090A0B0C0D0E0F101112131415161718");
  mpFromBytes(w, 6, b25.data(), 25);  // the first byte is lost
  EXPECT_EQ(Words(w, w + 6), (Words{0x15161718, 0x11121314, 0x0D0E0F10, 0x090A0B0C, 0x05060708, 0x01020304}));
  // A length of zero clears every word.
  mpFromBytes(w, 6, b24.data(), 0);
  EXPECT_EQ(Words(w, w + 6), Words(6, 0));
  const std::vector<uint8_t> padded = Hex("00000000000000000000ABCDEF");
  const std::vector<uint8_t> bare = Hex("ABCDEF");
  uint32_t v[6];
  mpFromBytes(w, 6, padded.data(), int(padded.size()));
  mpFromBytes(v, 6, bare.data(), int(bare.size()));
  // Leading zero bytes beyond the 24 that fit change nothing.
  EXPECT_EQ(Words(w, w + 6), Words(v, v + 6));
  // The three bytes AB CD EF fill the low three bytes of word 0.
  EXPECT_EQ(w[0], 0x00ABCDEFu);
}

TEST(MpNumbers, BitLengthAndCompare) {
  Words zero(6, 0), one(6, 0), top = AllOnes();
  one[0] = 1;
  EXPECT_EQ(mpBitLength(zero.data(), 6), 0);
  EXPECT_EQ(mpBitLength(one.data(), 6), 1);
  EXPECT_EQ(mpBitLength(top.data(), 6), 192);
  // A word count of zero reads nothing and gives length 0.
  EXPECT_EQ(mpBitLength(top.data(), 0), 0);
  Words mid(6, 0);
  mid[3] = 0x00010000;
  // 0x00010000 is bit 16 of word 3, so the length is 3*32 + 16 + 1 = 113.
  EXPECT_EQ(mpBitLength(mid.data(), 6), 3 * 32 + 17);

  Words a = top, b = top;
  EXPECT_EQ(mpCompare(a.data(), b.data(), 6), 0);
  b[0] = 0xFFFFFFFE;  // differ only in word 0
  // mpCompare returns 1, 0 or -1 as the first value is greater, equal or less.
  EXPECT_EQ(mpCompare(a.data(), b.data(), 6), 1);
  EXPECT_EQ(mpCompare(b.data(), a.data(), 6), -1);
  b[0] = 0xFFFFFFFF;
  b[5] = 0x7FFFFFFF;  // the top word decides over the lower ones
  a[0] = 0;
  // a's top word 0xFFFFFFFF beats b's 0x7FFFFFFF even though a[0] is 0.
  EXPECT_EQ(mpCompare(a.data(), b.data(), 6), 1);
  EXPECT_TRUE(mpIsZero(zero.data(), 6));
  EXPECT_FALSE(mpIsZero(mid.data(), 6));
}

TEST(MpNumbers, AddSubShiftCarries) {
  Words top = AllOnes(), one(6, 0), out(6);
  one[0] = 1;
  // The return value is the carry out of word 5: (2^192 - 1) + 1 wraps to zero with carry 1.
  EXPECT_EQ(mpAdd(top.data(), one.data(), out.data(), 6), 1u);
  EXPECT_EQ(out, Words(6, 0));
  Words x = top;
  EXPECT_EQ(mpAdd(x.data(), x.data(), x.data(), 6), 1u);  // out is both inputs
  // 2(2^192 - 1) = 2^193 - 2: the low 192 bits are 2^192 - 2 and the carry is 1.
  EXPECT_EQ(x, (Words{0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}));
  Words zero(6, 0);
  // 0 - 1 wraps to 2^192 - 1, so the borrow is not kept in the result.
  mpSub(zero.data(), one.data(), out.data(), 6);
  EXPECT_EQ(out, top);
  // A borrow that runs through every word.
  Words low(6, 0);
  low[5] = 1;
  mpSub(low.data(), one.data(), low.data(), 6);
  // 2^160 - 1 is five words of ones with word 5 at zero.
  EXPECT_EQ(low, (Words{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0}));

  Words s(6, 0);
  // The second argument is the bit shifted into the top: 0 with a 1 shifted in gives 2^191.
  mpShiftRight1(s.data(), 1, 6);
  EXPECT_EQ(s, (Words{0, 0, 0, 0, 0, 0x80000000}));
  Words s1 = one;
  // The low bit falls off, so 1 becomes 0.
  mpShiftRight1(s1.data(), 0, 6);
  EXPECT_EQ(s1, Words(6, 0));
  Words s2{0, 1, 0, 0, 0, 0};  // a bit crossing a word boundary
  mpShiftRight1(s2.data(), 0, 6);
  EXPECT_EQ(s2, (Words{0x80000000, 0, 0, 0, 0, 0}));
}

TEST(MpNumbers, ReduceBySubtraction) {
  Curve curve;
  const Words n = WordsOf(curve.n.get(), 6);
  Words scratch(8);
  Words x = n;
  // x equal to the modulus reduces to zero.
  mpReduce(n.data(), 6, x.data(), 6, scratch.data());
  EXPECT_EQ(x, Words(6, 0));
  Words below = n;
  below[0] -= 1;
  Words y = below;
  mpReduce(n.data(), 6, y.data(), 6, scratch.data());
  // n - 1 is already below n and comes back unchanged.
  EXPECT_EQ(y, below);
  Words shortX = n;
  mpReduce(n.data(), 6, shortX.data(), 5, scratch.data());  // xWords below mWords: unchanged
  EXPECT_EQ(shortX, n);
  // p mod n and 2^192 - 1 mod n, checked with OpenSSL; also a value far above
  // a small modulus, which repeated subtraction alone would take ages on.
  BnCtx c(BN_CTX_new());
  Bn allOnes = HexBn("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
  for (const BIGNUM* v : {curve.p.get(), allOnes.get()}) {
    Words w = WordsOf(v, 6);
    mpReduce(n.data(), 6, w.data(), 6, scratch.data());
    Bn expected = NewBn();
    BN_nnmod(expected.get(), v, curve.n.get(), c.get());
    EXPECT_EQ(w, WordsOf(expected.get(), 6));
  }
  Words big = AllOnes(), small{0x1D, 0, 0, 0, 0, 0};
  // A one-word modulus of 0x1D against a six-word x: the remainder lands in word 0 and the words
  // above it are cleared.
  mpReduce(small.data(), 1, big.data(), 6, scratch.data());
  EXPECT_EQ(big[0], BN_mod_word(allOnes.get(), 0x1D));
  EXPECT_EQ(Words(big.begin() + 1, big.end()), Words(5, 0));
}

TEST(FieldArithmetic, P192ConstantsAreThePublishedOnes) {
  Moduli mods;
  // p's low word is 0xFFFFFFFF, which is -1 mod 2^32, so the expected mInv of 1 is -p^-1 mod 2^32.
  EXPECT_EQ(mods.p()->mInv, 1u);
  // R = 2^192 is congruent to 2^64 + 1 mod p, and (2^64 + 1)^2 gives this value, which is already
  // below p.
  EXPECT_EQ(Words(mods.p()->rr, mods.p()->rr + 6), (Words{1, 0, 2, 0, 1, 0}));  // 2^128 + 2^65 + 1
  EXPECT_EQ(mods.n()->mInv, 0x0DDBCF2Fu);
}

TEST(FieldArithmetic, MontgomeryProductAgainstOpenSsl) {
  Moduli mods;
  std::mt19937_64 rng(kCorpusStart);
  for (const MontModulus* mod : {mods.p(), mods.n()}) {
    const BIGNUM* m = mods.bnOf(mod);
    // montMul writes seven words. The result is in words 0..5, and word 6 must end at zero.
    Words t(7);
    for (int i = 0; i < 200; ++i) {
      Words a = RandomBelow(rng, m, 6), b = RandomBelow(rng, m, 6);
      // Operands at the top of the range as well.
      if (i == 0) a = WordsOf(Bn(BN_dup(m)).get(), 6), a[0] -= 1, b = a;
      montMul(a.data(), b.data(), t.data(), mod);
      Bn expected = MontProduct(ToBn(a.data(), 6).get(), ToBn(b.data(), 6).get(), m);
      EXPECT_EQ(Words(t.begin(), t.begin() + 6), WordsOf(expected.get(), 6));
      EXPECT_EQ(t[6], 0u);
    }
    // 2^192 - 1 (not a residue) times b below m: still fully reduced.
    for (int i = 0; i < 50; ++i) {
      Words a = AllOnes(), b = RandomBelow(rng, m, 6);
      montMul(a.data(), b.data(), t.data(), mod);
      Bn expected = MontProduct(ToBn(a.data(), 6).get(), ToBn(b.data(), 6).get(), m);
      EXPECT_EQ(Words(t.begin(), t.begin() + 6), WordsOf(expected.get(), 6));
      EXPECT_EQ(t[6], 0u);
    }
  }
}

TEST(FieldArithmetic, MontgomeryFormRoundTrip) {
  Moduli mods;
  std::mt19937_64 rng(kCorpusStart + 1);
  for (const MontModulus* mod : {mods.p(), mods.n()}) {
    Words one(6, 0), t(7);
    one[0] = 1;
    for (int i = 0; i < 100; ++i) {
      Words x = RandomBelow(rng, mods.bnOf(mod), 6), y = x;
      // Multiplying by rr = R^2 mod m turns x into x*R mod m, its Montgomery form.
      montMulInPlace(y.data(), mod->rr, t.data(), mod);
      EXPECT_EQ(t[6], 0u);
      // Multiplying by plain 1 removes the factor R again, giving back x.
      montMulInPlace(y.data(), one.data(), t.data(), mod);
      EXPECT_EQ(y, x);
      // Squaring in place.
      Words sq = x;
      // Both operands point to the output, which tests aliasing. The result is x^2 * R^-1 mod m.
      montMulInPlace(sq.data(), sq.data(), t.data(), mod);
      Bn bx = ToBn(x.data(), 6);
      EXPECT_EQ(sq, WordsOf(MontProduct(bx.get(), bx.get(), mods.bnOf(mod)).get(), 6));
    }
  }
}

TEST(FieldArithmetic, AddSubHalveEdges) {
  Moduli mods;
  for (const MontModulus* mod : {mods.p(), mods.n()}) {
    const BIGNUM* m = mods.bnOf(mod);
    BnCtx c(BN_CTX_new());
    // W(-1) is m - 1, the largest residue.
    auto W = [&](long delta) {  // m + delta as six words
      Bn v(BN_dup(m));
      if (delta >= 0) BN_add_word(v.get(), delta);
      else BN_sub_word(v.get(), -delta);
      return WordsOf(v.get(), 6);
    };
    Words zero(6, 0), one(6, 0), out(6);
    one[0] = 1;
    // (m - 1) + 1 = m, which must reduce to 0.
    modAdd(W(-1).data(), one.data(), out.data(), mod);
    EXPECT_EQ(out, zero);
    // 2(m - 1) = 2m - 2, which is congruent to m - 2.
    modAdd(W(-1).data(), W(-1).data(), out.data(), mod);  // carries out of 192 bits for p
    EXPECT_EQ(out, W(-2));
    Words half = W(-1);
    mpShiftRight1(half.data(), 0, 6);  // (m - 1) / 2
    Words halfUp(6);
    mpAdd(half.data(), one.data(), halfUp.data(), 6);  // (m + 1) / 2
    modAdd(half.data(), halfUp.data(), out.data(), mod);  // a sum exactly m
    EXPECT_EQ(out, zero);
    // 0 - 1 wraps to m - 1.
    modSub(zero.data(), one.data(), out.data(), mod);
    EXPECT_EQ(out, W(-1));
    modSub(halfUp.data(), halfUp.data(), out.data(), mod);
    EXPECT_EQ(out, zero);
    Words x = one;
    // 1 is odd, so m is added first: (1 + m) / 2 = (m + 1) / 2.
    modHalve(x.data(), mod);
    EXPECT_EQ(x, halfUp);
    Words y = W(-2);  // odd: m is added, and for p that carries out of 192 bits
    modHalve(y.data(), mod);
    // (m - 2 + m) / 2 = m - 1.
    EXPECT_EQ(y, W(-1));
    // m is odd, so m - 3 is even.
    Words z = W(-3);  // even: a plain shift
    modHalve(z.data(), mod);
    Words expected = W(-3);
    mpShiftRight1(expected.data(), 0, 6);
    EXPECT_EQ(z, expected);
  }
}

TEST(FieldArithmetic, RandomAddSubHalveAgainstOpenSsl) {
  Moduli mods;
  std::mt19937_64 rng(kCorpusStart + 2);
  BnCtx c(BN_CTX_new());
  for (const MontModulus* mod : {mods.p(), mods.n()}) {
    const BIGNUM* m = mods.bnOf(mod);
    for (int i = 0; i < 200; ++i) {
      Words a = RandomBelow(rng, m, 6), b = RandomBelow(rng, m, 6), out(6);
      Bn ba = ToBn(a.data(), 6), bb = ToBn(b.data(), 6), e = NewBn(), two = NewBn();
      modAdd(a.data(), b.data(), out.data(), mod);
      BN_mod_add(e.get(), ba.get(), bb.get(), m, c.get());
      EXPECT_EQ(out, WordsOf(e.get(), 6));
      modSub(a.data(), b.data(), out.data(), mod);
      BN_mod_sub(e.get(), ba.get(), bb.get(), m, c.get());
      EXPECT_EQ(out, WordsOf(e.get(), 6));
      Words h = a;
      modHalve(h.data(), mod);
      // Halving is checked as multiplication by the inverse of 2 modulo m.
      BN_set_word(two.get(), 2);
      BN_mod_inverse(two.get(), two.get(), m, c.get());
      BN_mod_mul(e.get(), ba.get(), two.get(), m, c.get());
      EXPECT_EQ(h, WordsOf(e.get(), 6));
    }
  }
}

TEST(FieldArithmetic, InversesAgainstOpenSsl) {
  Moduli mods;
  std::mt19937_64 rng(kCorpusStart + 3);
  BnCtx c(BN_CTX_new());
  for (const MontModulus* mod : {mods.p(), mods.n()}) {
    const BIGNUM* m = mods.bnOf(mod);
    // The output and the four scratch buffers each get seven words.
    Words out(7), s0(7), s1(7), s2(7), s3(7);
    std::vector<Words> xs;
    Words one(6, 0);
    one[0] = 1;
    xs.push_back(one);
    Bn mMinus1(BN_dup(m));
    BN_sub_word(mMinus1.get(), 1);
    // m - 1 is -1, which is its own inverse.
    xs.push_back(WordsOf(mMinus1.get(), 6));
    for (int i = 0; i < 100; ++i) {
      Words x = RandomBelow(rng, m, 6);
      // Zero is left out here because it has no inverse; it is tested on its own below.
      if (!mpIsZero(x.data(), 6)) xs.push_back(x);
    }
    for (const Words& x : xs) {
      modInverse(x.data(), out.data(), mod, s0.data(), s1.data(), s2.data(), s3.data());
      Bn expected = NewBn();
      BN_mod_inverse(expected.get(), ToBn(x.data(), 6).get(), m, c.get());
      EXPECT_EQ(Words(out.begin(), out.begin() + 6), WordsOf(expected.get(), 6));
      EXPECT_EQ(out[6], 0u);
    }
    // Zero has no inverse: the result is zero and the call returns.
    Words zero(6, 0);
    modInverse(zero.data(), out.data(), mod, s0.data(), s1.data(), s2.data(), s3.data());
    // All seven words, the top one included, come back zero.
    EXPECT_EQ(out, Words(7, 0));
  }
}

TEST(FieldArithmetic, MontgomeryInverse) {
  Moduli mods;
  std::mt19937_64 rng(kCorpusStart + 4);
  BnCtx c(BN_CTX_new());
  for (const MontModulus* mod : {mods.p(), mods.n()}) {
    const BIGNUM* m = mods.bnOf(mod);
    Words b0(7), b1(7), b2(7), b3(7), b4(7), out(7);
    // Six seven-word buffers are handed over as montInverse's work area; the last entry is out's
    // own buffer.
    uint32_t* tmp[6] = {b0.data(), b1.data(), b2.data(), b3.data(), b4.data(), out.data()};
    // R mod m, the Montgomery form of 1, is its own inverse.
    Bn r = NewBn();
    BN_one(r.get());
    BN_lshift(r.get(), r.get(), 192);
    // R mod m, the Montgomery form of 1.
    BN_nnmod(r.get(), r.get(), m, c.get());
    Words rm = WordsOf(r.get(), 6);
    montInverse(rm.data(), out.data(), mod, tmp);
    // The input is R (v = 1) and the output is v^-1 * R = R.
    EXPECT_EQ(Words(out.begin(), out.begin() + 6), rm);
    // x = v*R gives v^-1 * R.
    for (int i = 0; i < 50; ++i) {
      Words v = RandomBelow(rng, m, 6);
      if (mpIsZero(v.data(), 6)) continue;
      Bn bv = ToBn(v.data(), 6), x = NewBn(), e = NewBn();
      // x = v*R mod m is the Montgomery form of v, and e = v^-1 * R mod m is the expected result.
      BN_mod_mul(x.get(), bv.get(), r.get(), m, c.get());
      BN_mod_inverse(e.get(), bv.get(), m, c.get());
      BN_mod_mul(e.get(), e.get(), r.get(), m, c.get());
      Words xw = WordsOf(x.get(), 6);
      montInverse(xw.data(), out.data(), mod, tmp);
      EXPECT_EQ(Words(out.begin(), out.begin() + 6), WordsOf(e.get(), 6));
      EXPECT_EQ(out[6], 0u);
    }
  }
}

TEST(FieldArithmetic, SignedNumbers) {
  struct Case {
    int32_t aSign;
    uint32_t a;
    int32_t bSign;
    uint32_t b;
    int32_t sumSign;
    uint32_t sum;
    int32_t diffSign;
    uint32_t diff;
  };
  // Each case gives sign and magnitude for a and b, then for a + b and a - b. Two examples: -5 + 3
  // = -2, and 5 - (-5) = +10. A zero result has sign 0, as in 5 + (-5) and -4 - (-4).
  const Case cases[] = {
      {+1, 5, +1, 3, +1, 8, +1, 2},   {+1, 3, +1, 5, +1, 8, -1, 2},  {-1, 5, +1, 3, -1, 2, -1, 8},
      {+1, 5, -1, 5, 0, 0, +1, 10},   {0, 0, -1, 7, -1, 7, +1, 7},   {-1, 4, -1, 4, -1, 8, 0, 0},
  };
  for (const Case& c : cases) {
    // Magnitudes of three words, with only word 0 set.
    Words am{c.a, 0, 0}, bm{c.b, 0, 0}, om(3);
    SignedNum a{c.aSign, am.data()}, b{c.bSign, bm.data()}, out{0, om.data()};
    signedAdd(&a, &b, &out, 3);
    EXPECT_EQ(out.sign, c.sumSign) << c.a << " " << c.b;
    EXPECT_EQ(om[0], c.sum);
    signedSub(&a, &b, &out, 3);
    EXPECT_EQ(out.sign, c.diffSign) << c.a << " " << c.b;
    EXPECT_EQ(om[0], c.diff);
    // b's sign is the same after signedSub as before it.
    EXPECT_EQ(b.sign, c.bSign);  // b is left as it was
  }
  Words hm{0, 1, 0};  // 2^32, halved across the word boundary
  SignedNum h{-1, hm.data()};
  signedHalve(&h, 3);
  EXPECT_EQ(hm, (Words{0x80000000u, 0, 0}));
  EXPECT_EQ(h.sign, -1);
  Words zm{1, 0, 0};
  SignedNum z{+1, zm.data()};
  signedHalve(&z, 3);
  // Halving 1 leaves a magnitude of 0, and the sign goes to 0 with it.
  EXPECT_EQ(z.sign, 0);
}

#if defined(ESL_VERIFY_CHECKS) && ESL_VERIFY_CHECKS
// The checking build stops at once when a result is not reduced below m,
// here because an input lies outside the field.
TEST(FieldArithmeticDeathTest, UnreducedResultStopsTheCheckingBuild) {
  Moduli mods;
  Words top = AllOnes(), zero(6, 0), out(6);
  // 2^192 - 1 is above p, so the difference is not below p. An empty pattern makes EXPECT_DEATH
  // accept any message.
  EXPECT_DEATH(modSub(top.data(), zero.data(), out.data(), mods.p()), "");
  // 2^192 - 1 is above n as well, so halving it is also expected to stop the build.
  EXPECT_DEATH(modHalve(top.data(), mods.n()), "");
}
#endif

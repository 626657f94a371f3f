// SPDX-License-Identifier: Apache-2.0
/* The fast path of the prime-field arithmetic for P-192's prime
 * p = 2^192 - 2^64 - 1, on three 64-bit limbs.
 *
 * A field element in this form (P192Fe) is the same number as the six-word
 * array of esl/mp.h: limb i holds words 2i (low half) and 2i + 1 (high
 * half). p192Load and p192Store move between the two; they assemble a limb
 * from two 32-bit words, which is aliasing-safe and compiles to one 8-byte
 * access. The workspace keeps its 32-bit words; limbs live only in locals.
 *
 * Montgomery form and R = 2^192 are those of esl/field.h, and every result
 * equals, bit for bit, what the word-by-word functions of esl/field.h give
 * for the same operands with the modulus p (a test holds them together).
 * Every function here returns a fully reduced value (below p) when its
 * inputs are below p; the checking build asserts it. Nothing here branches
 * on the values except where a comment says so.
 *
 * p in limbs: P0 = 2^64 - 1, P1 = 2^64 - 2, P2 = 2^64 - 1. Two facts make the
 * arithmetic cheap:
 *  - p = -1 mod 2^64, so -p^-1 mod 2^64 is 1: the Montgomery quotient of a
 *    row is its low limb itself, and q*p = q*2^192 - q*2^64 - q is formed by
 *    one subtraction and one addition instead of a product;
 *  - 2^192 = 2^64 + 1 mod p: subtracting p from a value below 2^193 is
 *    adding 2^64 + 1 and dropping bit 192. */
#ifndef RAVELIN_ESL_FIELD_P192_H
#define RAVELIN_ESL_FIELD_P192_H

#include <stdint.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "esl/check.h"
#include "esl/field.h"

#if !defined(__SIZEOF_INT128__)
#error "the P-192 fast path needs unsigned __int128"
#endif

typedef unsigned __int128 eslU128;

/* Limb primitives: a 64x64-bit product, and additions and subtractions that
 * pass a carry or borrow (0 or 1) along a chain. On x86-64 the compiler's
 * carry intrinsics keep the chain in the carry flag; elsewhere 128-bit sums
 * give the same results. */
static inline uint64_t eslMulWide(uint64_t a, uint64_t b, uint64_t* hi) {
  const eslU128 p = (eslU128)a * b;
  *hi = (uint64_t)(p >> 64);
  return (uint64_t)p;
}

#if defined(__x86_64__)
static inline uint64_t eslAddCarry(uint64_t a, uint64_t b, unsigned char* carry) {
  unsigned long long r;
  *carry = _addcarry_u64(*carry, a, b, &r);
  return r;
}

static inline uint64_t eslSubBorrow(uint64_t a, uint64_t b, unsigned char* borrow) {
  unsigned long long r;
  *borrow = _subborrow_u64(*borrow, a, b, &r);
  return r;
}
#else
static inline uint64_t eslAddCarry(uint64_t a, uint64_t b, unsigned char* carry) {
  const eslU128 s = (eslU128)a + b + *carry;
  *carry = (unsigned char)(s >> 64);
  return (uint64_t)s;
}

static inline uint64_t eslSubBorrow(uint64_t a, uint64_t b, unsigned char* borrow) {
  const eslU128 d = (eslU128)a - b - *borrow;
  *borrow = (unsigned char)(d >> 127);
  return (uint64_t)d;
}
#endif

struct P192Fe {
  uint64_t l[3]; /* limb 0 least significant */
};

static const uint64_t kP192P0 = 0xFFFFFFFFFFFFFFFFull, kP192P1 = 0xFFFFFFFFFFFFFFFEull,
                      kP192P2 = 0xFFFFFFFFFFFFFFFFull;

/* 1 if mod is P-192's p with the Montgomery constant 1, the only case the
 * fast path serves; decided once per verification. */
int p192IsFieldPrime(const MontModulus* mod);

static inline uint64_t p192LoadLimb(const uint32_t* w) {
  return (uint64_t)w[0] | (uint64_t)w[1] << 32;
}

static inline void p192StoreLimb(uint32_t* w, uint64_t v) {
  w[0] = (uint32_t)v;
  w[1] = (uint32_t)(v >> 32);
}

/* Six words into three limbs; any six-word value. */
static inline P192Fe p192Load(const uint32_t* w) {
  P192Fe r = {{p192LoadLimb(w), p192LoadLimb(w + 2), p192LoadLimb(w + 4)}};
  return r;
}

/* Three limbs into exactly six words. */
static inline void p192Store(uint32_t* w, const P192Fe& a) {
  p192StoreLimb(w, a.l[0]);
  p192StoreLimb(w + 2, a.l[1]);
  p192StoreLimb(w + 4, a.l[2]);
}

static inline int p192IsZero(const P192Fe& a) {
  return (a.l[0] | a.l[1] | a.l[2]) == 0;
}

static inline int p192Equal(const P192Fe& a, const P192Fe& b) {
  return ((a.l[0] ^ b.l[0]) | (a.l[1] ^ b.l[1]) | (a.l[2] ^ b.l[2])) == 0;
}

/* 1 if a is below p, for the checking build: a >= p exactly when a +
 * 2^64 + 1 reaches 2^192. */
static inline int p192IsReduced(const P192Fe& a) {
  unsigned char c = 0;
  (void)eslAddCarry(a.l[0], 1, &c);
  (void)eslAddCarry(a.l[1], 1, &c);
  (void)eslAddCarry(a.l[2], 0, &c);
  return c == 0;
}

/* Given r = (r0, r1, r2) + top*2^192 below 2p, returns r mod p: r - p when r
 * is at least p, which is the low 192 bits of r + 2^64 + 1. */
static inline P192Fe p192Final(uint64_t r0, uint64_t r1, uint64_t r2, uint64_t top) {
  unsigned char c = 0;
  const uint64_t s0 = eslAddCarry(r0, 1, &c), s1 = eslAddCarry(r1, 1, &c), s2 = eslAddCarry(r2, 0, &c);
  const uint64_t mask = 0 - (top | c);
  P192Fe out = {{(s0 & mask) | (r0 & ~mask), (s1 & mask) | (r1 & ~mask), (s2 & mask) | (r2 & ~mask)}};
  VERIFY_CHECK(p192IsReduced(out));
  return out;
}

/* Montgomery reduction of the six-limb t (below p*R): t * 2^-192 mod p.
 * Three rows, each with the quotient q = the row's low limb (-p^-1 = 1 mod
 * 2^64), each dividing by 2^64 exactly:
 *   (t + q*p) / 2^64 = (t1 - q) + t2*2^64 + (t3 + q)*2^128 + t4*2^192 + ...
 * The subtraction's borrow b out of limb 2 is taken off q before q is added
 * at limb 3: b is 1 only when t1 < q, so q - b does not wrap. The first row
 * stays below 2^384 (t + q*p < p*(R + 2^64) < 2^384), so nothing is carried
 * out of limb 5; the second may carry into a limb 6, which the third row's
 * carry joins: after it the value is below 2p, with bit 192 in t6. */
static inline P192Fe p192Reduce(uint64_t t0, uint64_t t1, uint64_t t2, uint64_t t3, uint64_t t4, uint64_t t5) {
  unsigned char b = 0, c = 0;
  /* Row 0, q = t0: limb 1 minus q, limb 3 plus q. */
  t1 = eslSubBorrow(t1, t0, &b);
  t2 = eslSubBorrow(t2, 0, &b);
  t3 = eslAddCarry(t3, t0 - b, &c);
  t4 = eslAddCarry(t4, 0, &c);
  t5 = eslAddCarry(t5, 0, &c);
  /* Row 1, q = t1: limb 2 minus q, limb 4 plus q. */
  b = 0;
  c = 0;
  t2 = eslSubBorrow(t2, t1, &b);
  t3 = eslSubBorrow(t3, 0, &b);
  t4 = eslAddCarry(t4, t1 - b, &c);
  t5 = eslAddCarry(t5, 0, &c);
  uint64_t t6 = c;
  /* Row 2, q = t2: limb 3 minus q, limb 5 plus q, bit 192 out. */
  b = 0;
  c = 0;
  t3 = eslSubBorrow(t3, t2, &b);
  t4 = eslSubBorrow(t4, 0, &b);
  t5 = eslAddCarry(t5, t2 - b, &c);
  t6 += c;
  VERIFY_CHECK(t6 <= 1);
  return p192Final(t3, t4, t5, t6);
}

/* row = a * (b0, b1, b2), four limbs: 3 limb products and one carry chain. */
static inline void p192MulRow(uint64_t* row, uint64_t a, const P192Fe& b) {
  uint64_t h0, h1, h2;
  unsigned char c = 0;
  row[0] = eslMulWide(a, b.l[0], &h0);
  const uint64_t l1 = eslMulWide(a, b.l[1], &h1), l2 = eslMulWide(a, b.l[2], &h2);
  row[1] = eslAddCarry(l1, h0, &c);
  row[2] = eslAddCarry(l2, h1, &c);
  row[3] = eslAddCarry(h2, 0, &c);
}

/* t[0..2] += row[0..2], and t[3] = row[3] plus the carry: adds a row at the
 * limb where t starts, t[3] holding nothing before. */
static inline void p192AddRow(uint64_t* t, const uint64_t* row) {
  unsigned char c = 0;
  t[0] = eslAddCarry(t[0], row[0], &c);
  t[1] = eslAddCarry(t[1], row[1], &c);
  t[2] = eslAddCarry(t[2], row[2], &c);
  t[3] = eslAddCarry(row[3], 0, &c);
}

/* a*b*R^-1 mod p. a*b must be below p*R (true when both are below p, and
 * when one is any six-word value and the other below p). Operand scanning:
 * the rows a_i * b (9 limb products in all) are added at limb i, then
 * p192Reduce. */
static inline P192Fe p192Mul(const P192Fe& a, const P192Fe& b) {
  uint64_t t[6], row[4];
  p192MulRow(t, a.l[0], b);
  p192MulRow(row, a.l[1], b);
  p192AddRow(t + 1, row);
  p192MulRow(row, a.l[2], b);
  p192AddRow(t + 2, row);
  return p192Reduce(t[0], t[1], t[2], t[3], t[4], t[5]);
}

/* a^2*R^-1 mod p, for a up to p: the same value as p192Mul(a, a) with 6
 * limb products instead of 9. The cross products a0a1, a0a2, a1a2 are
 * summed, doubled by adding the sum to itself, and the squares a0^2, a1^2,
 * a2^2 added on the diagonal. */
static inline P192Fe p192Sqr(const P192Fe& a) {
  uint64_t t0, t1, t2, t3, t4, t5, h1, h2, h3, l3, d0, d1, d2, e0, e1, e2;
  unsigned char c = 0;
  /* Cross products at limbs 1..4. */
  t1 = eslMulWide(a.l[0], a.l[1], &h1);
  t2 = eslMulWide(a.l[0], a.l[2], &h2);
  l3 = eslMulWide(a.l[1], a.l[2], &h3);
  t2 = eslAddCarry(t2, h1, &c);
  t3 = eslAddCarry(l3, h2, &c);
  t4 = eslAddCarry(h3, 0, &c);
  /* Doubled. */
  c = 0;
  t1 = eslAddCarry(t1, t1, &c);
  t2 = eslAddCarry(t2, t2, &c);
  t3 = eslAddCarry(t3, t3, &c);
  t4 = eslAddCarry(t4, t4, &c);
  t5 = c;
  /* Plus the squares. */
  d0 = eslMulWide(a.l[0], a.l[0], &e0);
  d1 = eslMulWide(a.l[1], a.l[1], &e1);
  d2 = eslMulWide(a.l[2], a.l[2], &e2);
  t0 = d0;
  c = 0;
  t1 = eslAddCarry(t1, e0, &c);
  t2 = eslAddCarry(t2, d1, &c);
  t3 = eslAddCarry(t3, e1, &c);
  t4 = eslAddCarry(t4, d2, &c);
  t5 = eslAddCarry(t5, e2, &c);
  return p192Reduce(t0, t1, t2, t3, t4, t5);
}

/* (a + b) mod p for a, b below p: the sum is below 2p, so one conditional
 * subtraction of p, done as the addition of 2^64 + 1 (p192Final). */
static inline P192Fe p192Add(const P192Fe& a, const P192Fe& b) {
  unsigned char c = 0;
  const uint64_t r0 = eslAddCarry(a.l[0], b.l[0], &c), r1 = eslAddCarry(a.l[1], b.l[1], &c),
                 r2 = eslAddCarry(a.l[2], b.l[2], &c);
  return p192Final(r0, r1, r2, c);
}

/* (a - b) mod p for a, b below p: a - b, and when that borrows, p added
 * back, which modulo 2^192 is the subtraction of 2^64 + 1. */
static inline P192Fe p192Sub(const P192Fe& a, const P192Fe& b) {
  unsigned char borrow = 0;
  uint64_t r0 = eslSubBorrow(a.l[0], b.l[0], &borrow), r1 = eslSubBorrow(a.l[1], b.l[1], &borrow),
           r2 = eslSubBorrow(a.l[2], b.l[2], &borrow);
  const uint64_t fix = borrow;
  borrow = 0;
  r0 = eslSubBorrow(r0, fix, &borrow);
  r1 = eslSubBorrow(r1, fix, &borrow);
  r2 = eslSubBorrow(r2, 0, &borrow);
  P192Fe out = {{r0, r1, r2}};
  VERIFY_CHECK(p192IsReduced(out));
  return out;
}

/* a / 2 mod p for a below p: an odd a gets p added first, and the carry out
 * of that addition comes back in as bit 191 of the shifted value. */
static inline P192Fe p192Half(const P192Fe& a) {
  const uint64_t mask = 0 - (a.l[0] & 1);
  unsigned char c = 0;
  const uint64_t s0 = eslAddCarry(a.l[0], kP192P0 & mask, &c), s1 = eslAddCarry(a.l[1], kP192P1 & mask, &c),
                 s2 = eslAddCarry(a.l[2], kP192P2 & mask, &c);
  P192Fe out = {{s0 >> 1 | s1 << 63, s1 >> 1 | s2 << 63, s2 >> 1 | (uint64_t)c << 63}};
  VERIFY_CHECK(p192IsReduced(out));
  return out;
}

/* out = x^-1 mod m for an odd modulus m of three limbs (P-192's p or n, or
 * any other six-word one): the binary inversion of modInverse in
 * esl/field.h, with the same steps on U and V, but on 64-bit limbs and with
 * the two coefficients kept as residues modulo m (halved and subtracted
 * modulo m) instead of signed numbers. Its result is therefore the one
 * modInverse gives for every three-limb x, including 0 for x = 0. out may be
 * x. Shifts, additions and subtractions only; the loop runs as long as the
 * values need (at most about 2 * 192 halvings and 192 subtractions). */
void limbInverse(uint64_t* out, const uint64_t* x, const uint64_t* m);

/* limbInverse with m = P-192's p, the coefficients halved a run of zero bits
 * at a time by p's form (see field_p192.cpp): the same result, with fewer
 * steps. */
void p192Inverse(uint64_t* out, const uint64_t* x);

/* modInverse for a six-word modulus by limbInverse: the state lives in
 * locals, and out receives exactly its seven words (k + 1), the last one
 * zero; no scratch number is touched. x and out may be the same array. */
void modInverseLimbs(const uint32_t* x, uint32_t* out, const uint32_t* m);

/* montInverse of esl/field.h for a six-word modulus, with the inversion done
 * by modInverseLimbs. Same contract: tmp[0] to tmp[4] are overwritten; out
 * may be tmp[5] but none of tmp[0..4]. */
void montInverseLimbs(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* const* tmp);

#endif /* RAVELIN_ESL_FIELD_P192_H */

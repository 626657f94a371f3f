// SPDX-License-Identifier: Apache-2.0
/* Prime-field arithmetic: Montgomery product, modular addition, subtraction,
 * halving and the binary inversion with signed coefficients. */
#include "esl/field.h"

/* Word-serial with the reduction interleaved (coarsely integrated operand
 * scanning): one carry for the product chain (c1), one for the reduction
 * chain (c2). t ends below 2m before the final subtraction. No 64-bit sum
 * overflows: a 32x32-bit product plus two 32-bit words fits. */
void montMul(const uint32_t* a, const uint32_t* b, uint32_t* t, const MontModulus* mod) {
  const int k = mod->words;
  const uint32_t* m = mod->m;
  const uint32_t mInv = mod->mInv;
  for (int j = 0; j <= k; ++j) t[j] = 0;
  for (int i = 0; i < k; ++i) {
    const uint64_t ai = a[i];
    uint64_t v = ai * b[0] + t[0];
    uint64_t c1 = v >> 32;
    const uint32_t t0 = (uint32_t)v;
    const uint32_t q = t0 * mInv;
    uint64_t c2 = ((uint64_t)q * m[0] + t0) >> 32; /* the low half is zero */
    for (int j = 1; j < k; ++j) {
      v = ai * b[j] + t[j] + c1;
      c1 = v >> 32;
      const uint64_t w = (uint64_t)q * m[j] + (uint32_t)v + c2;
      t[j - 1] = (uint32_t)w;
      c2 = w >> 32;
    }
    v = (uint64_t)t[k] + c1 + c2;
    t[k - 1] = (uint32_t)v;
    t[k] = (uint32_t)(v >> 32);
  }
  /* t[k] set: t - m, whose borrow out of the top word cancels t[k]. */
  VERIFY_CHECK(t[k] <= 1);
  if (t[k] != 0 || mpCompare(t, m, k) >= 0) mpSub(t, m, t, k);
  t[k] = 0;
  VERIFY_CHECK(mpCompare(t, m, k) < 0);
}

void montMulInPlace(uint32_t* a, const uint32_t* b, uint32_t* t, const MontModulus* mod) {
  montMul(a, b, t, mod);
  mpCopy(a, t, mod->words);
}

void modAdd(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod) {
  const int k = mod->words;
  const uint32_t carry = mpAdd(a, b, out, k);
  if (carry || mpCompare(out, mod->m, k) >= 0) mpSub(out, mod->m, out, k);
  VERIFY_CHECK(mpCompare(out, mod->m, k) < 0);
}

/* a - b, plus m when that borrowed: the same value as m - (b - a). */
void modSub(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod) {
  const int k = mod->words;
  if (mpSubBorrow(a, b, out, k)) (void)mpAdd(out, mod->m, out, k);
  VERIFY_CHECK(mpCompare(out, mod->m, k) < 0);
}

/* An odd x gets m added first; the carry out of that addition comes back in
 * as the top bit, so (x + m) / 2 is exact even beyond k words. */
void modHalve(uint32_t* x, const MontModulus* mod) {
  const int k = mod->words;
  const uint32_t carry = (x[0] & 1u) ? mpAdd(x, mod->m, x, k) : 0u;
  mpShiftRight1(x, carry, k);
  VERIFY_CHECK(mpCompare(x, mod->m, k) < 0);
}

/* ---- Sign-and-magnitude numbers of the inversion. */

void signedAdd(const SignedNum* a, const SignedNum* b, SignedNum* out, int len) {
  const int32_t signA = a->sign, signB = b->sign;
  if (signA == signB) {
    (void)mpAdd(a->mag, b->mag, out->mag, len);
    out->sign = signA;
  } else if (mpCompare(a->mag, b->mag, len) < 0) {
    mpSub(b->mag, a->mag, out->mag, len);
    out->sign = signB;
  } else {
    mpSub(a->mag, b->mag, out->mag, len);
    out->sign = mpIsZero(out->mag, len) ? 0 : signA;
  }
}

void signedSub(const SignedNum* a, const SignedNum* b, SignedNum* out, int len) {
  const SignedNum negB = {-b->sign, b->mag};
  signedAdd(a, &negB, out, len);
}

void signedHalve(SignedNum* a, int len) {
  mpShiftRight1(a->mag, 0, len);
  if (mpIsZero(a->mag, len)) a->sign = 0;
}

/* While u is even: halve it, and halve its coefficient a modulo m (odd
 * coefficients get m subtracted first), keeping a*x = u mod m. */
static void halveWhileEven(uint32_t* u, SignedNum* a, const SignedNum* m, int k, int len) {
  while ((u[0] & 1u) == 0) {
    mpShiftRight1(u, 0, k);
    if (a->mag[0] & 1u) signedSub(a, m, a, len);
    signedHalve(a, len);
  }
}

/* Binary extended Euclid: U = m, V = x with coefficients Au = 0, Av = 1 and
 * the invariants Au*x = U, Av*x = V modulo m. When U reaches zero, V is 1 and
 * Av the inverse, brought into 0 to m-1 at the end. */
void modInverse(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* s0, uint32_t* s1,
                uint32_t* s2, uint32_t* s3) {
  const int k = mod->words;
  const int len = k + 1;
  mpZero(out, len);
  /* Zero has no inverse, and V = 0 would never become odd. */
  if (mpIsZero(x, k)) return;
  mpZero(s0, len);
  mpZero(s1, len);
  mpZero(s2, len);
  mpZero(s3, len);
  mpCopy(s0, mod->m, k);
  const SignedNum m = {1, s0};
  uint32_t* u = s2;
  uint32_t* v = s3;
  mpCopy(u, mod->m, k);
  mpCopy(v, x, k);
  SignedNum au = {0, s1};
  SignedNum av = {1, out};
  out[0] = 1;
  while (!mpIsZero(u, k)) {
    halveWhileEven(u, &au, &m, k, len);
    halveWhileEven(v, &av, &m, k, len);
    if (mpCompare(u, v, k) >= 0) {
      mpSub(u, v, u, k);
      signedSub(&au, &av, &au, len);
    } else {
      mpSub(v, u, v, k);
      signedSub(&av, &au, &av, len);
    }
  }
  while (av.sign < 0) signedAdd(&av, &m, &av, len);
  while (mpCompare(av.mag, s0, len) >= 0) mpSub(av.mag, s0, av.mag, len);
}

void montInverse(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* const* tmp) {
  const int k = mod->words;
  mpZero(tmp[3], k + 1);
  tmp[3][0] = 1;
  montMul(x, tmp[3], tmp[4], mod);
  modInverse(tmp[4], out, mod, tmp[0], tmp[1], tmp[2], tmp[3]);
  montMul(out, mod->rr, tmp[4], mod);
  mpCopy(out, tmp[4], k);
}

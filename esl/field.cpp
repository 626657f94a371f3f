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
  if (t[k] != 0 || mpCompareT<0>(t, m, k) >= 0) (void)mpSubT<0>(t, m, t, k);
  t[k] = 0;
  VERIFY_CHECK(mpCompareT<0>(t, m, k) < 0);
}

void montMulInPlace(uint32_t* a, const uint32_t* b, uint32_t* t, const MontModulus* mod) {
  montMul(a, b, t, mod);
  mpCopyT<0>(a, t, mod->words);
}

void modAdd(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod) {
  const int k = mod->words;
  const uint32_t carry = mpAddT<0>(a, b, out, k);
  if (carry || mpCompareT<0>(out, mod->m, k) >= 0) (void)mpSubT<0>(out, mod->m, out, k);
  VERIFY_CHECK(mpCompareT<0>(out, mod->m, k) < 0);
}

/* a - b, plus m when that borrowed: the same value as m - (b - a). */
void modSub(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod) {
  const int k = mod->words;
  if (mpSubT<0>(a, b, out, k)) (void)mpAddT<0>(out, mod->m, out, k);
  VERIFY_CHECK(mpCompareT<0>(out, mod->m, k) < 0);
}

/* An odd x gets m added first; the carry out of that addition comes back in
 * as the top bit, so (x + m) / 2 is exact even beyond k words. */
void modHalve(uint32_t* x, const MontModulus* mod) {
  const int k = mod->words;
  const uint32_t carry = (x[0] & 1u) ? mpAddT<0>(x, mod->m, x, k) : 0u;
  mpShiftRight1T<0>(x, carry, k);
  VERIFY_CHECK(mpCompareT<0>(x, mod->m, k) < 0);
}

/* ---- Sign-and-magnitude numbers of the inversion. */

void signedAdd(const SignedNum* a, const SignedNum* b, SignedNum* out, int len) {
  const int32_t signA = a->sign, signB = b->sign;
  if (signA == signB) {
    (void)mpAddT<0>(a->mag, b->mag, out->mag, len);
    out->sign = signA;
  } else if (mpCompareT<0>(a->mag, b->mag, len) < 0) {
    (void)mpSubT<0>(b->mag, a->mag, out->mag, len);
    out->sign = signB;
  } else {
    (void)mpSubT<0>(a->mag, b->mag, out->mag, len);
    out->sign = mpIsZeroT<0>(out->mag, len) ? 0 : signA;
  }
}

void signedSub(const SignedNum* a, const SignedNum* b, SignedNum* out, int len) {
  const SignedNum negB = {-b->sign, b->mag};
  signedAdd(a, &negB, out, len);
}

void signedHalve(SignedNum* a, int len) {
  mpShiftRight1T<0>(a->mag, 0, len);
  if (mpIsZeroT<0>(a->mag, len)) a->sign = 0;
}

/* While u is even: halve it, and halve its coefficient a modulo m (odd
 * coefficients get m subtracted first), keeping a*x = u mod m. */
static void halveWhileEven(uint32_t* u, SignedNum* a, const SignedNum* m, int k, int len) {
  while ((u[0] & 1u) == 0) {
    mpShiftRight1T<0>(u, 0, k);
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
  mpZeroT<0>(out, len);
  /* Zero has no inverse, and V = 0 would never become odd. */
  if (mpIsZeroT<0>(x, k)) return;
  mpZeroT<0>(s0, len);
  mpZeroT<0>(s1, len);
  mpZeroT<0>(s2, len);
  mpZeroT<0>(s3, len);
  mpCopyT<0>(s0, mod->m, k);
  const SignedNum m = {1, s0};
  uint32_t* u = s2;
  uint32_t* v = s3;
  mpCopyT<0>(u, mod->m, k);
  mpCopyT<0>(v, x, k);
  SignedNum au = {0, s1};
  SignedNum av = {1, out};
  out[0] = 1;
  while (!mpIsZeroT<0>(u, k)) {
    halveWhileEven(u, &au, &m, k, len);
    halveWhileEven(v, &av, &m, k, len);
    if (mpCompareT<0>(u, v, k) >= 0) {
      (void)mpSubT<0>(u, v, u, k);
      signedSub(&au, &av, &au, len);
    } else {
      (void)mpSubT<0>(v, u, v, k);
      signedSub(&av, &au, &av, len);
    }
  }
  while (av.sign < 0) signedAdd(&av, &m, &av, len);
  while (mpCompareT<0>(av.mag, s0, len) >= 0) (void)mpSubT<0>(av.mag, s0, av.mag, len);
}

void montInverse(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* const* tmp) {
  const int k = mod->words;
  mpZeroT<0>(tmp[3], k + 1);
  tmp[3][0] = 1;
  montMul(x, tmp[3], tmp[4], mod);
  modInverse(tmp[4], out, mod, tmp[0], tmp[1], tmp[2], tmp[3]);
  montMul(out, mod->rr, tmp[4], mod);
  mpCopyT<0>(out, tmp[4], k);
}

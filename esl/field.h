/* Arithmetic modulo an odd prime m in Montgomery form, for the field prime p
 * and for the group order n alike: the modulus descriptor passed in decides.
 *
 * R = 2^(32k) for a k-word modulus. The Montgomery form of v is v*R mod m.
 * Every result is fully reduced (0 to m-1) whenever the inputs are. Numbers
 * are the word arrays of esl/mp.h. Nothing here allocates; the callers pass
 * the scratch arrays named below, which must not hold an operand or result
 * unless a function says so.
 *
 * Every operation exists as a plain function and as a template over the word
 * count K (0: taken from mod->words at run time), as in esl/mp.h. */
#ifndef RAVELIN_ESL_FIELD_H
#define RAVELIN_ESL_FIELD_H

#include <stdint.h>

#include "esl/check.h"
#include "esl/mp.h"

/* A modulus with its Montgomery constants. */
struct MontModulus {
  uint32_t* m;    /* the modulus, odd, `words` words */
  int32_t words;  /* k: words of every residue modulo m */
  int32_t bytes;  /* length of m in bytes, leading zero bytes not counted */
  uint32_t* rr;   /* R^2 mod m, `words` words */
  uint32_t mInv;  /* -m^-1 mod 2^32 */
};

/* Sign and magnitude, used only inside modInverse. sign is +1, -1, or 0 for
 * the value zero; mag has the length the operation is given. */
struct SignedNum {
  int32_t sign;
  uint32_t* mag;
};

/* t = a*b*R^-1 mod m in the k low words of t, whose top word (t has k + 1
 * words) is zero afterwards. Needs a*b below m*R (true when both are below
 * m, or when a is any k-word number and b is below m). t is distinct from a
 * and b. */
void montMul(const uint32_t* a, const uint32_t* b, uint32_t* t, const MontModulus* mod);
/* montMul into t, then the k low words of t into a. b may be a (squaring);
 * t is distinct from both. */
void montMulInPlace(uint32_t* a, const uint32_t* b, uint32_t* t, const MontModulus* mod);
/* out = (a + b) mod m; out may be a or b. */
void modAdd(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod);
/* out = (a - b) mod m; out may be a or b. */
void modSub(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod);
/* x = x / 2 mod m, in place. */
void modHalve(uint32_t* x, const MontModulus* mod);
/* out = x^-1 mod m for a plain residue x; out and s0..s3 have k + 1 words
 * and are distinct from each other and from x. A zero x has no inverse: out
 * is then set to zero. */
void modInverse(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* s0, uint32_t* s1,
                uint32_t* s2, uint32_t* s3);
/* x = v*R: out = v^-1*R mod m (k + 1 words). tmp[0] to tmp[4] are
 * overwritten; out may be tmp[5] but none of tmp[0..4], and x none of
 * tmp[0..4] either. A zero x gives zero. */
void montInverse(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* const* tmp);
/* out = a + b on len-word magnitudes; the carry out of the top word is
 * dropped. out may be a or b. */
void signedAdd(const SignedNum* a, const SignedNum* b, SignedNum* out, int len);
/* out = a - b; out must not be b. */
void signedSub(const SignedNum* a, const SignedNum* b, SignedNum* out, int len);
/* a = a / 2 for an even a. */
void signedHalve(SignedNum* a, int len);

/* ---- Templates behind the functions above. ---- */

/* The product step, word-serial with the reduction interleaved (coarsely
 * integrated operand scanning): one carry for the product chain (c1), one for
 * the reduction chain (c2). t has k + 1 words and ends below 2m, before the
 * final subtraction. No 64-bit sum overflows: a 32x32 product plus two 32-bit
 * words fits. */
template <int K>
inline void montCiosT(const uint32_t* a, const uint32_t* b, uint32_t* t, const uint32_t* m, uint32_t mInv,
                      int k) {
  const int n = mpWords<K>(k);
#pragma GCC unroll 8
  for (int j = 0; j <= n; ++j) t[j] = 0;
#pragma GCC unroll 8
  for (int i = 0; i < n; ++i) {
    const uint64_t ai = a[i];
    uint64_t v = ai * b[0] + t[0];
    uint64_t c1 = v >> 32;
    const uint32_t t0 = (uint32_t)v;
    const uint32_t q = t0 * mInv;
    uint64_t c2 = ((uint64_t)q * m[0] + t0) >> 32; /* the low half is zero */
#pragma GCC unroll 8
    for (int j = 1; j < n; ++j) {
      v = ai * b[j] + t[j] + c1;
      c1 = v >> 32;
      const uint64_t w = (uint64_t)q * m[j] + (uint32_t)v + c2;
      t[j - 1] = (uint32_t)w;
      c2 = w >> 32;
    }
    v = (uint64_t)t[n] + c1 + c2;
    t[n - 1] = (uint32_t)v;
    t[n] = (uint32_t)(v >> 32);
  }
}

/* out = t - m when t[k] is set or the low words are not below m, else the
 * low words of t. out may be t. */
template <int K>
inline void montFinalT(const uint32_t* t, uint32_t* out, const uint32_t* m, int k) {
  const int n = mpWords<K>(k);
  VERIFY_CHECK(t[n] <= 1);
  uint64_t borrow = 0;
  uint32_t d[K > 0 ? K : 1];
  if (K > 0) {
#pragma GCC unroll 8
    for (int i = 0; i < n; ++i) {
      const uint64_t x = (uint64_t)t[i] - m[i] - borrow;
      d[i] = (uint32_t)x;
      borrow = (x >> 32) & 1u;
    }
    const uint32_t mask = 0u - (uint32_t)(t[n] | (borrow ^ 1u));
#pragma GCC unroll 8
    for (int i = 0; i < n; ++i) out[i] = (d[i] & mask) | (t[i] & ~mask);
  } else {
    if (t[n] != 0 || mpCompareT<K>(t, m, n) >= 0) {
      (void)mpSubT<K>(t, m, out, n);
    } else if (out != t) {
      mpCopyT<K>(out, t, n);
    }
  }
  VERIFY_CHECK(mpCompareT<K>(out, m, n) < 0);
}

#if defined(__SIZEOF_INT128__)
#define ESL_WIDE_SIX 1
/* The six-word product, row by row exactly as montCiosT: each row takes one
 * 32-bit word a[i] and the 32-bit factor q = t0 * mInv, and leaves (t + a[i]*b
 * + q*m) / 2^32. Within a row, b, m and t are taken two words at a time, so
 * that one 32x64-bit product stands for two 32x32-bit steps of the row. The
 * final subtraction is that of montFinalT. out may be a or b. */
inline void montMulSix(uint32_t* out, const uint32_t* a, const uint32_t* b, const uint32_t* m, uint32_t mInv) {
  typedef unsigned __int128 u128;
  const uint64_t B0 = b[0] | (uint64_t)b[1] << 32, B1 = b[2] | (uint64_t)b[3] << 32, B2 = b[4] | (uint64_t)b[5] << 32;
  const uint64_t M0 = m[0] | (uint64_t)m[1] << 32, M1 = m[2] | (uint64_t)m[3] << 32, M2 = m[4] | (uint64_t)m[5] << 32;
  uint64_t T0 = 0, T1 = 0, T2 = 0, T3 = 0; /* t: words 0-1, 2-3, 4-5 and the carry word */
#pragma GCC unroll 6
  for (int i = 0; i < 6; ++i) {
    const uint64_t ai = a[i];
    const uint32_t q = ((uint32_t)T0 + (uint32_t)ai * (uint32_t)B0) * mInv;
    u128 acc = (u128)ai * B0 + (u128)q * M0 + T0; /* below 2^98: no overflow */
    const uint64_t S0 = (uint64_t)acc;            /* its low 32 bits are zero */
    acc = (acc >> 64) + (u128)ai * B1 + (u128)q * M1 + T1;
    const uint64_t S1 = (uint64_t)acc;
    acc = (acc >> 64) + (u128)ai * B2 + (u128)q * M2 + T2;
    const uint64_t S2 = (uint64_t)acc;
    const uint64_t S3 = (uint64_t)(acc >> 64) + T3;
    T0 = (S0 >> 32) | (S1 << 32);
    T1 = (S1 >> 32) | (S2 << 32);
    T2 = (S2 >> 32) | (S3 << 32);
    T3 = S3 >> 32;
  }
  VERIFY_CHECK(T3 <= 1);
  const u128 d0 = (u128)T0 - M0;
  uint64_t borrow = (uint64_t)(d0 >> 64) & 1u;
  const u128 d1 = (u128)T1 - M1 - borrow;
  borrow = (uint64_t)(d1 >> 64) & 1u;
  const u128 d2 = (u128)T2 - M2 - borrow;
  borrow = (uint64_t)(d2 >> 64) & 1u;
  const uint64_t mask = 0u - (uint64_t)(T3 | (borrow ^ 1u));
  const uint64_t r0 = ((uint64_t)d0 & mask) | (T0 & ~mask), r1 = ((uint64_t)d1 & mask) | (T1 & ~mask),
                 r2 = ((uint64_t)d2 & mask) | (T2 & ~mask);
  out[0] = (uint32_t)r0;
  out[1] = (uint32_t)(r0 >> 32);
  out[2] = (uint32_t)r1;
  out[3] = (uint32_t)(r1 >> 32);
  out[4] = (uint32_t)r2;
  out[5] = (uint32_t)(r2 >> 32);
  VERIFY_CHECK(mpCompareT<6>(out, m, 6) < 0);
}
#endif

template <int K>
inline void montMulT(const uint32_t* a, const uint32_t* b, uint32_t* t, const MontModulus* mod) {
  const int n = mpWords<K>(mod->words);
#if defined(ESL_WIDE_SIX)
  if (K == 6) {
    montMulSix(t, a, b, mod->m, mod->mInv);
    t[6] = 0;
    return;
  }
#endif
  montCiosT<K>(a, b, t, mod->m, mod->mInv, n);
  montFinalT<K>(t, t, mod->m, n);
  t[n] = 0;
}

/* out = a*b*R^-1 mod m (k words). out may be a or b. With K fixed the product
 * is formed in registers and t is not touched; otherwise t (k + 1 words,
 * distinct from a and b) holds it, and out may also be t itself. */
template <int K>
inline void montMulToT(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t* t, const MontModulus* mod) {
#if defined(ESL_WIDE_SIX)
  if (K == 6) {
    montMulSix(out, a, b, mod->m, mod->mInv);
    return;
  }
#endif
  if (K > 0) {
    uint32_t local[K + 1];
    montCiosT<K>(a, b, local, mod->m, mod->mInv, K);
    montFinalT<K>(local, out, mod->m, K);
    (void)t;
  } else {
    montMulT<K>(a, b, t, mod);
    if (out != t) mpCopyT<K>(out, t, mod->words);
  }
}

#if defined(ESL_WIDE_SIX)
/* Six-word sums, differences and halves taken two words at a time; the
 * results are those of the word-by-word forms below. */
struct SixWide {
  uint64_t w[3];
};

inline SixWide loadSix(const uint32_t* x) {
  return {{x[0] | (uint64_t)x[1] << 32, x[2] | (uint64_t)x[3] << 32, x[4] | (uint64_t)x[5] << 32}};
}

inline void storeSix(uint32_t* x, const SixWide& v) {
  for (int i = 0; i < 3; ++i) {
    x[2 * i] = (uint32_t)v.w[i];
    x[2 * i + 1] = (uint32_t)(v.w[i] >> 32);
  }
}

/* r = a + b + 0; returns the carry. */
inline uint64_t addSix(const SixWide& a, const SixWide& b, SixWide& r) {
  typedef unsigned __int128 u128;
  u128 acc = 0;
  for (int i = 0; i < 3; ++i) {
    acc = (acc >> 64) + a.w[i] + b.w[i];
    r.w[i] = (uint64_t)acc;
  }
  return (uint64_t)(acc >> 64);
}

/* r = a - b; returns the borrow. */
inline uint64_t subSix(const SixWide& a, const SixWide& b, SixWide& r) {
  typedef unsigned __int128 u128;
  uint64_t borrow = 0;
  for (int i = 0; i < 3; ++i) {
    const u128 d = (u128)a.w[i] - b.w[i] - borrow;
    r.w[i] = (uint64_t)d;
    borrow = (uint64_t)(d >> 64) & 1u;
  }
  return borrow;
}

inline void modAddSix(const uint32_t* a, const uint32_t* b, uint32_t* out, const uint32_t* m) {
  SixWide s, d;
  const uint64_t carry = addSix(loadSix(a), loadSix(b), s);
  const uint64_t borrow = subSix(s, loadSix(m), d);
  const uint64_t mask = 0u - (carry | (borrow ^ 1u));
  for (int i = 0; i < 3; ++i) s.w[i] = (d.w[i] & mask) | (s.w[i] & ~mask);
  storeSix(out, s);
}

inline void modSubSix(const uint32_t* a, const uint32_t* b, uint32_t* out, const uint32_t* m) {
  SixWide d, mm = loadSix(m);
  const uint64_t mask = 0u - subSix(loadSix(a), loadSix(b), d);
  for (int i = 0; i < 3; ++i) mm.w[i] &= mask;
  (void)addSix(d, mm, d);
  storeSix(out, d);
}

inline void modHalveSix(uint32_t* x, const uint32_t* m) {
  SixWide v = loadSix(x), mm = loadSix(m);
  const uint64_t mask = 0u - (v.w[0] & 1u);
  for (int i = 0; i < 3; ++i) mm.w[i] &= mask;
  const uint64_t carry = addSix(v, mm, v);
  v.w[0] = v.w[0] >> 1 | v.w[1] << 63;
  v.w[1] = v.w[1] >> 1 | v.w[2] << 63;
  v.w[2] = v.w[2] >> 1 | carry << 63;
  storeSix(x, v);
}
#endif

/* The word-by-word forms; modAddT, modSubT and modHalveT use them for every
 * word count that has no wider path. */
template <int K>
inline void modAddWordsT(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod) {
  const int n = mpWords<K>(mod->words);
  const uint32_t* m = mod->m;
  if (K > 0) {
    uint32_t s[K > 0 ? K : 1], d[K > 0 ? K : 1];
    const uint32_t carry = mpAddT<K>(a, b, s, n);
    const uint32_t borrow = mpSubT<K>(s, m, d, n);
    const uint32_t mask = 0u - (carry | (borrow ^ 1u));
#pragma GCC unroll 8
    for (int i = 0; i < n; ++i) out[i] = (d[i] & mask) | (s[i] & ~mask);
  } else {
    const uint32_t carry = mpAddT<K>(a, b, out, n);
    if (carry || mpCompareT<K>(out, m, n) >= 0) (void)mpSubT<K>(out, m, out, n);
  }
  VERIFY_CHECK(mpCompareT<K>(out, m, n) < 0);
}

/* a - b, plus m when that borrowed: the same value as m - (b - a). */
template <int K>
inline void modSubWordsT(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod) {
  const int n = mpWords<K>(mod->words);
  const uint32_t* m = mod->m;
  const uint32_t mask = 0u - mpSubT<K>(a, b, out, n);
  uint64_t carry = 0;
#pragma GCC unroll 8
  for (int i = 0; i < n; ++i) {
    carry += (uint64_t)out[i] + (m[i] & mask);
    out[i] = (uint32_t)carry;
    carry >>= 32;
  }
  VERIFY_CHECK(mpCompareT<K>(out, m, n) < 0);
}

/* An odd x gets m added first; the carry out of that addition comes back in
 * as the top bit, so (x + m) / 2 is exact even beyond k words. */
template <int K>
inline void modHalveWordsT(uint32_t* x, const MontModulus* mod) {
  const int n = mpWords<K>(mod->words);
  const uint32_t* m = mod->m;
  const uint32_t mask = 0u - (x[0] & 1u);
  uint64_t carry = 0;
#pragma GCC unroll 8
  for (int i = 0; i < n; ++i) {
    carry += (uint64_t)x[i] + (m[i] & mask);
    x[i] = (uint32_t)carry;
    carry >>= 32;
  }
  mpShiftRight1T<K>(x, (uint32_t)carry, n);
  VERIFY_CHECK(mpCompareT<K>(x, m, n) < 0);
}

template <int K>
inline void modAddT(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod) {
#if defined(ESL_WIDE_SIX)
  if (K == 6) {
    modAddSix(a, b, out, mod->m);
    VERIFY_CHECK(mpCompareT<6>(out, mod->m, 6) < 0);
    return;
  }
#endif
  modAddWordsT<K>(a, b, out, mod);
}

template <int K>
inline void modSubT(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod) {
#if defined(ESL_WIDE_SIX)
  if (K == 6) {
    modSubSix(a, b, out, mod->m);
    VERIFY_CHECK(mpCompareT<6>(out, mod->m, 6) < 0);
    return;
  }
#endif
  modSubWordsT<K>(a, b, out, mod);
}

template <int K>
inline void modHalveT(uint32_t* x, const MontModulus* mod) {
#if defined(ESL_WIDE_SIX)
  if (K == 6) {
    modHalveSix(x, mod->m);
    VERIFY_CHECK(mpCompareT<6>(x, mod->m, 6) < 0);
    return;
  }
#endif
  modHalveWordsT<K>(x, mod);
}

template <int K>
void modInverseT(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* s0, uint32_t* s1,
                 uint32_t* s2, uint32_t* s3);

template <int K>
void montInverseT(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* const* tmp);

extern template void modInverseT<6>(const uint32_t*, uint32_t*, const MontModulus*, uint32_t*, uint32_t*,
                                    uint32_t*, uint32_t*);
extern template void modInverseT<0>(const uint32_t*, uint32_t*, const MontModulus*, uint32_t*, uint32_t*,
                                    uint32_t*, uint32_t*);
extern template void montInverseT<6>(const uint32_t*, uint32_t*, const MontModulus*, uint32_t* const*);
extern template void montInverseT<0>(const uint32_t*, uint32_t*, const MontModulus*, uint32_t* const*);

#endif /* RAVELIN_ESL_FIELD_H */

/* Prime-field arithmetic: Montgomery product, modular addition, subtraction,
 * halving and the binary inversion with signed coefficients. */
#include "esl/field.h"

void montMul(const uint32_t* a, const uint32_t* b, uint32_t* t, const MontModulus* mod) {
  montMulT<0>(a, b, t, mod);
}

void montMulInPlace(uint32_t* a, const uint32_t* b, uint32_t* t, const MontModulus* mod) {
  montMulT<0>(a, b, t, mod);
  mpCopyT<0>(a, t, mod->words);
}

void modAdd(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod) {
  modAddT<0>(a, b, out, mod);
}

void modSub(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod) {
  modSubT<0>(a, b, out, mod);
}

void modHalve(uint32_t* x, const MontModulus* mod) {
  modHalveT<0>(x, mod);
}

/* ---- Sign-and-magnitude numbers; L fixes the magnitude length as K does. */

template <int L>
static inline void signedAddT(const SignedNum* a, const SignedNum* b, SignedNum* out, int len) {
  const int32_t signA = a->sign, signB = b->sign;
  if (signA == signB) {
    (void)mpAddT<L>(a->mag, b->mag, out->mag, len);
    out->sign = signA;
  } else if (mpCompareT<L>(a->mag, b->mag, len) < 0) {
    (void)mpSubT<L>(b->mag, a->mag, out->mag, len);
    out->sign = signB;
  } else {
    (void)mpSubT<L>(a->mag, b->mag, out->mag, len);
    out->sign = mpIsZeroT<L>(out->mag, len) ? 0 : signA;
  }
}

template <int L>
static inline void signedSubT(const SignedNum* a, const SignedNum* b, SignedNum* out, int len) {
  const SignedNum negB = {-b->sign, b->mag};
  signedAddT<L>(a, &negB, out, len);
}

template <int L>
static inline void signedHalveT(SignedNum* a, int len) {
  mpShiftRight1T<L>(a->mag, 0, len);
  if (mpIsZeroT<L>(a->mag, len)) a->sign = 0;
}

void signedAdd(const SignedNum* a, const SignedNum* b, SignedNum* out, int len) {
  signedAddT<0>(a, b, out, len);
}

void signedSub(const SignedNum* a, const SignedNum* b, SignedNum* out, int len) {
  signedSubT<0>(a, b, out, len);
}

void signedHalve(SignedNum* a, int len) {
  signedHalveT<0>(a, len);
}

/* While u is even: halve it, and halve its coefficient a modulo m (odd
 * coefficients get m subtracted first), keeping a*x = u mod m. */
template <int K, int L>
static inline void halveWhileEven(uint32_t* u, SignedNum* a, const SignedNum* m, int k, int len) {
  while ((u[0] & 1u) == 0) {
    mpShiftRight1T<K>(u, 0, k);
    if (a->mag[0] & 1u) signedSubT<L>(a, m, a, len);
    signedHalveT<L>(a, len);
  }
}

/* Binary extended Euclid: U = m, V = x with coefficients Au = 0, Av = 1 and
 * the invariants Au*x = U, Av*x = V modulo m. When U reaches zero, V is 1 and
 * Av the inverse, brought into 0 to m-1 at the end. */
template <int K>
void modInverseT(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* s0, uint32_t* s1,
                 uint32_t* s2, uint32_t* s3) {
  constexpr int L = K > 0 ? K + 1 : 0;
  const int k = mpWords<K>(mod->words);
  const int len = k + 1;
  mpZeroT<L>(out, len);
  /* Zero has no inverse, and V = 0 would never become odd. */
  if (mpIsZeroT<K>(x, k)) return;
  mpZeroT<L>(s0, len);
  mpZeroT<L>(s1, len);
  mpZeroT<L>(s2, len);
  mpZeroT<L>(s3, len);
  mpCopyT<K>(s0, mod->m, k);
  const SignedNum m = {1, s0};
  uint32_t* u = s2;
  uint32_t* v = s3;
  mpCopyT<K>(u, mod->m, k);
  mpCopyT<K>(v, x, k);
  SignedNum au = {0, s1};
  SignedNum av = {1, out};
  out[0] = 1;
  while (!mpIsZeroT<K>(u, k)) {
    halveWhileEven<K, L>(u, &au, &m, k, len);
    halveWhileEven<K, L>(v, &av, &m, k, len);
    if (mpCompareT<K>(u, v, k) >= 0) {
      (void)mpSubT<K>(u, v, u, k);
      signedSubT<L>(&au, &av, &au, len);
    } else {
      (void)mpSubT<K>(v, u, v, k);
      signedSubT<L>(&av, &au, &av, len);
    }
  }
  while (av.sign < 0) signedAddT<L>(&av, &m, &av, len);
  while (mpCompareT<L>(av.mag, s0, len) >= 0) (void)mpSubT<L>(av.mag, s0, av.mag, len);
}

template <int K>
void montInverseT(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* const* tmp) {
  const int k = mpWords<K>(mod->words);
  mpZeroT<0>(tmp[3], k + 1);
  tmp[3][0] = 1;
  montMulT<K>(x, tmp[3], tmp[4], mod);
  modInverseT<K>(tmp[4], out, mod, tmp[0], tmp[1], tmp[2], tmp[3]);
  montMulT<K>(out, mod->rr, tmp[4], mod);
  mpCopyT<K>(out, tmp[4], k);
}

template void modInverseT<6>(const uint32_t*, uint32_t*, const MontModulus*, uint32_t*, uint32_t*, uint32_t*,
                             uint32_t*);
template void modInverseT<0>(const uint32_t*, uint32_t*, const MontModulus*, uint32_t*, uint32_t*, uint32_t*,
                             uint32_t*);
template void montInverseT<6>(const uint32_t*, uint32_t*, const MontModulus*, uint32_t* const*);
template void montInverseT<0>(const uint32_t*, uint32_t*, const MontModulus*, uint32_t* const*);

void modInverse(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* s0, uint32_t* s1,
                uint32_t* s2, uint32_t* s3) {
  modInverseT<0>(x, out, mod, s0, s1, s2, s3);
}

void montInverse(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* const* tmp) {
  montInverseT<0>(x, out, mod, tmp);
}

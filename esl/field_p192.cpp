// SPDX-License-Identifier: Apache-2.0
/* The P-192 fast path's out-of-line parts: recognising the prime, and the
 * binary inversion on 64-bit limbs. */
#include "esl/field_p192.h"

int p192IsFieldPrime(const MontModulus* mod) {
  if (mod->words != 6 || mod->mInv != 1u) return 0;
  const P192Fe m = p192Load(mod->m);
  return m.l[0] == kP192P0 && m.l[1] == kP192P1 && m.l[2] == kP192P2;
}

namespace {

struct Limbs {
  uint64_t l[3];
};

inline int limbsIsZero(const Limbs& a) {
  return (a.l[0] | a.l[1] | a.l[2]) == 0;
}

/* out = a - b over three limbs; returns the borrow. */
inline unsigned char limbsSub(Limbs& out, const Limbs& a, const Limbs& b) {
  unsigned char borrow = 0;
  out.l[0] = eslSubBorrow(a.l[0], b.l[0], &borrow);
  out.l[1] = eslSubBorrow(a.l[1], b.l[1], &borrow);
  out.l[2] = eslSubBorrow(a.l[2], b.l[2], &borrow);
  return borrow;
}

/* a = (a - b) mod m for a, b below m: m added back when the difference
 * borrowed. */
inline void limbsSubMod(Limbs& a, const Limbs& b, const Limbs& m) {
  const uint64_t mask = 0 - (uint64_t)limbsSub(a, a, b);
  unsigned char c = 0;
  a.l[0] = eslAddCarry(a.l[0], m.l[0] & mask, &c);
  a.l[1] = eslAddCarry(a.l[1], m.l[1] & mask, &c);
  a.l[2] = eslAddCarry(a.l[2], m.l[2] & mask, &c);
}

/* u >= v, from the top limb down. */
inline int limbsAtLeast(const Limbs& u, const Limbs& v) {
  if (u.l[2] != v.l[2]) return u.l[2] > v.l[2];
  if (u.l[1] != v.l[1]) return u.l[1] > v.l[1];
  return u.l[0] >= v.l[0];
}

/* u = u / 2^z for 1 <= z <= 63. */
inline void limbsShiftRight(Limbs& u, int z) {
  u.l[0] = u.l[0] >> z | u.l[1] << (64 - z);
  u.l[1] = u.l[1] >> z | u.l[2] << (64 - z);
  u.l[2] >>= z;
}

/* Coefficient halving for any odd m: z times c / 2 mod m, where an odd c
 * gets m added and the carry re-enters at the top. */
struct HalveAnyModulus {
  Limbs m;
  void operator()(Limbs& c, int z) const {
    for (int i = 0; i < z; ++i) {
      const uint64_t mask = 0 - (c.l[0] & 1);
      unsigned char carry = 0;
      c.l[0] = eslAddCarry(c.l[0], m.l[0] & mask, &carry);
      c.l[1] = eslAddCarry(c.l[1], m.l[1] & mask, &carry);
      c.l[2] = eslAddCarry(c.l[2], m.l[2] & mask, &carry);
      c.l[0] = c.l[0] >> 1 | c.l[1] << 63;
      c.l[1] = c.l[1] >> 1 | c.l[2] << 63;
      c.l[2] = c.l[2] >> 1 | (uint64_t)carry << 63;
    }
  }
};

/* Coefficient halving modulo P-192's p, z bits at once (1 <= z <= 63):
 * c / 2^z = (c + t*p) / 2^z with t the low z bits of c, since p = -1 mod
 * 2^64; t*p = t*2^192 - t*2^64 - t takes a subtraction and an addition.
 * The quotient lies below 2p and below 2^192; p192Final reduces it. */
struct HalveModP192 {
  void operator()(Limbs& c, int z) const {
    const uint64_t t = c.l[0] & ((1ull << z) - 1);
    unsigned char borrow = 0;
    const uint64_t v0 = c.l[0] - t; /* no borrow: t is c0's low bits */
    const uint64_t v1 = eslSubBorrow(c.l[1], t, &borrow);
    const uint64_t v2 = eslSubBorrow(c.l[2], 0, &borrow);
    const uint64_t v3 = t - borrow; /* borrow only when t > c1, so t >= 1 */
    const P192Fe r = p192Final(v0 >> z | v1 << (64 - z), v1 >> z | v2 << (64 - z), v2 >> z | v3 << (64 - z), 0);
    c.l[0] = r.l[0];
    c.l[1] = r.l[1];
    c.l[2] = r.l[2];
  }
};

/* While u is even: halve it, and its coefficient modulo m, a run of zero
 * bits at a time. u is not zero (U and V never are here). */
template <class Halve>
inline void halveWhileEven(Limbs& u, Limbs& c, const Halve& halve) {
  while ((u.l[0] & 1) == 0) {
    const int zeros = u.l[0] == 0 ? 63 : __builtin_ctzll(u.l[0]);
    limbsShiftRight(u, zeros);
    halve(c, zeros);
  }
}

/* U = m, V = x with coefficients Au = 0, Av = 1 and Au*x = U, Av*x = V mod
 * m, exactly the steps of modInverse; when U reaches zero, Av is the
 * result. */
template <class Halve>
void inverseSteps(uint64_t* out, const uint64_t* x, const uint64_t* m, const Halve& halve) {
  const Limbs mod = {{m[0], m[1], m[2]}};
  Limbs u = mod, v = {{x[0], x[1], x[2]}};
  if (limbsIsZero(v)) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  Limbs au = {{0, 0, 0}}, av = {{1, 0, 0}};
  while (!limbsIsZero(u)) {
    halveWhileEven(u, au, halve);
    halveWhileEven(v, av, halve);
    if (limbsAtLeast(u, v)) {
      (void)limbsSub(u, u, v);
      limbsSubMod(au, av, mod);
    } else {
      (void)limbsSub(v, v, u);
      limbsSubMod(av, au, mod);
    }
  }
  out[0] = av.l[0];
  out[1] = av.l[1];
  out[2] = av.l[2];
}

}  // namespace

void limbInverse(uint64_t* out, const uint64_t* x, const uint64_t* m) {
  const HalveAnyModulus halve = {{{m[0], m[1], m[2]}}};
  inverseSteps(out, x, m, halve);
}

void p192Inverse(uint64_t* out, const uint64_t* x) {
  static const uint64_t kP[3] = {kP192P0, kP192P1, kP192P2};
  inverseSteps(out, x, kP, HalveModP192());
}

void modInverseLimbs(const uint32_t* x, uint32_t* out, const uint32_t* m) {
  const P192Fe xl = p192Load(x), ml = p192Load(m);
  P192Fe r;
  limbInverse(r.l, xl.l, ml.l);
  p192Store(out, r);
  out[6] = 0;
}

void montInverseLimbs(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* const* tmp) {
  uint32_t* one = tmp[3];
  for (int i = 0; i < 7; ++i) one[i] = 0;
  one[0] = 1;
  montMul(x, one, tmp[4], mod);          /* the plain value v */
  modInverseLimbs(tmp[4], out, mod->m);  /* v^-1 */
  montMul(out, mod->rr, tmp[4], mod);    /* v^-1 * R */
  for (int i = 0; i < 7; ++i) out[i] = tmp[4][i];
}

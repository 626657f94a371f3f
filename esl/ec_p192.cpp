// SPDX-License-Identifier: Apache-2.0
/* Point arithmetic and simultaneous multiplication for P-192 on 64-bit limbs:
 * Jacobian doubling (a = -3) and mixed addition with the values in locals,
 * conversion to affine form with the limb inversion, and the Straus loop
 * with acc in locals. The step lists are those of ec_point.cpp; M and S
 * below count limb products and squarings. */
#include "esl/ec_p192.h"

#include "esl/field_p192.h"

namespace {

/* A Jacobian point in locals; coordinates in Montgomery form. */
struct Jac {
  P192Fe x, y, z;
  int inf;
};

/* An affine point in locals (z = 1 not stored). */
struct Aff {
  P192Fe x, y;
  int inf;
};

/* R mod p, the Montgomery form of 1, made as ecCopyPoint makes it: 1 * R^2 *
 * R^-1 with the context's R^2. */
inline P192Fe montOne(const EcContext* ctx) {
  const P192Fe one = {{1, 0, 0}};
  return p192Mul(one, p192Load(ctx->field.rr));
}

/* P = 2P, a = -3: 4M + 4S.
 *   M = 3(X - Z^2)(X + Z^2), Z' = 2YZ, S = 4XY^2, X' = M^2 - 2S,
 *   T = 8Y^4, Y' = M(S - X') - T.
 * The point at infinity stays so; Y = 0 (a point of order two) gives it. */
inline void jacDouble(Jac& P) {
  if (P.inf) return;
  if (p192IsZero(P.y)) {
    P.inf = 1;
    return;
  }
  P192Fe h1 = p192Sqr(P.z);                 /* Z^2 */
  const P192Fe h2 = p192Sub(P.x, h1);       /* X - Z^2 */
  h1 = p192Add(P.x, h1);                    /* X + Z^2 */
  P192Fe h0 = p192Mul(h1, h2);
  h1 = p192Add(h0, h0);
  const P192Fe m = p192Add(h1, h0);         /* M */
  h0 = p192Mul(P.y, P.z);
  P.z = p192Add(h0, h0);                    /* Z' = 2YZ */
  const P192Fe y2 = p192Sqr(P.y);           /* Y^2 */
  P192Fe s = p192Mul(P.x, y2);
  s = p192Add(s, s);
  s = p192Add(s, s);                        /* S = 4XY^2 */
  h0 = p192Sqr(m);
  P.x = p192Sub(h0, s);
  P.x = p192Sub(P.x, s);                    /* X' = M^2 - 2S */
  h0 = p192Sqr(y2);
  P192Fe t = p192Add(h0, h0);
  t = p192Add(t, t);
  t = p192Add(t, t);                        /* T = 8Y^4 */
  s = p192Sub(s, P.x);
  h0 = p192Mul(s, m);
  P.y = p192Sub(h0, t);                     /* Y' = M(S - X') - T */
}

/* P0 += P1 with P1 affine (mixed): 8M + 3S.
 *   U1 = X1 Z0^2, S1 = Y1 Z0^3, W = X0 - U1, L = Y0 - S1,
 *   T = 2X0 - W, M = 2Y0 - L, Z2 = Z0 W, X2 = L^2 - T W^2,
 *   V = T W^2 - 2 X2, Y2 = (V L - M W^3) / 2.
 * P1 = infinity leaves P0; P0 = infinity takes P1 with Z = one; W = 0 and
 * L = 0 (equal points) doubles P1; W = 0 alone (P0 = -P1) gives infinity
 * and leaves the coordinates as they were. */
inline void jacAddMixed(Jac& P0, const Aff& P1, const P192Fe& one) {
  if (P1.inf) return;
  if (P0.inf) {
    P0 = Jac{P1.x, P1.y, one, 0};
    return;
  }
  P192Fe h3 = p192Sqr(P0.z);                /* Z0^2 */
  P192Fe h0 = p192Mul(P1.x, h3);            /* U1 */
  P192Fe w = p192Sub(P0.x, h0);             /* W = U0 - U1 */
  h3 = p192Mul(h3, P0.z);                   /* Z0^3 */
  h0 = p192Mul(P1.y, h3);                   /* S1 */
  P192Fe l = p192Sub(P0.y, h0);             /* L = S0 - S1 */
  if (p192IsZero(w)) {
    if (p192IsZero(l)) {
      P0 = Jac{P1.x, P1.y, one, 0};
      jacDouble(P0);
    } else {
      P0.inf = 1;
    }
    return;
  }
  P192Fe t = p192Add(P0.x, P0.x);
  t = p192Sub(t, w);                        /* T = 2U0 - W */
  P192Fe m = p192Add(P0.y, P0.y);
  m = p192Sub(m, l);                        /* M = 2S0 - L */
  P0.z = p192Mul(P0.z, w);                  /* Z2 = Z0 W */
  h3 = p192Sqr(w);                          /* W^2 */
  w = p192Mul(w, h3);                       /* W^3 */
  h3 = p192Mul(h3, t);                      /* T W^2 */
  h0 = p192Sqr(l);
  P0.x = p192Sub(h0, h3);                   /* X2 = L^2 - T W^2 */
  h3 = p192Sub(h3, P0.x);
  h3 = p192Sub(h3, P0.x);                   /* V = T W^2 - 2 X2 */
  l = p192Mul(l, h3);                       /* V L */
  h0 = p192Mul(w, m);                       /* M W^3 */
  P0.y = p192Half(p192Sub(l, h0));          /* Y2 = (V L - M W^3) / 2 */
}

/* Z^-1 in Montgomery form, as montInverse forms it: out of Montgomery form
 * (a product by 1 is the reduction alone), the limb inversion, and back in
 * with a product by R^2. z is not zero. */
inline P192Fe montInverseOf(const P192Fe& z, const P192Fe& rr) {
  P192Fe v = p192Reduce(z.l[0], z.l[1], z.l[2], 0, 0, 0);
  p192Inverse(v.l, v.l);
  return p192Mul(v, rr);
}

/* X / Z^2 and Y / Z^3 in Montgomery form: one inversion, 3M + 1S. */
inline void jacToAffine(Jac& P, const P192Fe& rr) {
  const P192Fe zInv = montInverseOf(P.z, rr);
  const P192Fe zInv2 = p192Sqr(zInv);
  P.x = p192Mul(P.x, zInv2);
  P.y = p192Mul(P.y, p192Mul(zInv, zInv2));
}

inline Jac loadJac(const EcPoint* P) {
  return Jac{p192Load(P->x), p192Load(P->y), p192Load(P->z), P->isInfinity != 0};
}

inline Aff loadAff(const EcPoint* P) {
  return Aff{p192Load(P->x), p192Load(P->y), P->isInfinity != 0};
}

inline void storeJac(EcPoint* P, const Jac& J) {
  p192Store(P->x, J.x);
  p192Store(P->y, J.y);
  p192Store(P->z, J.z);
  P->isInfinity = J.inf;
}

inline uint32_t bitOf(const uint32_t* x, int i) {
  return (x[i >> 5] >> (i & 31)) & 1u;
}

}  // namespace

int ecUsesP192Path(const EcContext* ctx) {
  return p192IsFieldPrime(&ctx->field) && ctx->aIsMinus3;
}

void ecDoubleP192(EcPoint* P, const EcContext* ctx) {
  (void)ctx;
  if (P->isInfinity) return;
  Jac J = loadJac(P);
  jacDouble(J);
  storeJac(P, J);
}

void ecAddP192(EcPoint* P0, const EcPoint* P1, const EcContext* ctx) {
  VERIFY_CHECK(P1->isAffine);
  if (P1->isInfinity) return;
  const P192Fe one = montOne(ctx);
  if (P0->isInfinity) {
    /* Only x, y and z are written, as ecCopyPoint does. */
    storeJac(P0, Jac{p192Load(P1->x), p192Load(P1->y), one, 0});
    return;
  }
  Jac J = loadJac(P0);
  jacAddMixed(J, loadAff(P1), one);
  storeJac(P0, J);
}

int ecToAffineP192(EcPoint* P, const EcContext* ctx, int keepMontgomery) {
  if (P->isInfinity) return 0;
  Jac J = loadJac(P);
  if (p192IsZero(J.z)) return 0;
  jacToAffine(J, p192Load(ctx->field.rr));
  p192Store(P->x, J.x);
  p192Store(P->y, J.y);
  if (keepMontgomery) {
    P->isAffine = 1;
    return 1;
  }
  if (!ecIsOnCurve(P, ctx)) return 0;
  /* Out of Montgomery form: a product by 1 is the reduction alone. */
  p192Store(P->x, p192Reduce(J.x.l[0], J.x.l[1], J.x.l[2], 0, 0, 0));
  p192Store(P->y, p192Reduce(J.y.l[0], J.y.l[1], J.y.l[2], 0, 0, 0));
  return 1;
}

/* Per bit of n from the top: one doubling, then, unless both bits are
 * zero, one mixed addition of the point the two bits pick from the table
 * {-, P, Q, P + Q}. acc stays in locals for the whole loop. */
void ecTwinMulP192(const EcPoint* P, const EcPoint* Q, const uint32_t* u1, const uint32_t* u2, EcPoint* S,
                   EcPoint* acc, const EcContext* ctx) {
  const int top = mpBitLength(ctx->order.m, ctx->order.words) - 1;
  const P192Fe rr = p192Load(ctx->field.rr);
  const P192Fe one = montOne(ctx);
  Aff table[4];
  table[0] = Aff{{{0, 0, 0}}, {{0, 0, 0}}, 1};
  table[1] = loadAff(P);
  table[2] = loadAff(Q);

  /* S = P + Q made affine once; for Q = P the addition doubles, for Q = -P
   * S is the point at infinity and stays so. */
  Jac sum = Jac{table[1].x, table[1].y, one, 0};
  jacAddMixed(sum, table[2], one);
  S->isAffine = 0;
  if (!sum.inf) {
    VERIFY_CHECK(!p192IsZero(sum.z));
    jacToAffine(sum, rr);
    S->isAffine = 1;
  }
  storeJac(S, sum);
  table[3] = Aff{sum.x, sum.y, sum.inf};

  Jac a = Jac{{{0, 0, 0}}, {{0, 0, 0}}, {{0, 0, 0}}, 1};
  for (int i = top; i >= 0; --i) {
    jacDouble(a);
    const uint32_t pick = bitOf(u1, i) | bitOf(u2, i) << 1;
    if (pick) jacAddMixed(a, table[pick], one);
  }
  storeJac(acc, a);
  acc->isAffine = 0;
}

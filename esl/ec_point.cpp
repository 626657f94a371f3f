// SPDX-License-Identifier: Apache-2.0
/* Curve point arithmetic in Jacobian coordinates (IEEE 1363, Annex A): the
 * doubling and the addition with their special cases, conversions between
 * affine and Jacobian form and into and out of Montgomery form, and the
 * on-curve test. */
#include "esl/ec_point.h"

namespace {

/* Field operations modulo p, word by word. In mul, t is the product scratch
 * (k + 1 words, distinct from a and b); out may be t itself, a or b. */
struct Fp {
  const MontModulus* f;
  void mul(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t* t) const {
    montMul(a, b, t, f);
    if (out != t) mpCopy(out, t, f->words);
  }
  void add(uint32_t* out, const uint32_t* a, const uint32_t* b) const { modAdd(a, b, out, f); }
  void sub(uint32_t* out, const uint32_t* a, const uint32_t* b) const { modSub(a, b, out, f); }
  void half(uint32_t* x) const { modHalve(x, f); }
};

}  // namespace

void ecCopyPoint(EcPoint* dst, const EcPoint* src, const EcContext* ctx) {
  const int k = ctx->field.words;
  mpCopy(dst->x, src->x, k);
  mpCopy(dst->y, src->y, k);
  if (src->isAffine) {
    /* R mod p, the Montgomery form of 1: 1 * R^2 * R^-1. */
    const Fp F{&ctx->field};
    mpZero(dst->z, k);
    dst->z[0] = 1;
    F.mul(dst->z, dst->z, ctx->field.rr, ctx->tmp[0]);
  } else {
    mpCopy(dst->z, src->z, k);
  }
  dst->isInfinity = src->isInfinity;
}

void ecToMontgomery(EcPoint* P, const EcContext* ctx) {
  const Fp F{&ctx->field};
  uint32_t* h0 = ctx->tmp[0];
  /* x * R^2 * R^-1 = x * R, below p even for x at or above p. */
  F.mul(P->x, P->x, ctx->field.rr, h0);
  F.mul(P->y, P->y, ctx->field.rr, h0);
  if (!P->isAffine) F.mul(P->z, P->z, ctx->field.rr, h0);
}

/* 2 products, 2 squarings: y^2 against (x^2 + a) * x + b. */
int ecIsOnCurve(const EcPoint* P, const EcContext* ctx) {
  if (P->isInfinity) return 0;
  const int k = ctx->field.words;
  const Fp F{&ctx->field};
  uint32_t *h0 = ctx->tmp[0], *h1 = ctx->tmp[1], *h2 = ctx->tmp[2], *h3 = ctx->tmp[3];
  mpFromBytes(h0, k, ctx->aMont, ctx->field.bytes);
  mpFromBytes(h1, k, ctx->bMont, ctx->field.bytes);
  F.mul(h2, P->x, P->x, h2);
  F.add(h2, h2, h0);
  F.mul(h3, h2, P->x, h3);
  F.add(h2, h3, h1);
  F.mul(h3, P->y, P->y, h3);
  return mpCompare(h2, h3, k) == 0 ? 1 : 0;
}

/* One inversion, 3 products, 1 squaring; without keepMontgomery also the
 * on-curve test and 2 products by 1 to leave Montgomery form. */
int ecToAffine(EcPoint* P, const EcContext* ctx, int keepMontgomery) {
  const int k = ctx->field.words;
  if (P->isInfinity || mpIsZero(P->z, k)) return 0;
  const Fp F{&ctx->field};
  uint32_t *h0 = ctx->tmp[0], *h1 = ctx->tmp[1], *zInv = ctx->tmp[5];
  montInverse(P->z, zInv, &ctx->field, ctx->tmp);
  F.mul(h0, zInv, zInv, h0);    /* Z^-2 */
  F.mul(P->x, P->x, h0, h1);    /* X / Z^2 */
  F.mul(h1, zInv, h0, h1);      /* Z^-3 */
  F.mul(P->y, P->y, h1, h0);    /* Y / Z^3 */
  if (keepMontgomery) {
    P->isAffine = 1;
    return 1;
  }
  if (!ecIsOnCurve(P, ctx)) return 0;
  mpZero(h1, k);
  h1[0] = 1;
  F.mul(P->x, P->x, h1, h0);
  F.mul(P->y, P->y, h1, h0);
  return 1;
}

/* Jacobian doubling. With a = p - 3: 4 products and 4 squarings; otherwise
 * 3 more squarings and a product for a*Z^4 (skipped when a is zero).
 *   M = 3X^2 + aZ^4, Z' = 2YZ, S = 4XY^2, X' = M^2 - 2S, T = 8Y^4,
 *   Y' = M(S - X') - T.
 * The point at infinity stays so; a point with Y = 0 (order two) doubles to
 * it. */
void ecDouble(EcPoint* P, const EcContext* ctx) {
  if (P->isInfinity) return;
  const int k = ctx->field.words;
  uint32_t *X = P->x, *Y = P->y, *Z = P->z;
  if (mpIsZero(Y, k)) {
    P->isInfinity = 1;
    return;
  }
  const Fp F{&ctx->field};
  uint32_t *h0 = ctx->tmp[0], *h1 = ctx->tmp[1], *h2 = ctx->tmp[2];
  if (ctx->aIsMinus3) {
    F.mul(h1, Z, Z, h1);  /* Z^2 */
    F.sub(h2, X, h1);     /* X - Z^2 */
    F.add(h1, X, h1);     /* X + Z^2 */
    F.mul(h0, h1, h2, h0);
    F.add(h1, h0, h0);
    F.add(h1, h1, h0);    /* M = 3(X - Z^2)(X + Z^2) */
  } else {
    mpFromBytes(h1, k, ctx->aMont, ctx->field.bytes);
    if (mpIsZero(h1, k)) {
      mpZero(h2, k);
    } else {
      F.mul(h2, Z, Z, h2);   /* Z^2 */
      F.mul(h0, h2, h2, h0); /* Z^4 */
      F.mul(h2, h1, h0, h2); /* a*Z^4 */
    }
    F.mul(h0, X, X, h0);
    F.add(h1, h0, h0);
    F.add(h1, h1, h0);
    F.add(h1, h1, h2);       /* M = 3X^2 + a*Z^4 */
  }
  F.mul(h0, Y, Z, h0);
  F.add(Z, h0, h0);          /* Z' = 2YZ */
  F.mul(Y, Y, Y, h0);        /* Y^2 */
  F.mul(h2, X, Y, h2);
  F.add(h2, h2, h2);
  F.add(h2, h2, h2);         /* S = 4XY^2 */
  F.mul(h0, h1, h1, h0);
  F.sub(X, h0, h2);
  F.sub(X, X, h2);           /* X' = M^2 - 2S */
  F.mul(h0, Y, Y, h0);
  F.add(Y, h0, h0);
  F.add(Y, Y, Y);
  F.add(Y, Y, Y);            /* T = 8Y^4 */
  F.sub(h2, h2, X);
  F.mul(h0, h2, h1, h0);
  F.sub(Y, h0, Y);           /* Y' = M(S - X') - T */
}

/* Jacobian addition P0 += P1. Mixed (P1 affine): 8 products and 3
 * squarings; a Jacobian P1 costs 4 products and a squaring more.
 *   U0 = X0 Z1^2, S0 = Y0 Z1^3, U1 = X1 Z0^2, S1 = Y1 Z0^3,
 *   W = U0 - U1, L = S0 - S1, T = U0 + U1, M = S0 + S1, Z2 = Z0 Z1 W,
 *   X2 = L^2 - T W^2, V = T W^2 - 2 X2, Y2 = (V L - M W^3) / 2.
 * Special cases: P1 = infinity leaves P0; P0 = infinity copies P1; W = 0 and
 * L = 0 (equal points) doubles; W = 0 alone (P0 = -P1) gives infinity. */
void ecAdd(EcPoint* P0, const EcPoint* P1, const EcContext* ctx) {
  if (P1->isInfinity) return;
  if (P0->isInfinity) {
    ecCopyPoint(P0, P1, ctx);
    return;
  }
  const int k = ctx->field.words;
  const Fp F{&ctx->field};
  uint32_t *X0 = P0->x, *Y0 = P0->y, *Z0 = P0->z;
  const uint32_t* Z1 = P1->z;
  uint32_t *h0 = ctx->tmp[0], *h1 = ctx->tmp[1], *h2 = ctx->tmp[2], *h3 = ctx->tmp[3];
  const int mixed = P1->isAffine;
  mpCopy(h1, P1->x, k);
  mpCopy(h2, P1->y, k);
  if (!mixed) {
    F.mul(h3, Z1, Z1, h3);
    F.mul(X0, X0, h3, h0);   /* U0 = X0 Z1^2 */
    F.mul(h0, h3, Z1, h0);
    F.mul(Y0, Y0, h0, h3);   /* S0 = Y0 Z1^3 */
  }
  F.mul(h3, Z0, Z0, h3);
  F.mul(h0, h1, h3, h0);     /* U1 = X1 Z0^2 */
  F.sub(h1, X0, h0);         /* W = U0 - U1 */
  F.mul(h3, h3, Z0, h0);     /* Z0^3 */
  F.mul(h0, h2, h3, h0);     /* S1 = Y1 Z0^3 */
  F.sub(h2, Y0, h0);         /* L = S0 - S1 */
  if (mpIsZero(h1, k)) {
    if (mpIsZero(h2, k)) {
      ecCopyPoint(P0, P1, ctx);
      ecDouble(P0, ctx);
    } else {
      P0->isInfinity = 1;
    }
    return;
  }
  F.add(X0, X0, X0);
  F.sub(X0, X0, h1);         /* T = 2 U0 - W */
  F.add(Y0, Y0, Y0);
  F.sub(Y0, Y0, h2);         /* M = 2 S0 - L */
  if (!mixed) F.mul(Z0, Z0, Z1, h0);
  F.mul(Z0, Z0, h1, h0);     /* Z2 = Z0 Z1 W */
  F.mul(h3, h1, h1, h3);     /* W^2 */
  F.mul(h1, h1, h3, h0);     /* W^3 */
  F.mul(h3, h3, X0, h0);     /* T W^2 */
  F.mul(h0, h2, h2, h0);
  F.sub(X0, h0, h3);         /* X2 = L^2 - T W^2 */
  F.sub(h3, h3, X0);
  F.sub(h3, h3, X0);         /* V = T W^2 - 2 X2 */
  F.mul(h2, h2, h3, h0);     /* V L */
  F.mul(h0, h1, Y0, h0);     /* M W^3 */
  F.sub(Y0, h2, h0);
  F.half(Y0);                /* Y2 = (V L - M W^3) / 2 */
}

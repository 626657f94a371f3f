// SPDX-License-Identifier: Apache-2.0
/* Points of the curve y^2 = x^3 + a*x + b over the field of the context.
 *
 * Jacobian coordinates: (X, Y, Z) stands for (X / Z^2, Y / Z^3); a record
 * with isAffine set holds (X, Y) and its z is neither read nor needed. All
 * coordinates are in Montgomery form except where ecToMontgomery takes them
 * in and ecToAffine gives them out. The point at infinity is only the flag
 * isInfinity; its coordinates mean nothing.
 *
 * h0 to h3 below are the context's scratch numbers tmp[0] to tmp[3]; no
 * coordinate may live in a scratch number. These are the reference forms on
 * the word-by-word field arithmetic of esl/field.h, for any curve; the P-192
 * fast path (esl/ec_p192.h) follows the same step lists on 64-bit limbs. */
#ifndef RAVELIN_ESL_EC_POINT_H
#define RAVELIN_ESL_EC_POINT_H

#include <stdint.h>

#include "esl/ec_domain.h"

struct EcPoint {
  uint32_t* x;
  uint32_t* y;
  uint32_t* z;        /* unused while isAffine is set */
  int32_t isAffine;   /* nonzero: Z is 1 and not stored */
  int32_t isInfinity; /* nonzero: the point at infinity */
};

/* Copies x, y and isInfinity of src into dst; dst's z becomes src's z, or
 * the Montgomery form of 1 when src is affine. dst's isAffine is kept. dst
 * needs a z array. Overwrites h0. */
void ecCopyPoint(EcPoint* dst, const EcPoint* src, const EcContext* ctx);
/* x, y (and z unless affine) into Montgomery form; values at or above p come
 * out reduced modulo p. Overwrites h0. */
void ecToMontgomery(EcPoint* P, const EcContext* ctx);
/* 1 if P is not the point at infinity and its x and y satisfy the curve
 * equation; z is not looked at. Overwrites h0 to h3. */
int ecIsOnCurve(const EcPoint* P, const EcContext* ctx);
/* 0, with P unchanged, for the point at infinity or a zero z. Otherwise X and
 * Y become X / Z^2 and Y / Z^3; with keepMontgomery set, isAffine is set and
 * 1 returned. Without it, 0 when the affine point is not on the curve, else
 * the coordinates leave Montgomery form and 1 is returned (isAffine and z
 * untouched). Overwrites tmp[0] to tmp[5]. */
int ecToAffine(EcPoint* P, const EcContext* ctx, int keepMontgomery);
/* P = 2P in place; P needs a z array. Overwrites h0 to h3. */
void ecDouble(EcPoint* P, const EcContext* ctx);
/* P0 = P0 + P1 in place; P1 is only read and may be affine. P0 needs a z
 * array; the two are distinct records with distinct arrays. Overwrites h0 to
 * h3. */
void ecAdd(EcPoint* P0, const EcPoint* P1, const EcContext* ctx);

#endif /* RAVELIN_ESL_EC_POINT_H */

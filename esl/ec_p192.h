// SPDX-License-Identifier: Apache-2.0
/* The P-192 fast path of the point arithmetic and of the simultaneous
 * multiplication: the step lists of esl/ec_point.cpp and esl/ec_mult.cpp,
 * unchanged, on the limb arithmetic of esl/field_p192.h, with the values of
 * a formula kept in locals and only its results written back to the
 * coordinate arrays. Every coordinate these functions write equals, bit for
 * bit, what the reference functions write for the same input (a test holds
 * them together), so they may stand in for the reference ones on any context
 * for which ecUsesP192Path gives 1.
 *
 * None of them uses the context's scratch numbers except ecToAffineP192,
 * which runs the reference on-curve test (h0 to h3). */
#ifndef RAVELIN_ESL_EC_P192_H
#define RAVELIN_ESL_EC_P192_H

#include <stdint.h>

#include "esl/ec_point.h"

/* 1 when the context's field is P-192's prime with Montgomery constant 1
 * and a = p - 3: the fast path serves such a context; decided once per
 * verification. */
int ecUsesP192Path(const EcContext* ctx);

/* ecDouble on the fast path. */
void ecDoubleP192(EcPoint* P, const EcContext* ctx);
/* ecAdd on the fast path, for an affine P1 only (the mixed addition, the
 * only kind the multiplication makes). */
void ecAddP192(EcPoint* P0, const EcPoint* P1, const EcContext* ctx);
/* ecToAffine on the fast path: the inversion of Z by limbInverse. */
int ecToAffineP192(EcPoint* P, const EcContext* ctx, int keepMontgomery);
/* ecTwinMul on the fast path: S and acc receive what ecTwinMul gives them,
 * except that the coordinates of a point at infinity are left undefined. */
void ecTwinMulP192(const EcPoint* P, const EcPoint* Q, const uint32_t* u1, const uint32_t* u2, EcPoint* S,
                   EcPoint* acc, const EcContext* ctx);

#endif /* RAVELIN_ESL_EC_P192_H */

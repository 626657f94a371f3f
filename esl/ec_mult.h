// SPDX-License-Identifier: Apache-2.0
/* The one scalar multiplication of the library: u1*P + u2*Q in a single
 * left-to-right pass over the bits of both scalars (Straus-Shamir). */
#ifndef RAVELIN_ESL_EC_MULT_H
#define RAVELIN_ESL_EC_MULT_H

#include <stdint.h>

#include "esl/ec_point.h"

/* acc = u1*P + u2*Q as a Jacobian point in Montgomery form with isAffine
 * clear; the point at infinity comes back as isInfinity. P and Q are affine
 * points in Montgomery form (isAffine set, isInfinity clear); u1 and u2 have
 * at least order.words words and are below n. S (x, y, z of field.words
 * words) receives the affine form of P + Q, or the point at infinity when Q =
 * -P. P, Q, u1 and u2 are only read; tmp[0] to tmp[5] are overwritten. */
void ecTwinMul(const EcPoint* P, const EcPoint* Q, const uint32_t* u1, const uint32_t* u2, EcPoint* S, EcPoint* acc,
               const EcContext* ctx);

#endif /* RAVELIN_ESL_EC_MULT_H */

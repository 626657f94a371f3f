// SPDX-License-Identifier: Apache-2.0
/* The two inner layers of ECDSA verification behind esl_verifyECDSA. Both
 * return inner codes (ESLI_*), which esl_verifyECDSA translates. */
#ifndef RAVELIN_ESL_ECDSA_VERIFY_H
#define RAVELIN_ESL_ECDSA_VERIFY_H

#include <stdint.h>

#include "esl/ec_point.h"
#include "esl/inner_codes.h"

/* Tests the arguments in this order and converts them into numbers in the
 * verification area behind the context's numbers: a missing pointer
 * (ESLI_BAD_CALL); msgLen 0 or above order.bytes, or as long as n with more
 * bits than n (ESLI_TOO_LONG); rLen or sLen 0 or above order.bytes, r or s
 * zero or not below n (ESLI_SIG_RANGE); then ecdsaVerifyCore. X and Y are
 * field.bytes bytes each. */
uint8_t ecdsaVerify(const uint8_t* msg, int msgLen, const uint8_t* R, int rLen, const uint8_t* S, int sLen,
                    const uint8_t* X, const uint8_t* Y, const EcContext* ctx);

/* e, r, s: order.words words; Q: affine point in plain coordinates, which is
 * converted into Montgomery form in place; scratch: the rest of the
 * verification area (see ecdsa_verify.cpp). Returns ESLI_KEY_INVALID for a
 * key off the curve, ESLI_AT_INFINITY when u1*G + u2*Q is the point at
 * infinity or its affine form is off the curve, ESLI_SIG_MISMATCH when x mod
 * n differs from r, else ESLI_OK. */
uint8_t ecdsaVerifyCore(const uint32_t* e, const uint32_t* r, const uint32_t* s, EcPoint* Q, const EcContext* ctx,
                        uint32_t* scratch);

#endif /* RAVELIN_ESL_ECDSA_VERIFY_H */

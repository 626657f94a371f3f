// SPDX-License-Identifier: Apache-2.0
/* Simultaneous multiplication u1*P + u2*Q: one doubling per bit of n and at
 * most one mixed addition, of P, Q or the precomputed affine P + Q. */
#include "esl/ec_mult.h"

static inline uint32_t bitOf(const uint32_t* x, int i) {
  return (x[i >> 5] >> (i & 31)) & 1u;
}

void ecTwinMul(const EcPoint* P, const EcPoint* Q, const uint32_t* u1, const uint32_t* u2, EcPoint* S, EcPoint* acc,
               const EcContext* ctx) {
  /* Always from the top bit of n (191 for P-192), whatever the scalars:
   * while acc is the point at infinity the doublings cost nothing. */
  const int top = mpBitLength(ctx->order.m, ctx->order.words) - 1;
  acc->isAffine = 0;
  acc->isInfinity = 1;

  /* S = P + Q made affine once, so that every addition in the loop is mixed.
   * For Q = P the addition doubles; for Q = -P, S stays the point at
   * infinity and ecToAffine leaves it so. */
  S->isAffine = 0;
  ecCopyPoint(S, P, ctx);
  ecAdd(S, Q, ctx);
  (void)ecToAffine(S, ctx, 1);

  /* The two bits of a step pick the addend; both zero adds nothing. */
  const EcPoint* const addend[4] = {nullptr, P, Q, S};
  for (int i = top; i >= 0; --i) {
    ecDouble(acc, ctx);
    const uint32_t pick = bitOf(u1, i) | bitOf(u2, i) << 1;
    if (pick) ecAdd(acc, addend[pick], ctx);
  }
}

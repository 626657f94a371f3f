/* Simultaneous multiplication u1*P + u2*Q: one doubling per bit of n and at
 * most one mixed addition, of P, Q or the precomputed affine P + Q. */
#include "esl/ec_mult.h"

static inline uint32_t bitOf(const uint32_t* x, int i) {
  return (x[i >> 5] >> (i & 31)) & 1u;
}

template <int K>
static void ecTwinMulT(const EcPoint* P, const EcPoint* Q, const uint32_t* u1, const uint32_t* u2, EcPoint* S,
                       EcPoint* acc, const EcContext* ctx) {
  /* Always from the top bit of n (191 for P-192), whatever the scalars:
   * while acc is the point at infinity the doublings cost nothing. */
  const int top = mpBitLength(ctx->order.m, ctx->order.words) - 1;
  acc->isAffine = 0;
  acc->isInfinity = 1;

  /* S = P + Q made affine once, so that every addition in the loop is mixed.
   * For Q = P the addition doubles; for Q = -P, S stays the point at
   * infinity and ecToAffine leaves it so. */
  S->isAffine = 0;
  ecCopyPointT<K>(S, P, ctx);
  ecAddT<K>(S, Q, ctx);
  (void)ecToAffineT<K>(S, ctx, 1);

  for (int i = top; i >= 0; --i) {
    ecDoubleT<K>(acc, ctx);
    const uint32_t b1 = bitOf(u1, i), b2 = bitOf(u2, i);
    if (b1 && b2) {
      ecAddT<K>(acc, S, ctx);
    } else if (b1) {
      ecAddT<K>(acc, P, ctx);
    } else if (b2) {
      ecAddT<K>(acc, Q, ctx);
    }
  }
}

void ecTwinMul(const EcPoint* P, const EcPoint* Q, const uint32_t* u1, const uint32_t* u2, EcPoint* S, EcPoint* acc,
               const EcContext* ctx) {
  if (ctx->field.words == 6) {
    ecTwinMulT<6>(P, Q, u1, u2, S, acc, ctx);
  } else {
    ecTwinMulT<0>(P, Q, u1, u2, S, acc, ctx);
  }
}

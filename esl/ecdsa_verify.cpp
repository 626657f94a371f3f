// SPDX-License-Identifier: Apache-2.0
/* ECDSA verification (ANSI X9.62, FIPS 186-2): w = s^-1, u1 = e*w, u2 = r*w
 * modulo n, (x1, y1) = u1*G + u2*Q, valid when x1 mod n equals r. Unlike the
 * standards, a message value longer than n is refused rather than cut, and an
 * infinite or off-curve result has its own code.
 *
 * Verification area, directly behind the context's numbers (pw =
 * field.words, nw = order.words), in words:
 *   e, r, s              nw each
 *   x, y of Q            pw each
 *   w (later u1), u2     nw + 1 each
 *   x, y of G            pw each
 *   x, y, z of S = G + Q pw each
 *   x, y, z of acc       pw each
 * 10 pw + 5 nw + 2 words, which the set-up's size check reserves. */
#include "esl/ecdsa_verify.h"

#include "esl/ec_mult.h"
#include "esl/ec_p192.h"
#include "esl/field_p192.h"

/* First word of the verification area: behind tmp[5]. */
static uint32_t* verifyArea(const EcContext* ctx) {
  const int mw = ctx->field.words > ctx->order.words ? ctx->field.words : ctx->order.words;
  return ctx->tmp[5] + mw + 1;
}

/* P-192's field takes the fast path of esl/ec_p192.h for the
 * multiplication and the final conversion, decided here once; everything
 * else, and every other curve, runs on the reference arithmetic. A six-word
 * order is inverted on limbs either way. */
uint8_t ecdsaVerifyCore(const uint32_t* e, const uint32_t* r, const uint32_t* s, EcPoint* Q, const EcContext* ctx,
                        uint32_t* scratch) {
  const int fast = ecUsesP192Path(ctx);
  const int pw = ctx->field.words, nw = ctx->order.words;
  const MontModulus* order = &ctx->order;
  uint32_t* w = scratch;
  uint32_t* u2 = w + nw + 1;
  uint32_t* coords = u2 + nw + 1;
  EcPoint G = {coords, coords + pw, nullptr, 1, 0};
  EcPoint S = {coords + 2 * pw, coords + 3 * pw, coords + 4 * pw, 0, 0};
  EcPoint acc = {coords + 5 * pw, coords + 6 * pw, coords + 7 * pw, 0, 0};
  mpFromBytes(G.x, pw, ctx->gMont, ctx->field.bytes);
  mpFromBytes(G.y, pw, ctx->gMont + ctx->field.bytes, ctx->field.bytes);

  ecToMontgomery(Q, ctx);
  if (!ecIsOnCurve(Q, ctx)) return ESLI_KEY_INVALID;

  uint32_t* sInv = ctx->tmp[5];
  montMul(s, order->rr, w, order);             /* s*R */
  if (nw == 6) {
    montInverseLimbs(w, sInv, order, ctx->tmp); /* s^-1 * R */
  } else {
    montInverse(w, sInv, order, ctx->tmp);
  }
  montMul(e, sInv, w, order);                  /* u1 = e * s^-1, plain; e reduced on the way */
  montMul(r, sInv, u2, order);                 /* u2 = r * s^-1, plain */

  if (fast) {
    ecTwinMulP192(&G, Q, w, u2, &S, &acc, ctx);
    if (!ecToAffineP192(&acc, ctx, 0)) return ESLI_AT_INFINITY;
  } else {
    ecTwinMul(&G, Q, w, u2, &S, &acc, ctx);
    if (!ecToAffine(&acc, ctx, 0)) return ESLI_AT_INFINITY;
  }

  const int mw = pw > nw ? pw : nw;
  uint32_t* x1 = ctx->tmp[0];
  mpZero(x1, mw + 1);
  mpCopy(x1, acc.x, pw);
  mpReduce(order->m, nw, x1, pw, ctx->tmp[1]);
  return mpCompare(x1, r, nw) == 0 ? ESLI_OK : ESLI_SIG_MISMATCH;
}

uint8_t ecdsaVerify(const uint8_t* msg, int msgLen, const uint8_t* R, int rLen, const uint8_t* S, int sLen,
                    const uint8_t* X, const uint8_t* Y, const EcContext* ctx) {
  if (msg == nullptr || R == nullptr || S == nullptr || X == nullptr || Y == nullptr) return ESLI_BAD_CALL;
  const int pw = ctx->field.words, nw = ctx->order.words, nBytes = ctx->order.bytes;
  uint32_t* e = verifyArea(ctx);
  uint32_t* r = e + nw;
  uint32_t* s = r + nw;
  uint32_t* qx = s + nw;
  uint32_t* qy = qx + pw;
  uint32_t* rest = qy + pw;

  if (msgLen <= 0 || msgLen > nBytes) return ESLI_TOO_LONG;
  mpFromBytes(e, nw, msg, msgLen);
  if (msgLen == nBytes && mpBitLength(e, nw) > mpBitLength(ctx->order.m, nw)) return ESLI_TOO_LONG;

  if (rLen <= 0 || rLen > nBytes || sLen <= 0 || sLen > nBytes) return ESLI_SIG_RANGE;
  mpFromBytes(r, nw, R, rLen);
  mpFromBytes(s, nw, S, sLen);
  if (mpIsZero(r, nw) || mpCompare(r, ctx->order.m, nw) >= 0 || mpIsZero(s, nw) ||
      mpCompare(s, ctx->order.m, nw) >= 0)
    return ESLI_SIG_RANGE;

  mpFromBytes(qx, pw, X, ctx->field.bytes);
  mpFromBytes(qy, pw, Y, ctx->field.bytes);
  EcPoint Q = {qx, qy, nullptr, 1, 0};
  return ecdsaVerifyCore(e, r, s, &Q, ctx, rest);
}

extern "C" EslResult esl_verifyECDSA(EslWorkSpace* ws, uint16_t msgLen, const uint8_t* msg, const uint8_t* x,
                                     const uint8_t* y, uint16_t rLen, const uint8_t* r, uint16_t sLen,
                                     const uint8_t* s) {
  if (ws == nullptr) return ESLR_INVALID_CALL;
  if ((ws->state & ESL_STATE_ALGO_MASK) != ESL_ALGO_ECDSA || (ws->state & ESL_STATE_SETUP_FLAG) == 0)
    return ESLR_WORKSPACE_STATE;
  int usable = 0;
  const EcContext* ctx = ecContextAt(ESL_WS_DATA(ws), ws->size, &usable);
  switch (ecdsaVerify(msg, msgLen, r, rLen, s, sLen, x, y, ctx)) {
    case ESLI_OK:
      return ESLR_OK;
    case ESLI_AT_INFINITY:
      return ESLR_POINT_AT_INFINITY;
    case ESLI_SIG_MISMATCH:
    case ESLI_SIG_RANGE:
      return ESLR_SIGNATURE_INVALID;
    case ESLI_TOO_LONG:
      return ESLR_MESSAGE_TOO_LONG;
    case ESLI_KEY_INVALID:
      return ESLR_KEY_INVALID;
    default:
      return ESLR_INVALID_CALL;
  }
}

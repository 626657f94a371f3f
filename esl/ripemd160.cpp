// SPDX-License-Identifier: Apache-2.0
/* RIPEMD-160 (ISO/IEC 10118-3) over a workspace: the esl_ functions check
 * the header and translate inner codes, the inner routines work on the
 * Rmd160Context at the start of the data area. */
#include "esl/ripemd160.h"

#include "esl/bytes.h"

#if defined(__GNUC__) || defined(__clang__)
#define RMD_INLINE static inline __attribute__((always_inline))
#else
#define RMD_INLINE static inline
#endif

namespace {

/* Initial chaining values h0..h4. */
constexpr uint32_t kRmdInit[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};

/* Additive constants per round, left line and right line. */
constexpr uint32_t kRmdLeftK[5] = {0x00000000u, 0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu, 0xA953FD4Eu};
constexpr uint32_t kRmdRightK[5] = {0x50A28BE6u, 0x5C4DD124u, 0x6D703EF3u, 0x7A6D76E9u, 0x00000000u};

/* Message word taken by each of the 80 steps, left line. */
constexpr uint8_t kRmdLeftWord[80] = {
    0, 1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,  //
    7, 4, 13, 1,  10, 6,  15, 3,  12, 0,  9,  5,  2,  14, 11, 8,   //
    3, 10, 14, 4, 9,  15, 8,  1,  2,  7,  0,  6,  13, 11, 5,  12,  //
    1, 9, 11, 10, 0,  8,  12, 4,  13, 3,  7,  15, 14, 5,  6,  2,   //
    4, 0, 5,  9,  7,  12, 2,  10, 14, 1,  3,  8,  11, 6,  15, 13};

/* Message word taken by each of the 80 steps, right line. */
constexpr uint8_t kRmdRightWord[80] = {
    5,  14, 7,  0, 9, 2,  11, 4,  13, 6,  15, 8,  1,  10, 3,  12,  //
    6,  11, 3,  7, 0, 13, 5,  10, 14, 15, 8,  12, 4,  9,  1,  2,   //
    15, 5,  1,  3, 7, 14, 6,  9,  11, 8,  12, 2,  10, 0,  4,  13,  //
    8,  6,  4,  1, 3, 11, 15, 0,  5,  12, 2,  13, 9,  7,  10, 14,  //
    12, 15, 10, 4, 1, 5,  8,  7,  6,  2,  13, 14, 0,  3,  9,  11};

/* Left rotation of each of the 80 steps, left line. */
constexpr uint8_t kRmdLeftRot[80] = {
    11, 14, 15, 12, 5,  8,  7,  9,  11, 13, 14, 15, 6,  7,  9,  8,   //
    7,  6,  8,  13, 11, 9,  7,  15, 7,  12, 15, 9,  11, 7,  13, 12,  //
    11, 13, 6,  7,  14, 9,  13, 15, 14, 8,  13, 6,  5,  12, 7,  5,   //
    11, 12, 14, 15, 14, 15, 9,  8,  9,  14, 5,  6,  8,  6,  5,  12,  //
    9,  15, 5,  11, 6,  8,  13, 12, 5,  12, 13, 14, 11, 8,  5,  6};

/* Left rotation of each of the 80 steps, right line. */
constexpr uint8_t kRmdRightRot[80] = {
    8,  9,  9,  11, 13, 15, 15, 5,  7,  7,  8,  11, 14, 14, 12, 6,   //
    9,  13, 15, 7,  12, 8,  9,  11, 7,  7,  12, 7,  6,  15, 13, 11,  //
    9,  7,  15, 11, 8,  6,  6,  14, 12, 13, 5,  14, 13, 13, 7,  5,   //
    15, 5,  8,  11, 14, 14, 6,  14, 6,  9,  12, 9,  12, 5,  15, 8,   //
    8,  5,  12, 9,  12, 5,  14, 6,  8,  13, 6,  5,  15, 13, 11, 11};

/* Rotation by a constant 1..31; compilers turn this into one instruction. */
RMD_INLINE uint32_t rmdRol(uint32_t x, unsigned n) {
  return (x << n) | (x >> (32u - n));
}

/* Little-endian word load written byte by byte, which compilers merge into
 * a single load on little-endian machines; safe for any alignment. */
RMD_INLINE uint32_t rmdLoad32(const uint8_t* p) {
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

RMD_INLINE void rmdStore32(uint8_t* p, uint32_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
  p[2] = (uint8_t)(v >> 16);
  p[3] = (uint8_t)(v >> 24);
}

/* The five round functions; the left line uses them in the order 0..4, the
 * right line in the order 4..0. Rounds 1 and 3 are the usual select
 * functions written with one operation less. */
template <int Round>
RMD_INLINE uint32_t rmdF(uint32_t x, uint32_t y, uint32_t z) {
  if (Round == 0) return x ^ y ^ z;
  if (Round == 1) return ((y ^ z) & x) ^ z;  /* (x & y) | (~x & z) */
  if (Round == 2) return (x | ~y) ^ z;
  if (Round == 3) return ((x ^ y) & z) ^ y;  /* (x & z) | (y & ~z) */
  return x ^ (y | ~z);
}

/* One step of one line: a takes the new value, c is rotated by 10; the
 * caller renames the five registers instead of moving them. */
RMD_INLINE void rmdStep(uint32_t& a, uint32_t& c, uint32_t e, uint32_t sum, unsigned s) {
  a = rmdRol(a + sum, s) + e;
  c = rmdRol(c, 10);
}

}  // namespace

/* Step j of both lines side by side, so that the two independent chains of
 * dependencies overlap in the processor. Every table index is a constant,
 * so the word index, rotation and constant fold into the code. */
#define RMD_STEP(j, a, b, c, d, e)                                                            \
  rmdStep(a##L, c##L, e##L,                                                                   \
          rmdF<(j) / 16>(b##L, c##L, d##L) + w[kRmdLeftWord[j]] + kRmdLeftK[(j) / 16],        \
          kRmdLeftRot[j]);                                                                    \
  rmdStep(a##R, c##R, e##R,                                                                   \
          rmdF<4 - (j) / 16>(b##R, c##R, d##R) + w[kRmdRightWord[j]] + kRmdRightK[(j) / 16], \
          kRmdRightRot[j])

extern "C" {

void rmd160Compress(uint32_t* chain, const uint8_t* block) {
  uint32_t w[16];
  for (int i = 0; i < 16; ++i) w[i] = rmdLoad32(block + 4 * i);

  uint32_t aL = chain[0], bL = chain[1], cL = chain[2], dL = chain[3], eL = chain[4];
  uint32_t aR = aL, bR = bL, cR = cL, dR = dL, eR = eL;

  RMD_STEP(0, a, b, c, d, e);
  RMD_STEP(1, e, a, b, c, d);
  RMD_STEP(2, d, e, a, b, c);
  RMD_STEP(3, c, d, e, a, b);
  RMD_STEP(4, b, c, d, e, a);
  RMD_STEP(5, a, b, c, d, e);
  RMD_STEP(6, e, a, b, c, d);
  RMD_STEP(7, d, e, a, b, c);
  RMD_STEP(8, c, d, e, a, b);
  RMD_STEP(9, b, c, d, e, a);
  RMD_STEP(10, a, b, c, d, e);
  RMD_STEP(11, e, a, b, c, d);
  RMD_STEP(12, d, e, a, b, c);
  RMD_STEP(13, c, d, e, a, b);
  RMD_STEP(14, b, c, d, e, a);
  RMD_STEP(15, a, b, c, d, e);

  RMD_STEP(16, e, a, b, c, d);
  RMD_STEP(17, d, e, a, b, c);
  RMD_STEP(18, c, d, e, a, b);
  RMD_STEP(19, b, c, d, e, a);
  RMD_STEP(20, a, b, c, d, e);
  RMD_STEP(21, e, a, b, c, d);
  RMD_STEP(22, d, e, a, b, c);
  RMD_STEP(23, c, d, e, a, b);
  RMD_STEP(24, b, c, d, e, a);
  RMD_STEP(25, a, b, c, d, e);
  RMD_STEP(26, e, a, b, c, d);
  RMD_STEP(27, d, e, a, b, c);
  RMD_STEP(28, c, d, e, a, b);
  RMD_STEP(29, b, c, d, e, a);
  RMD_STEP(30, a, b, c, d, e);
  RMD_STEP(31, e, a, b, c, d);

  RMD_STEP(32, d, e, a, b, c);
  RMD_STEP(33, c, d, e, a, b);
  RMD_STEP(34, b, c, d, e, a);
  RMD_STEP(35, a, b, c, d, e);
  RMD_STEP(36, e, a, b, c, d);
  RMD_STEP(37, d, e, a, b, c);
  RMD_STEP(38, c, d, e, a, b);
  RMD_STEP(39, b, c, d, e, a);
  RMD_STEP(40, a, b, c, d, e);
  RMD_STEP(41, e, a, b, c, d);
  RMD_STEP(42, d, e, a, b, c);
  RMD_STEP(43, c, d, e, a, b);
  RMD_STEP(44, b, c, d, e, a);
  RMD_STEP(45, a, b, c, d, e);
  RMD_STEP(46, e, a, b, c, d);
  RMD_STEP(47, d, e, a, b, c);

  RMD_STEP(48, c, d, e, a, b);
  RMD_STEP(49, b, c, d, e, a);
  RMD_STEP(50, a, b, c, d, e);
  RMD_STEP(51, e, a, b, c, d);
  RMD_STEP(52, d, e, a, b, c);
  RMD_STEP(53, c, d, e, a, b);
  RMD_STEP(54, b, c, d, e, a);
  RMD_STEP(55, a, b, c, d, e);
  RMD_STEP(56, e, a, b, c, d);
  RMD_STEP(57, d, e, a, b, c);
  RMD_STEP(58, c, d, e, a, b);
  RMD_STEP(59, b, c, d, e, a);
  RMD_STEP(60, a, b, c, d, e);
  RMD_STEP(61, e, a, b, c, d);
  RMD_STEP(62, d, e, a, b, c);
  RMD_STEP(63, c, d, e, a, b);

  RMD_STEP(64, b, c, d, e, a);
  RMD_STEP(65, a, b, c, d, e);
  RMD_STEP(66, e, a, b, c, d);
  RMD_STEP(67, d, e, a, b, c);
  RMD_STEP(68, c, d, e, a, b);
  RMD_STEP(69, b, c, d, e, a);
  RMD_STEP(70, a, b, c, d, e);
  RMD_STEP(71, e, a, b, c, d);
  RMD_STEP(72, d, e, a, b, c);
  RMD_STEP(73, c, d, e, a, b);
  RMD_STEP(74, b, c, d, e, a);
  RMD_STEP(75, a, b, c, d, e);
  RMD_STEP(76, e, a, b, c, d);
  RMD_STEP(77, d, e, a, b, c);
  RMD_STEP(78, c, d, e, a, b);
  RMD_STEP(79, b, c, d, e, a);
  /* After 80 steps the registers are back in their original names. */
  const uint32_t t = chain[1] + cL + dR;
  chain[1] = chain[2] + dL + eR;
  chain[2] = chain[3] + eL + aR;
  chain[3] = chain[4] + aL + bR;
  chain[4] = chain[0] + bL + cR;
  chain[0] = t;
}

void rmd160Init(Rmd160Context* ctx) {
  for (int i = 0; i < 5; ++i) ctx->chain[i] = kRmdInit[i];
  ctx->countLow = 0;
  ctx->countHigh = 0;
  ctx->pending = 0;
}

uint8_t rmd160Update(Rmd160Context* ctx, const uint8_t* data, uint16_t length) {
  /* Count first: a piece that would take the total to 2^61 bytes is refused
   * before anything changes, counters included, so the hash of what was
   * accepted so far stays intact and a repeated attempt is refused again. */
  const uint32_t newLow = ctx->countLow + length;
  uint32_t newHigh = ctx->countHigh;
  if (newLow < ctx->countLow) ++newHigh;
  if (newHigh >= RMD160_COUNT_HIGH_LIMIT) return ESLI_TOO_LONG;
  ctx->countLow = newLow;
  ctx->countHigh = newHigh;

  size_t rest = length;
  if (ctx->pending > 0) {
    size_t take = 64u - (size_t)ctx->pending;
    if (take > rest) take = rest;
    eslCopy(ctx->block + ctx->pending, data, take);
    ctx->pending += (int32_t)take;
    data += take;
    rest -= take;
    if (ctx->pending < 64) return ESLI_OK;
    rmd160Compress(ctx->chain, ctx->block);
  }
  for (; rest >= 64; rest -= 64, data += 64) rmd160Compress(ctx->chain, data);
  eslCopy(ctx->block, data, rest);
  ctx->pending = (int32_t)rest;
  return ESLI_OK;
}

void rmd160Finish(Rmd160Context* ctx, uint8_t* digest) {
  const uint32_t bitsLow = ctx->countLow << 3;
  const uint32_t bitsHigh = (ctx->countHigh << 3) | (ctx->countLow >> 29);

  const size_t pos = ctx->countLow % 64u;
  ctx->block[pos] = 0x80;
  eslFill(ctx->block + pos + 1, 0, 63u - pos);
  if (pos + 1 > 56) {
    rmd160Compress(ctx->chain, ctx->block);
    eslFill(ctx->block, 0, 56);
  }
  rmdStore32(ctx->block + 56, bitsLow);
  rmdStore32(ctx->block + 60, bitsHigh);
  rmd160Compress(ctx->chain, ctx->block);

  for (int i = 0; i < 5; ++i) rmdStore32(digest + 4 * i, ctx->chain[i]);
  eslFill(ctx->block, 0, 64);
}

/* The state test shared by the continuing operations. */
static bool rmdRunning(const EslWorkSpace* ws) {
  return (ws->state & ESL_STATE_ALGO_MASK) == ESL_ALGO_RIPEMD160 && (ws->state & ESL_STATE_SETUP_FLAG) != 0;
}

static Rmd160Context* rmdContext(EslWorkSpace* ws) {
  return reinterpret_cast<Rmd160Context*>(ESL_WS_DATA(ws));
}

EslResult esl_initRIPEMD160(EslWorkSpace* ws) {
  if (ws == nullptr) return ESLR_INVALID_CALL;
  if (ws->size < ESL_RIPEMD160_MIN_SIZE) return ESLR_WORKSPACE_TOO_SMALL;
  rmd160Init(rmdContext(ws));
  ws->state = ESL_STATE_RIPEMD160;
  return ESLR_OK;
}

EslResult esl_updateRIPEMD160(EslWorkSpace* ws, uint16_t length, const uint8_t* data) {
  if (ws == nullptr || data == nullptr) return ESLR_INVALID_CALL;
  if (!rmdRunning(ws)) return ESLR_WORKSPACE_STATE;
  /* Whole blocks never touch `block`, so they need only the context's head. */
  const unsigned need = (length % 64u == 0) ? ESL_RIPEMD160_MIN_SIZE : ESL_RIPEMD160_CONTEXT_SIZE;
  if (ws->size < need) return ESLR_WORKSPACE_TOO_SMALL;
  if (rmd160Update(rmdContext(ws), data, length) == ESLI_TOO_LONG) return ESLR_LENGTH_OVERFLOW;
  return ESLR_OK;
}

EslResult esl_finalizeRIPEMD160(EslWorkSpace* ws, uint8_t* digest) {
  if (ws == nullptr || digest == nullptr) return ESLR_INVALID_CALL;
  if (!rmdRunning(ws)) return ESLR_WORKSPACE_STATE;
  if (ws->size < ESL_RIPEMD160_CONTEXT_SIZE) return ESLR_WORKSPACE_TOO_SMALL;
  rmd160Finish(rmdContext(ws), digest);
  ws->state = ESL_STATE_IDLE;
  /* Neither chaining values nor data bytes stay behind. */
  eslFill(ESL_WS_DATA(ws), 0, ws->size);
  return ESLR_OK;
}

} /* extern "C" */

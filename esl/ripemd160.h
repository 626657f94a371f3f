// SPDX-License-Identifier: Apache-2.0
/* Inner interface of the RIPEMD-160 hash: the context that lives at the start
 * of a workspace's data area and the routines that work on it alone. The
 * esl_ functions in ripemd160.cpp check the workspace header and translate
 * the inner codes; nothing here looks at a header. */
#ifndef RAVELIN_ESL_RIPEMD160_H
#define RAVELIN_ESL_RIPEMD160_H

#include <stddef.h>
#include <stdint.h>

#include "esl/esl.h"
#include "esl/inner_codes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Hash context, 96 bytes. The first 32 bytes (chain, counters, pending) are
 * all that starting a hash and feeding whole blocks touch, which is why a
 * data area of 32 bytes is enough for updates whose length is a multiple of
 * 64; `block` is used only for an incomplete block and by the finish. */
typedef struct Rmd160Context {
  uint32_t chain[5];  /* chaining values h0..h4 */
  uint32_t countLow;  /* low 32 bits of the number of bytes fed in */
  uint32_t countHigh; /* high 32 bits of that number */
  int32_t pending;    /* bytes waiting in block, 0..63 */
  uint8_t block[64];  /* bytes of an incomplete block */
} Rmd160Context;

/* Bytes of the context that starting a hash and whole-block updates need. */
#define RMD160_HEAD_SIZE 32u

/* The byte count may not reach 2^61 (2^64 bits): countHigh stays below this. */
#define RMD160_COUNT_HIGH_LIMIT 0x20000000u

/* Sets chain to the initial values and counters and pending to 0; block is
 * left as it is. Touches only the first RMD160_HEAD_SIZE bytes. */
void rmd160Init(Rmd160Context* ctx);

/* Feeds `length` bytes from `data` (which must not lie inside ctx). Whole
 * blocks are compressed straight from `data`. Returns ESLI_OK, or
 * ESLI_TOO_LONG when the total would reach 2^61 bytes; then the context is
 * left exactly as it was and nothing of the piece is hashed. While pending
 * is 0 and `length` is a multiple of 64, only the first RMD160_HEAD_SIZE
 * bytes of the context are read or written. */
uint8_t rmd160Update(Rmd160Context* ctx, const uint8_t* data, uint16_t length);

/* Pads, compresses the last block(s) and writes the 20-byte digest, h0
 * first and each word least significant byte first. Leaves block all zero;
 * chain and counters keep their final values (the caller wipes them). */
void rmd160Finish(Rmd160Context* ctx, uint8_t* digest);

/* Compresses one 64-byte block (read as 16 little-endian words) into
 * chain[0..4]. `block` may be anywhere, unaligned included. */
void rmd160Compress(uint32_t* chain, const uint8_t* block);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* RAVELIN_ESL_RIPEMD160_H */

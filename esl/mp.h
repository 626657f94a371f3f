// SPDX-License-Identifier: Apache-2.0
/* Multi-precision numbers of the crypto library.
 *
 * A number is an array of unsigned 32-bit words, least significant word
 * first: word i holds bits 32i to 32i+31. It carries no length and no sign;
 * every operation takes the word count k from its caller, who always passes
 * the full length of the quantity (field.words or order.words of the curve
 * context). Leading zero words are ordinary. Arrays one word longer than
 * their modulus (Montgomery products, inverses, the context's scratch
 * numbers) keep a carry in that word while a result is formed and hold zero
 * there once it is complete. All arrays belong to the caller's workspace;
 * nothing here allocates. */
#ifndef RAVELIN_ESL_MP_H
#define RAVELIN_ESL_MP_H

#include <stddef.h>
#include <stdint.h>

/* Sets k words of x to zero. */
void mpZero(uint32_t* x, int k);
/* Copies k words; dst may be src, partial overlap is not allowed. */
void mpCopy(uint32_t* dst, const uint32_t* src, int k);
/* 1 if all k words are zero, else 0. */
int mpIsZero(const uint32_t* x, int k);
/* -1, 0 or +1 as a is below, equal to or above b (k words each). */
int mpCompare(const uint32_t* a, const uint32_t* b, int k);
/* out = (a + b) mod 2^(32k); returns the carry out of the top word. out may
 * be a or b. */
uint32_t mpAdd(const uint32_t* a, const uint32_t* b, uint32_t* out, int k);
/* out = (a - b) mod 2^(32k); the final borrow is dropped. out may be a or b. */
void mpSub(const uint32_t* a, const uint32_t* b, uint32_t* out, int k);
/* mpSub that returns the borrow out of the top word (0 or 1). */
uint32_t mpSubBorrow(const uint32_t* a, const uint32_t* b, uint32_t* out, int k);
/* Shifts x right by one bit in place; topBit (0 or 1) enters as bit 32k-1. */
void mpShiftRight1(uint32_t* x, uint32_t topBit, int k);
/* Number of significant bits; 0 for zero and for k below 1. */
int mpBitLength(const uint32_t* x, int k);
/* Reads the big-endian string src of len bytes into k words. Shorter strings
 * are zero-extended; of a longer one only the value modulo 2^(32k) is kept.
 * dst and src are distinct. */
void mpFromBytes(uint32_t* dst, int k, const uint8_t* src, int len);
/* Reduces x (xWords words) below m (mWords words); scratch has xWords words
 * and is distinct from both. Does nothing when xWords is below mWords or m is
 * zero. */
void mpReduce(const uint32_t* m, int mWords, uint32_t* x, int xWords, uint32_t* scratch);

#endif /* RAVELIN_ESL_MP_H */

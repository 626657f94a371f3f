// SPDX-License-Identifier: Apache-2.0
/* Multi-precision numbers: the word-array operations every other layer of
 * the curve arithmetic is built from. */
#include "esl/mp.h"

void mpZero(uint32_t* x, int k) {
  for (int i = 0; i < k; ++i) x[i] = 0;
}

void mpCopy(uint32_t* dst, const uint32_t* src, int k) {
  if (dst == src) return;
  for (int i = 0; i < k; ++i) dst[i] = src[i];
}

int mpIsZero(const uint32_t* x, int k) {
  uint32_t acc = 0;
  for (int i = 0; i < k; ++i) acc |= x[i];
  return acc == 0;
}

int mpCompare(const uint32_t* a, const uint32_t* b, int k) {
  for (int i = k - 1; i >= 0; --i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

/* Each word of a and b is read before the same word of out is written,
 * which lets out be one of the inputs. */
uint32_t mpAdd(const uint32_t* a, const uint32_t* b, uint32_t* out, int k) {
  uint64_t carry = 0;
  for (int i = 0; i < k; ++i) {
    carry += (uint64_t)a[i] + b[i];
    out[i] = (uint32_t)carry;
    carry >>= 32;
  }
  return (uint32_t)carry;
}

uint32_t mpSubBorrow(const uint32_t* a, const uint32_t* b, uint32_t* out, int k) {
  uint64_t borrow = 0;
  for (int i = 0; i < k; ++i) {
    const uint64_t d = (uint64_t)a[i] - b[i] - borrow;
    out[i] = (uint32_t)d;
    borrow = (d >> 32) & 1u;
  }
  return (uint32_t)borrow;
}

void mpSub(const uint32_t* a, const uint32_t* b, uint32_t* out, int k) {
  (void)mpSubBorrow(a, b, out, k);
}

void mpShiftRight1(uint32_t* x, uint32_t topBit, int k) {
  uint32_t in = (topBit & 1u) << 31;
  for (int i = k - 1; i >= 0; --i) {
    const uint32_t w = x[i];
    x[i] = (w >> 1) | in;
    in = w << 31;
  }
}

int mpBitLength(const uint32_t* x, int k) {
  if (k < 1) return 0;
  int i = k - 1;
  while (i > 0 && x[i] == 0) --i;
  int bits = 0;
  for (uint32_t w = x[i]; w != 0; w >>= 1) ++bits;
  return 32 * i + bits;
}

void mpFromBytes(uint32_t* dst, int k, const uint8_t* src, int len) {
  mpZero(dst, k);
  if (len < 0) len = 0;
  int i = 0;
  for (; i < k && i < len / 4; ++i) {
    const uint8_t* b = src + len - 4 * i - 4;
    dst[i] = (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
  }
  if (len > 4 * k) return;
  /* The 0 to 3 leading bytes that do not fill a whole word. */
  uint32_t w = 0;
  for (int j = 0; j < len % 4; ++j) w = w << 8 | src[j];
  if (i < k) dst[i] = w;
}

/* scratch = m shifted left by `shift` bits, over xWords words (m has mWords). */
static void mpShiftedCopy(uint32_t* scratch, const uint32_t* m, int mWords, int xWords, int shift) {
  const int wordShift = shift / 32, bitShift = shift % 32;
  for (int i = 0; i < xWords; ++i) {
    const int src = i - wordShift;
    uint32_t lo = (src >= 0 && src < mWords) ? m[src] : 0;
    uint32_t below = (src - 1 >= 0 && src - 1 < mWords) ? m[src - 1] : 0;
    scratch[i] = bitShift ? (lo << bitShift | below >> (32 - bitShift)) : lo;
  }
}

/* The result is that of subtracting m until x is below it; subtracting m
 * shifted left first keeps the number of passes bounded by the difference of
 * the bit lengths, so a large x over a small m cannot stall the caller. For
 * the x-coordinate modulo n of P-192 this is a single compare and at most one
 * subtraction, as with plain repeated subtraction. */
void mpReduce(const uint32_t* m, int mWords, uint32_t* x, int xWords, uint32_t* scratch) {
  if (xWords < mWords) return;
  const int mBits = mpBitLength(m, mWords);
  if (mBits == 0) return;
  for (int shift = mpBitLength(x, xWords) - mBits; shift >= 0; --shift) {
    mpShiftedCopy(scratch, m, mWords, xWords, shift);
    if (mpCompare(x, scratch, xWords) >= 0) mpSub(x, scratch, x, xWords);
  }
}

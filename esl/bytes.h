// SPDX-License-Identifier: Apache-2.0
/* Byte-wise fill, copy and compare: the library calls nothing outside itself,
 * so it carries its own. All three accept a count of 0 with any pointers. */
#ifndef RAVELIN_ESL_BYTES_H
#define RAVELIN_ESL_BYTES_H

#include <stddef.h>
#include <stdint.h>

static inline void eslFill(uint8_t* dst, uint8_t value, size_t count) {
  for (size_t i = 0; i < count; ++i) dst[i] = value;
}

/* dst and src must not overlap. */
static inline void eslCopy(uint8_t* dst, const uint8_t* src, size_t count) {
  for (size_t i = 0; i < count; ++i) dst[i] = src[i];
}

/* 0 when the two byte strings are equal, 1 otherwise. */
static inline int eslDiffers(const uint8_t* a, const uint8_t* b, size_t count) {
  uint8_t acc = 0;
  for (size_t i = 0; i < count; ++i) acc |= (uint8_t)(a[i] ^ b[i]);
  return acc != 0;
}

#endif /* RAVELIN_ESL_BYTES_H */

// SPDX-License-Identifier: Apache-2.0
/* Arithmetic modulo an odd prime m in Montgomery form, for the field prime p
 * and for the group order n alike: the modulus descriptor passed in decides.
 *
 * R = 2^(32k) for a k-word modulus. The Montgomery form of v is v*R mod m.
 * Every result is fully reduced (0 to m-1) whenever the inputs are. Numbers
 * are the word arrays of esl/mp.h. Nothing here allocates; the callers pass
 * the scratch arrays named below, which must not hold an operand or result
 * unless a function says so.
 *
 * These are the reference forms: word by word (32-bit words, 32x32-bit
 * products), for any word count. They serve the group order n and every
 * curve other than P-192, and they are what the fast path for P-192's prime
 * (esl/field_p192.h) is tested against. */
#ifndef RAVELIN_ESL_FIELD_H
#define RAVELIN_ESL_FIELD_H

#include <stdint.h>

#include "esl/check.h"
#include "esl/mp.h"

/* A modulus with its Montgomery constants. */
struct MontModulus {
  uint32_t* m;    /* the modulus, odd, `words` words */
  int32_t words;  /* k: words of every residue modulo m */
  int32_t bytes;  /* length of m in bytes, leading zero bytes not counted */
  uint32_t* rr;   /* R^2 mod m, `words` words */
  uint32_t mInv;  /* -m^-1 mod 2^32 */
};

/* Sign and magnitude, used only inside modInverse. sign is +1, -1, or 0 for
 * the value zero; mag has the length the operation is given. */
struct SignedNum {
  int32_t sign;
  uint32_t* mag;
};

/* t = a*b*R^-1 mod m in the k low words of t, whose top word (t has k + 1
 * words) is zero afterwards. Needs a*b below m*R (true when both are below
 * m, or when a is any k-word number and b is below m). t is distinct from a
 * and b. */
void montMul(const uint32_t* a, const uint32_t* b, uint32_t* t, const MontModulus* mod);
/* montMul into t, then the k low words of t into a. b may be a (squaring);
 * t is distinct from both. */
void montMulInPlace(uint32_t* a, const uint32_t* b, uint32_t* t, const MontModulus* mod);
/* out = (a + b) mod m; out may be a or b. */
void modAdd(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod);
/* out = (a - b) mod m; out may be a or b. */
void modSub(const uint32_t* a, const uint32_t* b, uint32_t* out, const MontModulus* mod);
/* x = x / 2 mod m, in place. */
void modHalve(uint32_t* x, const MontModulus* mod);
/* out = x^-1 mod m for a plain residue x; out and s0..s3 have k + 1 words
 * and are distinct from each other and from x. A zero x has no inverse: out
 * is then set to zero. */
void modInverse(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* s0, uint32_t* s1,
                uint32_t* s2, uint32_t* s3);
/* x = v*R: out = v^-1*R mod m (k + 1 words). tmp[0] to tmp[4] are
 * overwritten; out may be tmp[5] but none of tmp[0..4], and x none of
 * tmp[0..4] either. A zero x gives zero. */
void montInverse(const uint32_t* x, uint32_t* out, const MontModulus* mod, uint32_t* const* tmp);
/* out = a + b on len-word magnitudes; the carry out of the top word is
 * dropped. out may be a or b. */
void signedAdd(const SignedNum* a, const SignedNum* b, SignedNum* out, int len);
/* out = a - b; out must not be b. */
void signedSub(const SignedNum* a, const SignedNum* b, SignedNum* out, int len);
/* a = a / 2 for an even a. */
void signedHalve(SignedNum* a, int len);

#endif /* RAVELIN_ESL_FIELD_H */

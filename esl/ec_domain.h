// SPDX-License-Identifier: Apache-2.0
/* The curve context of a verification workspace and the decoder that fills
 * it from the domain parameters (DER ECParameters, specified-curve form) and
 * the library's domain-extension blob.
 *
 * Data area of a verification workspace, from its start:
 *   EcContext, padded to a multiple of 8 bytes (ESL_EC_CONTEXT_BYTES)
 *   number area of ecContextWords(pw, nw) words: field.m (pw), field.rr (pw),
 *     order.m (nw), order.rr (nw), tmp[0] .. tmp[5] (mw + 1 each)
 *   the verification's own area of ecVerifyWords(pw, nw) words
 * with pw = field.words, nw = order.words, mw = max(pw, nw). The context
 * holds real pointers, so on a 64-bit machine it needs more than 88 bytes; the
 * size check counts its actual size. A data area that does not start on an
 * 8-byte boundary is used from the next one, and the bytes skipped count
 * against its size. */
#ifndef RAVELIN_ESL_EC_DOMAIN_H
#define RAVELIN_ESL_EC_DOMAIN_H

#include <stddef.h>
#include <stdint.h>

#include "esl/esl.h"
#include "esl/field.h"
#include "esl/inner_codes.h"

struct EcContext {
  MontModulus field;    /* the prime p */
  MontModulus order;    /* the group order n */
  const uint8_t* aMont; /* a*R mod p, field.bytes bytes inside the extension blob */
  const uint8_t* bMont; /* b*R mod p, likewise */
  const uint8_t* gMont; /* x*R mod p then y*R mod p of G, likewise */
  int32_t aIsMinus3;    /* 1 if a = p - 3: doubling takes the shorter way */
  uint32_t* tmp[6];     /* scratch numbers of max(pw, nw) + 1 words each */
};

/* Bytes the context takes in front of the number area. */
#define ESL_EC_CONTEXT_BYTES ((int)((sizeof(EcContext) + 7u) & ~(size_t)7u))

/* Words the set-up lays out behind the context, and the words the
 * verification needs behind those. 66 and 92 for P-192. */
int ecContextWords(int pw, int nw);
int ecVerifyWords(int pw, int nw);

/* The context inside a data area of `size` bytes: the area's first 8-byte
 * boundary. *usable receives the bytes left from there (negative when even
 * the padding does not fit). */
EcContext* ecContextAt(unsigned char* data, int size, int* usable);

/* What parseEcParameters finds in a domain blob: the significant bytes of p
 * and n (leading zero bytes dropped) and where the bytes of a start. */
struct EcDomainInfo {
  int pLen;
  const uint8_t* p;
  const uint8_t* a;
  int nLen;
  const uint8_t* n;
};

/* DER reading, each given the address of an element's tag byte. The decoder
 * trusts its blobs to hold what their lengths announce; it receives no blob
 * length to check them against.
 *
 * derHeader: size of tag and length (2, 3 or 4 bytes for a length byte below
 * 0x80, 0x81 or 0x82) and the stated length in *length; 0 for any other
 * length form, which the decoder treats as malformed. */
int derHeader(const uint8_t* tag, int* length);
/* Header size plus the given content length; 0 for an unsupported header. */
int derSkip(const uint8_t* tag, int contentLength);
/* An INTEGER: *len and *first receive its content without leading zero
 * bytes; returns the element's full size, 0 for an unsupported header. */
int derUnsigned(const uint8_t* tag, int* len, const uint8_t** first);
/* An OCTET STRING holding a point of field length L, sized from its format
 * byte: 0x02, 0x03 give header + 1 + L; 0x04, 0x06, 0x07 give header + 1 +
 * 2L; anything else (and an unsupported header) gives 0. */
int derPointSize(const uint8_t* tag, int L);

/* Walks the domain blob; ESLI_OK with *info filled, or ESLI_DOMAIN_INVALID
 * (also for a p or n whose content is all zero bytes). */
uint8_t parseEcParameters(const uint8_t* domain, EcDomainInfo* info);

/* Fills the context at ctx, which has `size` bytes from its start, from the
 * two blobs. Inner codes: ESLI_BAD_CALL (a pointer missing),
 * ESLI_DOMAIN_INVALID, ESLI_TOO_SMALL (checked after the domain blob, before
 * the extension blob), ESLI_EXTENSION_INVALID, ESLI_OK. Only a successful
 * set-up writes to the context; after any failure it is as it was. */
uint8_t ecDecodeDomain(const uint8_t* domain, const uint8_t* extension, EcContext* ctx, int size);

#endif /* RAVELIN_ESL_EC_DOMAIN_H */

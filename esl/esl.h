// SPDX-License-Identifier: Apache-2.0
/* Ravelin crypto library: RIPEMD-160 hashing and ECDSA verification over a
 * caller-owned workspace.
 *
 * Conventions shared by every esl_ function:
 *  - the workspace, where there is one, is the first argument;
 *  - every function returns an EslResult, raises nothing, allocates nothing
 *    and keeps no state outside the workspace it is handed;
 *  - numbers cross this boundary as unsigned big-endian byte strings whose
 *    lengths are 16-bit;
 *  - a failing check of pointers, state or size returns at once without
 *    writing to the workspace or to any output.
 *
 * Workspace layout: an EslWorkSpace header followed directly by `size` bytes
 * of data area. Any caller may lay one out by hand:
 *
 *     alignas(8) unsigned char buf[sizeof(EslWorkSpace) + N];
 *     EslWorkSpace* ws = reinterpret_cast<EslWorkSpace*>(buf);
 *     esl_initWorkSpace(ws, N, callback);
 *
 * A workspace set up for verification holds addresses into itself (the curve
 * context points at the numbers behind it) and into the extension blob. It
 * must therefore stay where it was set up: never copy or move its bytes to
 * another place and go on using the copy. A copy is not a workspace until it
 * is set up afresh. EslWorkSpaceBuffer below refuses to be copied or moved.
 *
 * The inner routines report one-byte codes of their own (esl/inner_codes.h);
 * callers only ever see the result codes below.
 */
#ifndef RAVELIN_ESL_ESL_H
#define RAVELIN_ESL_ESL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t EslResult;

/* Result codes. */
#define ESLR_OK                  ((EslResult)0x0000u)
#define ESLR_WORKSPACE_STATE     ((EslResult)0x2001u)
#define ESLR_WORKSPACE_TOO_SMALL ((EslResult)0x2002u)
#define ESLR_INVALID_CALL        ((EslResult)0x2003u)
#define ESLR_DOMAIN_INVALID      ((EslResult)0x2011u)
#define ESLR_KEY_INVALID         ((EslResult)0x2012u)
#define ESLR_MESSAGE_TOO_LONG    ((EslResult)0x2013u)
#define ESLR_EXTENSION_INVALID   ((EslResult)0x2015u)
#define ESLR_POINT_AT_INFINITY   ((EslResult)0x2017u)
#define ESLR_SIGNATURE_INVALID   ((EslResult)0x2018u)
#define ESLR_LENGTH_OVERFLOW     ((EslResult)0x2022u)

/* Values of the state word. Bits 8..11 name the algorithm, bit 14 marks the
 * workspace as set up for it (bit 15 goes with it and is never tested). */
#define ESL_STATE_IDLE          ((uint16_t)0x00FFu)
#define ESL_STATE_RIPEMD160     ((uint16_t)0xC900u)
#define ESL_STATE_ECDSA_VERIFY  ((uint16_t)0xC600u)
#define ESL_STATE_ALGO_MASK     ((uint16_t)0x0F00u)
#define ESL_STATE_SETUP_FLAG    ((uint16_t)0x4000u)
#define ESL_ALGO_RIPEMD160      ((uint16_t)0x0900u)
#define ESL_ALGO_ECDSA          ((uint16_t)0x0600u)

/* Sizes of the data areas the program hands over. */
#define ESL_RIPEMD160_CONTEXT_SIZE 96u  /* full context: chain, counters, block */
#define ESL_RIPEMD160_MIN_SIZE     32u  /* enough to start and feed whole blocks */
#define ESL_RIPEMD160_DIGEST_SIZE  20u

typedef void (*EslCallback)(void);

/* Workspace header; the data area of `size` bytes lies directly behind it. */
typedef struct EslWorkSpace {
  uint16_t size;        /* bytes of the data area, header not counted */
  uint16_t state;       /* ESL_STATE_* */
  EslCallback callback; /* kept, never called */
  uint32_t reserved;    /* set to 0 by esl_initWorkSpace, never read */
} EslWorkSpace;

/* Data area of a workspace: the bytes directly behind its header. */
#define ESL_WS_DATA(ws) ((unsigned char*)(ws) + sizeof(EslWorkSpace))

/* Prepares the library; there is nothing to prepare. Always ESLR_OK. */
EslResult esl_initCryptoLib(void);

/* Stores size and callback, sets state to ESL_STATE_IDLE and the reserved
 * word to 0. Does not touch the data area. Any size (0 included) and a null
 * callback are accepted. Null ws: ESLR_INVALID_CALL. */
EslResult esl_initWorkSpace(EslWorkSpace* ws, uint16_t size, void (*callback)(void));

/* Starts (or restarts) a RIPEMD-160 hash. Null ws: ESLR_INVALID_CALL;
 * size below 32: ESLR_WORKSPACE_TOO_SMALL. */
EslResult esl_initRIPEMD160(EslWorkSpace* ws);

/* Feeds `length` bytes. Checks: null ws or data (also for length 0):
 * ESLR_INVALID_CALL; not hashing: ESLR_WORKSPACE_STATE; size below 32 (length
 * a multiple of 64) or below 96 (otherwise): ESLR_WORKSPACE_TOO_SMALL; total
 * reaching 2^61 bytes: ESLR_LENGTH_OVERFLOW (the piece is not hashed). */
EslResult esl_updateRIPEMD160(EslWorkSpace* ws, uint16_t length, const uint8_t* data);

/* Writes the 20-byte digest, returns the workspace to idle and zeroes its
 * whole data area. Null ws or digest: ESLR_INVALID_CALL; not hashing:
 * ESLR_WORKSPACE_STATE; size below 96: ESLR_WORKSPACE_TOO_SMALL. */
EslResult esl_finalizeRIPEMD160(EslWorkSpace* ws, uint8_t* digest);

/* Decodes the domain parameters (DER ECParameters) and the domain extension
 * into the workspace and sets state to ESL_STATE_ECDSA_VERIFY. The extension
 * blob is referred to, not copied: it must stay in place while the workspace
 * is used for verification. */
EslResult esl_initVerifyECDSA(EslWorkSpace* ws, const uint8_t* domain, const uint8_t* extension);

/* Verifies the ECDSA signature (r, s) of the message value msg under the
 * public key (x, y), each coordinate exactly as long as the field prime in
 * bytes. ESLR_OK means the signature is valid. A null ws gives
 * ESLR_INVALID_CALL. */
EslResult esl_verifyECDSA(EslWorkSpace* ws, uint16_t msgLen, const uint8_t* msg, const uint8_t* x, const uint8_t* y,
                          uint16_t rLen, const uint8_t* r, uint16_t sLen, const uint8_t* s);

#ifdef __cplusplus
} /* extern "C" */

/* A workspace with its data area in one object, for C++ callers. It can be
 * neither copied nor moved: a set-up workspace refers into itself, so a copy
 * would go on using the original's memory. */
template <unsigned N>
struct alignas(8) EslWorkSpaceBuffer {
  static_assert(N <= 0xFFFFu, "data area must fit the 16-bit size");
  EslWorkSpaceBuffer() = default;
  EslWorkSpaceBuffer(const EslWorkSpaceBuffer&) = delete;
  EslWorkSpaceBuffer& operator=(const EslWorkSpaceBuffer&) = delete;
  EslWorkSpaceBuffer(EslWorkSpaceBuffer&&) = delete;
  EslWorkSpaceBuffer& operator=(EslWorkSpaceBuffer&&) = delete;

  unsigned char bytes[sizeof(EslWorkSpace) + N];
  EslWorkSpace* get() { return reinterpret_cast<EslWorkSpace*>(bytes); }
  static constexpr uint16_t dataSize() { return static_cast<uint16_t>(N); }
};
#endif

#endif /* RAVELIN_ESL_ESL_H */

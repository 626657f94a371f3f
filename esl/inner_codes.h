// SPDX-License-Identifier: Apache-2.0
/* Inner codes of the crypto library: the one-byte results of the routines
 * that do the work (hash steps, the blob decoder, the verification
 * arithmetic). They work on a data area alone and never see a workspace
 * header; only the esl_ functions translate their codes into the result
 * codes of esl/esl.h. Callers of the library never see these values, so
 * only the library, its tests and the fuzz targets include this header. */
#ifndef RAVELIN_ESL_INNER_CODES_H
#define RAVELIN_ESL_INNER_CODES_H

#define ESLI_OK                0x00u /* success */
#define ESLI_AT_INFINITY       0x01u /* result point at infinity or off the curve */
#define ESLI_SIG_MISMATCH      0x80u /* computed value differs from r */
#define ESLI_SIG_RANGE         0x81u /* r or s of bad length or outside 1 to n-1 */
#define ESLI_TOO_SMALL         0xF4u /* data area too small */
#define ESLI_TOO_LONG          0xF8u /* input too long (or an empty message value) */
#define ESLI_KEY_INVALID       0xF9u /* public key not on the curve */
#define ESLI_EXTENSION_INVALID 0xFDu /* domain-extension blob malformed */
#define ESLI_DOMAIN_INVALID    0xFEu /* domain blob malformed */
#define ESLI_BAD_CALL          0xFFu /* a required pointer is missing */

#endif /* RAVELIN_ESL_INNER_CODES_H */

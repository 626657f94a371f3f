// SPDX-License-Identifier: Apache-2.0
/* Library set-up and workspace header: the two functions every caller runs
 * before an algorithm is started on a workspace. */
#include "esl/esl.h"

extern "C" {

/* The library keeps no state of its own, so there is nothing to prepare. */
EslResult esl_initCryptoLib(void) {
  return ESLR_OK;
}

/* Only the header is written; the data area belongs to the set-up that
 * follows, which also checks whether `size` is enough for it. */
EslResult esl_initWorkSpace(EslWorkSpace* ws, uint16_t size, void (*callback)(void)) {
  if (ws == nullptr) return ESLR_INVALID_CALL;
  ws->size = size;
  ws->state = ESL_STATE_IDLE;
  ws->callback = callback;
  ws->reserved = 0;
  return ESLR_OK;
}

} /* extern "C" */

// SPDX-License-Identifier: Apache-2.0
// The constant NIST P-192 blobs that the verification set-up
// (esl_initVerifyECDSA) reads: the curve's domain and its extension.
#pragma once

#include <cstdint>

namespace ravelin {

extern const uint8_t kP192Domain[179];     // DER ECParameters of P-192
extern const uint8_t kP192Extension[177];  // Montgomery constants and curve constants in Montgomery form

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// The system's SHA-256 behind Sha256.h: libcrypto on Linux, CNG (bcrypt) on
// Windows, one source each, chosen by CMake.
#pragma once

#include <cstddef>

#include "checksum/Sha256.h"

namespace ravelin {

// One digest in progress. Raises std::runtime_error when the system's hash
// cannot be had or fails; Sha256.cpp turns that into its own message where
// a caller needs one.
class Sha256Hasher {
 public:
  Sha256Hasher();
  ~Sha256Hasher();
  Sha256Hasher(const Sha256Hasher&) = delete;
  Sha256Hasher& operator=(const Sha256Hasher&) = delete;

  void Update(const void* bytes, std::size_t count);
  // The digest of everything given to Update; the hasher is spent afterwards.
  Sha256Digest Finish();

 private:
  void* state_ = nullptr;  // the backend's context
};

}  // namespace ravelin

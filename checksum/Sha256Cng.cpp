// SPDX-License-Identifier: Apache-2.0
// SHA-256 from Windows' CNG (bcrypt.dll), which every Windows since Vista has.
#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <stdexcept>

#include "checksum/Sha256Hasher.h"

namespace ravelin {

namespace {

// The algorithm provider, opened once for the whole process (thread-safe
// as a function-local static) and shared by every hash object.
BCRYPT_ALG_HANDLE Provider() {
  static const BCRYPT_ALG_HANDLE provider = [] {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return BCRYPT_ALG_HANDLE{};
    return opened;
  }();
  if (provider == nullptr) throw std::runtime_error("SHA-256 is not available");
  return provider;
}

BCRYPT_HASH_HANDLE Hash(void* state) { return static_cast<BCRYPT_HASH_HANDLE>(state); }

}  // namespace

Sha256Hasher::Sha256Hasher() {
  BCRYPT_HASH_HANDLE hash = nullptr;
  // With no object buffer given, CNG keeps the hash object itself.
  if (!BCRYPT_SUCCESS(BCryptCreateHash(Provider(), &hash, nullptr, 0, nullptr, 0, 0)))
    throw std::runtime_error("SHA-256 is not available");
  state_ = hash;
}

Sha256Hasher::~Sha256Hasher() {
  if (state_ != nullptr) BCryptDestroyHash(Hash(state_));
}

void Sha256Hasher::Update(const void* bytes, std::size_t count) {
  // BCryptHashData takes at most 4 GiB − 1 per call.
  const auto* at = static_cast<const unsigned char*>(bytes);
  while (count > 0) {
    const ULONG part = static_cast<ULONG>(std::min<std::size_t>(count, 1u << 30));
    if (!BCRYPT_SUCCESS(BCryptHashData(Hash(state_), const_cast<PUCHAR>(at), part, 0)))
      throw std::runtime_error("SHA-256 could not be updated");
    at += part;
    count -= part;
  }
}

Sha256Digest Sha256Hasher::Finish() {
  Sha256Digest digest{};
  if (!BCRYPT_SUCCESS(BCryptFinishHash(Hash(state_), digest.data(), static_cast<ULONG>(digest.size()), 0)))
    throw std::runtime_error("SHA-256 could not be completed");
  return digest;
}

}  // namespace ravelin

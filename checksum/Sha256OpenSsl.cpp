// SPDX-License-Identifier: Apache-2.0
// SHA-256 from OpenSSL's libcrypto (Linux).
#include <openssl/evp.h>

#include <stdexcept>

#include "checksum/Sha256Hasher.h"

namespace ravelin {

namespace {
EVP_MD_CTX* Context(void* state) { return static_cast<EVP_MD_CTX*>(state); }
}  // namespace

Sha256Hasher::Sha256Hasher() {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // EVP_MD_CTX_free does nothing with a null pointer, so one call covers both a failed allocation
  // and a failed init.
  if (ctx == nullptr || EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) != 1) {
    EVP_MD_CTX_free(ctx);
    throw std::runtime_error("SHA-256 is not available");
  }
  // The context is stored only after init succeeded; when the constructor throws, no destructor
  // runs.
  state_ = ctx;
}

Sha256Hasher::~Sha256Hasher() { EVP_MD_CTX_free(Context(state_)); }

void Sha256Hasher::Update(const void* bytes, std::size_t count) {
  if (EVP_DigestUpdate(Context(state_), bytes, count) != 1) throw std::runtime_error("SHA-256 could not be updated");
}

Sha256Digest Sha256Hasher::Finish() {
  Sha256Digest digest{};
  unsigned int length = 0;
  // The length is checked too, so a digest shorter than 32 bytes is never returned with zeros in
  // its tail.
  if (EVP_DigestFinal_ex(Context(state_), digest.data(), &length) != 1 || length != digest.size())
    throw std::runtime_error("SHA-256 could not be completed");
  return digest;
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
#include "checksum/Sha256.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "core/MessageError.h"

namespace ravelin {
namespace {

struct MdCtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

MdCtx NewContext() {
  MdCtx ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 is not available");
  }
  return ctx;
}

Sha256Digest Finish(EVP_MD_CTX* ctx) {
  Sha256Digest digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx, digest.data(), &length) != 1 || length != digest.size()) {
    throw std::runtime_error("SHA-256 could not be completed");
  }
  return digest;
}

std::string Hex(const Sha256Digest& digest, std::size_t digits, const char* alphabet) {
  if (digits > 2 * digest.size()) digits = 2 * digest.size();
  std::string text;
  text.reserve(digits);
  for (std::size_t i = 0; i < digits; ++i) {
    uint8_t byte = digest[i / 2];
    text.push_back(alphabet[(i % 2 == 0) ? (byte >> 4) : (byte & 0x0F)]);
  }
  return text;
}

}  // namespace

Sha256Digest Sha256Of(std::string_view bytes) {
  MdCtx ctx = NewContext();
  if (EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1) {
    throw std::runtime_error("SHA-256 could not be updated");
  }
  return Finish(ctx.get());
}

Sha256Digest Sha256OfFile(const std::string& path) {
  const std::string message = "SHA-256-Berechnung: Datei kann nicht gelesen werden: " + path;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw MessageError(message);
  MdCtx ctx = NewContext();
  std::array<char, 1 << 16> block;
  for (;;) {
    std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
    if (got > 0 && EVP_DigestUpdate(ctx.get(), block.data(), got) != 1) {
      throw std::runtime_error("SHA-256 could not be updated");
    }
    if (got < block.size()) {
      if (std::ferror(file.get())) throw MessageError(message);
      break;
    }
  }
  return Finish(ctx.get());
}

std::string Sha256Hex(const Sha256Digest& digest) { return Hex(digest, 64, "0123456789abcdef"); }

std::string Sha256HexUpper(const Sha256Digest& digest, std::size_t digits) {
  return Hex(digest, digits, "0123456789ABCDEF");
}

}  // namespace ravelin

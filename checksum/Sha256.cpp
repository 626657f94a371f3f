// SPDX-License-Identifier: Apache-2.0
#include "checksum/Sha256.h"

#include <array>
#include <cstdio>
#include <memory>

#include "checksum/Sha256Hasher.h"
#include "core/MessageError.h"
#include "core/NativePath.h"

namespace ravelin {
namespace {

// Digit i comes from byte i/2, with the high nibble first and then the low one. A request above 64
// digits is cut to 64, and an odd count ends on a high nibble: 3 digits of a digest starting 0xAB
// 0xCD give "ABC".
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
  // The whole view goes to the hasher in one Update; an empty view gives the digest of no bytes.
  Sha256Hasher hasher;
  hasher.Update(bytes.data(), bytes.size());
  return hasher.Finish();
}

Sha256Digest Sha256OfFile(const std::string& path) {
  const std::string message = "SHA-256-Berechnung: Datei kann nicht gelesen werden: " + path;
  // The unique_ptr closes the file on every way out, the throws below included.
  std::unique_ptr<FILE, int (*)(FILE*)> file(OpenFile(path, "rb"), &std::fclose);
  if (!file) throw MessageError(message);
  Sha256Hasher hasher;
  std::array<char, 1 << 16> block;
  for (;;) {
    std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
    if (got > 0) hasher.Update(block.data(), got);
    // A short read is either end of file or an error, and ferror tells them apart. A file whose
    // size is a whole number of blocks takes one more read that returns 0.
    if (got < block.size()) {
      if (std::ferror(file.get())) throw MessageError(message);
      break;
    }
  }
  return hasher.Finish();
}

std::string Sha256Hex(const Sha256Digest& digest) { return Hex(digest, 64, "0123456789abcdef"); }

std::string Sha256HexUpper(const Sha256Digest& digest, std::size_t digits) {
  return Hex(digest, digits, "0123456789ABCDEF");
}

}  // namespace ravelin

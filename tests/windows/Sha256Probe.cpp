// SPDX-License-Identifier: Apache-2.0
// sha256-probe: prints the SHA-256 of a fixed set of inputs through the
// platform's backend (libcrypto on Linux, CNG on Windows), so that the two
// outputs can be compared line by line: every length from 0 to 200 (each
// block boundary crossed) hashed whole and in two parts split at every
// third of it, and the FIPS 180-2 examples, the long one fed in odd chunks.
#include <algorithm>
#include <cstdio>
#include <string>

#include "checksum/Sha256.h"
#include "checksum/Sha256Hasher.h"

using namespace ravelin;

namespace {

int g_mismatches = 0;

void Print(const std::string& name, const std::string& bytes, std::size_t chunk) {
  const std::string whole = Sha256Hex(Sha256Of(bytes));
  Sha256Hasher parts;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) parts.Update(bytes.data() + at, std::min(chunk, bytes.size() - at));
  if (Sha256Hex(parts.Finish()) != whole) {
    std::printf("MISMATCH %s\n", name.c_str());
    ++g_mismatches;
  }
  std::printf("%s %s\n", name.c_str(), whole.c_str());
}

}  // namespace

int main() {
  for (std::size_t length = 0; length <= 200; ++length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 181 + length) & 0xFF);
    Print("pattern-" + std::to_string(length), bytes, length / 3 + 1);
  }
  Print("fips-abc", "abc", 1);
  Print("fips-448", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 7);
  Print("fips-million-a", std::string(1000000, 'a'), 997);
  return g_mismatches == 0 ? 0 : 1;
}

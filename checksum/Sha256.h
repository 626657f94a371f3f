// SPDX-License-Identifier: Apache-2.0
// SHA-256 fingerprints of files and of bytes, for records that must identify
// a file in a way nobody can forge (a CRC-32 can be matched by a changed file).
// The digest comes from the system: OpenSSL's libcrypto on Linux, CNG on
// Windows (Sha256Hasher.h); nothing here takes part in the signature check.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ravelin {

using Sha256Digest = std::array<uint8_t, 32>;

// SHA-256 of bytes already in memory.
Sha256Digest Sha256Of(std::string_view bytes);

// SHA-256 of a whole file, read in blocks so that a large file costs no more
// memory than one block. Raises MessageError
// "SHA-256-Berechnung: Datei kann nicht gelesen werden: <path>" when the file
// cannot be opened or read.
Sha256Digest Sha256OfFile(const std::string& path);

// The digest as 64 lower-case hex digits, as sha256sum prints it.
std::string Sha256Hex(const Sha256Digest& digest);

// The digest as upper-case hex digits, the first `digits` of them (at most 64).
std::string Sha256HexUpper(const Sha256Digest& digest, std::size_t digits = 64);

}  // namespace ravelin

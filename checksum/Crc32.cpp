// SPDX-License-Identifier: Apache-2.0
// CRC-32 of a whole file: bit-reflected, polynomial 0x04C11DB7, start value
// and final exclusive-or 0xFFFFFFFF, which is zlib's crc32().
#include "checksum/Crc32.h"

#include <zlib.h>

#include <cstdio>
#include <new>
#include <optional>

#include "core/FileBytes.h"
#include "core/MessageError.h"

namespace ravelin {

namespace {

const char* const kMemoryStream = "CRC32-Berechnung: MemoryStream konnte nicht erzeugt werden";
const char* const kLeer = "CRC32-Berechnung: Datei kann nicht geöffnet werden";
const char* const kUnbekannt = "CRC32-Berechnung: Unbekannter Fehler aufgetreten";

}  // namespace

T_CRC32::T_CRC32(const std::string& fileName) {
  PassMessageOr(kUnbekannt, [&] {
    std::optional<std::string> bytes;
    try {
      bytes = ReadWholeFile(fileName, FileOrigin::Named);
    } catch (const std::bad_alloc&) {
      throw MessageError(kMemoryStream);
    }
    if (!bytes) throw MessageError(kUnbekannt);
    if (bytes->empty()) throw MessageError(kLeer);
    crc_ = Crc32Of(*bytes);
  });
}

uint32_t Crc32Of(const std::string& bytes) {
  // crc32_z takes the length as size_t, so no input is too long for one call.
  const uLong crc = crc32_z(0L, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
  return static_cast<uint32_t>(crc);
}

std::string Crc32Text(uint32_t crc) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(crc));
  return digits;
}

}  // namespace ravelin

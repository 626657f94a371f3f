// SPDX-License-Identifier: Apache-2.0
// CRC-32 (ISO 3309 / IEEE 802.3 / zip / PNG) of a whole file or of bytes
// already in memory, computed by zlib.
#pragma once

#include <cstdint>
#include <string>

namespace ravelin {

class T_CRC32 {
 public:
  // Reads the whole file and takes its checksum; the bytes are released
  // before the constructor returns. Raises MessageError
  // "CRC32-Berechnung: Datei kann nicht geöffnet werden" for an empty file,
  // "CRC32-Berechnung: MemoryStream konnte nicht erzeugt werden" when there
  // is no memory for it and "CRC32-Berechnung: Unbekannter Fehler
  // aufgetreten" when it cannot be read.
  explicit T_CRC32(const std::string& fileName);

  uint32_t GetCrc() const { return crc_; }

 private:
  uint32_t crc_ = 0;
};

// The same CRC-32 of `bytes` (a file's contents read elsewhere, so that it is
// not read twice). Thread-safe.
uint32_t Crc32Of(const std::string& bytes);

// A checksum as the window title shows it: eight upper-case hex digits.
std::string Crc32Text(uint32_t crc);

}  // namespace ravelin

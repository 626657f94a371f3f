// SPDX-License-Identifier: Apache-2.0
// CRC-32 (ISO 3309 / IEEE 802.3 / zip / PNG) of a whole file or of bytes
// already in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ravelin {

class T_CRC32 {
 public:
  // Builds the table and loads the whole file. Raises MessageError
  // "CRC32-Berechnung: Datei kann nicht geöffnet werden" for an empty file and
  // "CRC32-Berechnung: Unbekannter Fehler aufgetreten" when it cannot be read.
  explicit T_CRC32(const std::string& fileName);

  uint32_t GetCrc() const;
  uint32_t CalcCrc(const uint8_t* bytes, std::size_t count) const;
  static uint32_t Reflect(uint32_t value, int n);
  const uint32_t* Table() const { return table; }

  // The table and the run over the bytes, shared with Crc32Of.
  static void BuildTable(uint32_t (&table)[256]);
  static uint32_t CalcCrc(const uint32_t (&table)[256], const uint8_t* bytes, std::size_t count);

 private:
  void BuildTable();

  uint32_t table[256];
  std::vector<uint8_t> fileStream;
};

// The same CRC-32 of `bytes` (a file's contents read elsewhere, so that it is
// not read twice). Thread-safe; the table is built once per process.
uint32_t Crc32Of(const std::string& bytes);

// A checksum as the window title shows it: eight upper-case hex digits.
std::string Crc32Text(uint32_t crc);

}  // namespace ravelin

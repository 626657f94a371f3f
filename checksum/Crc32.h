// CRC-32 (ISO 3309 / IEEE 802.3 / zip / PNG) of a whole file.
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

 private:
  void BuildTable();

  uint32_t table[256];
  std::vector<uint8_t> fileStream;
};

}  // namespace ravelin

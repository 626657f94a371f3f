// SPDX-License-Identifier: Apache-2.0
// CRC-32 of a whole file: bit-reflected, polynomial 0x04C11DB7, start value
// and final exclusive-or 0xFFFFFFFF.
#include "checksum/Crc32.h"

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

constexpr uint32_t kPolynomial = 0x04C11DB7u;

// Loads the whole file through the shared reader: a file that is not
// accepted or cannot be read raises the unknown-failure text, running out of
// memory the stream text.
std::vector<uint8_t> LoadFile(const std::string& fileName) {
  std::optional<std::string> bytes;
  try {
    bytes = ReadWholeFile(fileName, FileOrigin::Named);
  } catch (const std::bad_alloc&) {
    throw MessageError(kMemoryStream);
  }
  if (!bytes) throw MessageError(kUnbekannt);
  try {
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
  } catch (const std::bad_alloc&) {
    throw MessageError(kMemoryStream);
  }
}

}  // namespace

T_CRC32::T_CRC32(const std::string& fileName) : table{} {
  PassMessageOr(kUnbekannt, [&] {
    BuildTable();
    fileStream = LoadFile(fileName);
    if (fileStream.empty()) throw MessageError(kLeer);
  });
}

uint32_t T_CRC32::Reflect(uint32_t value, int n) {
  uint32_t result = 0;
  for (int k = 0; k < n && k < 32; ++k) {
    const int target = n - 1 - k;
    if (target < 32 && ((value >> k) & 1u) != 0) result |= 1u << target;
  }
  return result;
}

void T_CRC32::BuildTable(uint32_t (&table)[256]) {
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t v = Reflect(i, 8) << 24;
    for (int bit = 0; bit < 8; ++bit) v = (v & 0x80000000u) != 0 ? (v << 1) ^ kPolynomial : v << 1;
    table[i] = Reflect(v, 32);
  }
}

void T_CRC32::BuildTable() { BuildTable(table); }

uint32_t T_CRC32::CalcCrc(const uint32_t (&table)[256], const uint8_t* bytes, std::size_t count) {
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < count; ++i) crc = (crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFFu];
  return crc ^ 0xFFFFFFFFu;
}

uint32_t T_CRC32::CalcCrc(const uint8_t* bytes, std::size_t count) const { return CalcCrc(table, bytes, count); }

uint32_t T_CRC32::GetCrc() const { return CalcCrc(fileStream.data(), fileStream.size()); }

namespace {

struct SharedTable {
  uint32_t table[256];
  SharedTable() { T_CRC32::BuildTable(table); }
};

}  // namespace

uint32_t Crc32Of(const std::string& bytes) {
  static const SharedTable shared;  // built once, safely, by whichever thread comes first
  return T_CRC32::CalcCrc(shared.table, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string Crc32Text(uint32_t crc) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(crc));
  return digits;
}

}  // namespace ravelin

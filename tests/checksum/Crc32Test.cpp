// SPDX-License-Identifier: Apache-2.0
// CRC-32 of a file: check values, table entries and the failure messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "checksum/Crc32.h"
#include "core/MessageError.h"

namespace ravelin {
namespace {

// Writes `bytes` to a file of its own in the test's temporary folder.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes, const std::string& name = "crc") {
    path_ = ::testing::TempDir() + "ravelin_crc32_" + name + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ofstream out(path_, std::ios::binary);
    out << bytes;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string MessageOf(const std::string& path) {
  try {
    T_CRC32 crc(path);
    return "";
  } catch (const MessageError& e) {
    return e.text();
  }
}

// A second, independent CRC-32: one bit at a time with the reflected polynomial.
uint32_t BitwiseCrc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

TEST(T_CRC32, FilesOfKnownValue) {
  struct Case {
    const char* name;
    std::string bytes;
    uint32_t crc;  // from Python's zlib.crc32
  };
  std::string pattern(100000, '\0');
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>((i * 131 + 7) & 0xFF);
  const std::vector<Case> cases = {
      {"CheckValue", "123456789", 0xCBF43926u},
      {"SingleZero", std::string(1, '\0'), 0xD202EF8Du},
      {"Fox", "The quick brown fox jumps over the lazy dog", 0x414FA339u},
      {"Pattern", pattern, 0xEDAD9CE2u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFile file(c.bytes, c.name);
    const T_CRC32 crc(file.path());
    EXPECT_EQ(crc.GetCrc(), c.crc);
    EXPECT_EQ(crc.GetCrc(), BitwiseCrc32(c.bytes));
    EXPECT_EQ(Crc32Of(c.bytes), c.crc);  // the same bytes held in memory
  }
}

TEST(Crc32Of, EmptyBytesAndAllByteValues) {
  EXPECT_EQ(Crc32Of(""), 0u);
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Crc32Of(all), 0x29058C73u);  // from Python's zlib.crc32(bytes(range(256)))
  EXPECT_EQ(Crc32Of(all), BitwiseCrc32(all));
}

TEST(Crc32Text, EightUpperCaseDigitsWithLeadingZeros) {
  EXPECT_EQ(Crc32Text(0xCBF43926u), "CBF43926");
  EXPECT_EQ(Crc32Text(0x0000ABCDu), "0000ABCD");
  EXPECT_EQ(Crc32Text(0u), "00000000");
  EXPECT_EQ(Crc32Text(0xFFFFFFFFu), "FFFFFFFF");
}

TEST(T_CRC32, OneChangedByteChangesTheChecksum) {
  std::string bytes(4096, 'x');
  const TempFile before(bytes, "before");
  bytes[2000] = 'y';
  const TempFile after(bytes, "after");
  EXPECT_NE(T_CRC32(before.path()).GetCrc(), T_CRC32(after.path()).GetCrc());
  EXPECT_EQ(T_CRC32(after.path()).GetCrc(), BitwiseCrc32(bytes));
}

TEST(T_CRC32, Table) {
  const TempFile file("x");
  const T_CRC32 crc(file.path());
  EXPECT_EQ(crc.Table()[0], 0u);
  EXPECT_EQ(crc.Table()[1], 0x77073096u);
  EXPECT_EQ(crc.Table()[128], 0xEDB88320u);
  EXPECT_EQ(crc.Table()[255], 0x2D02EF8Du);
  // Every entry is the bitwise CRC step of its byte, without start value and final inversion.
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t v = i;
    for (int k = 0; k < 8; ++k) v = (v >> 1) ^ (0xEDB88320u & (0u - (v & 1u)));
    EXPECT_EQ(crc.Table()[i], v) << i;
  }
  const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(crc.CalcCrc(check, sizeof check), 0xCBF43926u);
  EXPECT_EQ(crc.CalcCrc(check, 0), 0u);
}

TEST(T_CRC32, Reflect) {
  EXPECT_EQ(T_CRC32::Reflect(0x01, 8), 0x80u);
  EXPECT_EQ(T_CRC32::Reflect(0x1234, 8), 0x2Cu);  // only the low 8 bits, 0x34
  EXPECT_EQ(T_CRC32::Reflect(0x12345678u, 32), 0x1E6A2C48u);
  EXPECT_EQ(T_CRC32::Reflect(0x80000000u, 32), 1u);
  EXPECT_EQ(T_CRC32::Reflect(0xFFFFFFFFu, 0), 0u);
}

TEST(T_CRC32, FailureMessages) {
  const TempFile empty("");
  EXPECT_EQ(MessageOf(empty.path()), "CRC32-Berechnung: Datei kann nicht geöffnet werden");
  EXPECT_EQ(MessageOf(::testing::TempDir() + "ravelin_crc32_does_not_exist"),
            "CRC32-Berechnung: Unbekannter Fehler aufgetreten");
  EXPECT_EQ(MessageOf(::testing::TempDir()), "CRC32-Berechnung: Unbekannter Fehler aufgetreten");
}

}  // namespace
}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// CRC-32 of a file: check values, table entries and the failure messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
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

// The values the title, the report and the CSV showed for the examples
// before the checksum came from zlib; from Python's zlib.crc32 as well.
TEST(T_CRC32, ExamplesKeepTheirValues) {
  const struct {
    const char* file;
    uint32_t crc;
  } cases[] = {
      {"B-veraendert.DSfG", 0x615F268Cu}, {"B.DSfG", 0xE93AA46Eu}, {"C.DSfG", 0xAC214CCEu},
      {"E.DSfG", 0xA6A52D27u},           {"F.DSfG", 0xE7E79C4Cu}, {"keys.csv", 0xA06AFA7Cu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = std::string(RAVELIN_EXAMPLES_DIR) + "/" + c.file;
    EXPECT_EQ(T_CRC32(path).GetCrc(), c.crc);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Crc32Of(bytes), c.crc);
    EXPECT_EQ(BitwiseCrc32(bytes), c.crc);
  }
}

// Every length from 0 to 300 and every start offset of 16: zlib works in
// words and blocks, so a fault at a boundary would show at one of them.
TEST(Crc32Of, EveryLengthAndOffsetAgreesWithTheBitwiseCrc) {
  std::string pattern(316, '\0');
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>((i * 167 + 13) & 0xFF);
  for (std::size_t offset = 0; offset < 16; ++offset) {
    for (std::size_t length = 0; length <= 300; ++length) {
      const std::string part = pattern.substr(offset, length);
      ASSERT_EQ(Crc32Of(part), BitwiseCrc32(part)) << "offset " << offset << " length " << length;
    }
  }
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

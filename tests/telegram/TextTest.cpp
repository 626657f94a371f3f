// Whole-file reading and the Windows-1252 decoding.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "telegram/Text.h"

namespace ravelin {
namespace {

TEST(Cp1252ToUtf8, LettersAndSigns) {
  EXPECT_EQ(Cp1252ToUtf8("A\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xB0\xB3\x80"), "Aäöü\u00C4\u00D6\u00DCß°³€");
  EXPECT_EQ(Cp1252ToUtf8("ung\xFCltig"), "ungültig");
  EXPECT_EQ(Cp1252ToUtf8("\x84\x93\x96\x9F\xFF"), "\u201E\u201C\u2013\u0178\u00FF");
  // The explicit length keeps the NUL inside the input; 0x81 has no Windows-1252 letter and comes
  // out as U+0081, the two bytes C2 81.
  EXPECT_EQ(Cp1252ToUtf8(std::string("\x1F\0\x81", 3)), std::string("\x1F\0\xC2\x81", 4));
  EXPECT_EQ(Cp1252ToUtf8(""), "");
}

TEST(ReadWholeFile, BytesMissingAndDirectory) {
  const std::string path = ::testing::TempDir() + "ravelin_text_test.bin";
  // The NUL, CR LF and 0xFF bytes check that the file is read byte for byte, with no newline
  // translation and no stop at NUL.
  const std::string bytes("a\0b\r\n\xFF", 6);
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  const auto read = ReadWholeFile(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, bytes);
  std::remove(path.c_str());
  // Once removed, the missing file gives no value rather than an empty string, and so does a
  // directory.
  EXPECT_FALSE(ReadWholeFile(path).has_value());
  EXPECT_FALSE(ReadWholeFile(::testing::TempDir()).has_value());
}

TEST(ReadWholeFile, LargerThanOneChunk) {
  const std::string path = ::testing::TempDir() + "ravelin_text_large.bin";
  std::string bytes(200000, 'x');
  // Every 997th byte differs, so a piece lost or repeated at a chunk border changes the compared
  // string.
  for (std::size_t i = 0; i < bytes.size(); i += 997) bytes[i] = static_cast<char>(i & 0xFF);
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  const auto read = ReadWholeFile(path);
  std::remove(path.c_str());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, bytes);
}

TEST(ReadWholeFile, DevicesAreRefusedAndPipesReadToTheirEnd) {
  // /dev/zero never ends; a device is no telegram or key file.
  EXPECT_FALSE(ReadWholeFile("/dev/zero").has_value());
  EXPECT_FALSE(ReadWholeFile("/dev/null").has_value());

  const std::string fifo = ::testing::TempDir() + "ravelin_text_fifo";
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string sent("pi\0pe", 5);
  // Opening a FIFO for writing blocks until a reader opens it, so the writer runs on its own
  // thread while ReadWholeFile reads; the read ends when the writer closes.
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    out << sent;
  });
  const auto read = ReadWholeFile(fifo);
  writer.join();
  std::remove(fifo.c_str());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, sent);
}

TEST(ReadWholeFile, FileTooLargeForTheReadersIsRefused) {
  // A sparse file one byte past the limit takes no disk space.
  const std::string path = ::testing::TempDir() + "ravelin_text_huge.bin";
  { std::ofstream out(path, std::ios::binary); }
  // truncate grows the empty file to one byte over kMaxFileBytes without writing any data.
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kMaxFileBytes) + 1), 0);
  EXPECT_FALSE(ReadWholeFile(path).has_value());
  std::remove(path.c_str());
}

}  // namespace
}  // namespace ravelin

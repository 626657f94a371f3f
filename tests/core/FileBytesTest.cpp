// SPDX-License-Identifier: Apache-2.0
// Whole-file reading: what is accepted, where it came from, and the size limit.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "core/FileBytes.h"

namespace ravelin {
namespace {

TEST(ReadWholeFile, BytesMissingAndDirectory) {
  const std::string path = ::testing::TempDir() + "ravelin_text_test.bin";
  // Six bytes with a NUL, CR LF and 0xFF must come back unchanged, with no text-mode conversion.
  const std::string bytes("a\0b\r\n\xFF", 6);
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  const auto read = ReadWholeFile(path, FileOrigin::Chosen);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, bytes);
  std::remove(path.c_str());
  // After the file is removed, reading fails; a folder is refused even when its name was given.
  EXPECT_FALSE(ReadWholeFile(path, FileOrigin::Chosen).has_value());
  EXPECT_FALSE(ReadWholeFile(::testing::TempDir(), FileOrigin::Named).has_value());
}

TEST(ReadWholeFile, LargerThanOneChunk) {
  const std::string path = ::testing::TempDir() + "ravelin_text_large.bin";
  std::string bytes(200000, 'x');
  // Every 997th byte is set to i & 0xFF, so a chunk read to the wrong place would show up in the
  // comparison.
  for (std::size_t i = 0; i < bytes.size(); i += 997) bytes[i] = static_cast<char>(i & 0xFF);
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  const auto read = ReadWholeFile(path, FileOrigin::Chosen);
  std::remove(path.c_str());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, bytes);
}

TEST(ReadWholeFile, DevicesAreRefusedAndNamedPipesReadToTheirEnd) {
  // /dev/zero never ends; a device is no telegram or key file.
  for (FileOrigin origin : {FileOrigin::Named, FileOrigin::Chosen}) {
    // Devices are refused for both origins before reading, so /dev/zero never starts an endless
    // read.
    EXPECT_FALSE(ReadWholeFile("/dev/zero", origin).has_value());
    EXPECT_FALSE(ReadWholeFile("/dev/null", origin).has_value());
    EXPECT_FALSE(IsAcceptedFile("/dev/null", origin));
  }

  const std::string fifo = ::testing::TempDir() + "ravelin_text_fifo";
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string sent("pi\0pe", 5);
  // The writer blocks on opening the FIFO until a reader opens it.
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    out << sent;
  });
  // Chosen in a window or met in a folder, a FIFO is refused without being
  // opened: the writer above is still waiting for its reader.
  EXPECT_FALSE(IsAcceptedFile(fifo, FileOrigin::Chosen));
  EXPECT_FALSE(ReadWholeFile(fifo, FileOrigin::Chosen).has_value());
  // A FIFO whose name was given is accepted; the read opens it, which frees the writer, and reads
  // until the writer closes.
  EXPECT_TRUE(IsAcceptedFile(fifo, FileOrigin::Named));
  const auto read = ReadWholeFile(fifo, FileOrigin::Named);
  // The join comes after the read, because the writer cannot finish before the FIFO has a reader.
  writer.join();
  std::remove(fifo.c_str());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, sent);
}

TEST(ReadWholeFile, FileTooLargeForTheReadersIsRefused) {
  // A sparse file one byte past the limit takes no disk space.
  const std::string path = ::testing::TempDir() + "ravelin_text_huge.bin";
  { std::ofstream out(path, std::ios::binary); }
  // kMaxFileBytes + 1 is the smallest size that is refused; the file is refused on its size alone.
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kMaxFileBytes) + 1), 0);
  EXPECT_FALSE(ReadWholeFile(path, FileOrigin::Chosen).has_value());
  std::remove(path.c_str());
}

TEST(ReadWholeFile, SocketsAndDirectoriesAreNoFiles) {
  const std::string path = ::testing::TempDir() + "ravelin_text_socket";
  std::remove(path.c_str());
  // Binding a Unix socket creates a file-system entry of socket type at the path.
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying at most sizeof - 1 bytes into the zeroed address keeps the path NUL-terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  for (FileOrigin origin : {FileOrigin::Named, FileOrigin::Chosen}) {
    EXPECT_FALSE(IsAcceptedFile(path, origin));
    EXPECT_FALSE(ReadWholeFile(path, origin).has_value());
    // The temporary folder is not an accepted file for either origin.
    EXPECT_FALSE(IsAcceptedFile(::testing::TempDir(), origin));
  }
  close(fd);
  std::remove(path.c_str());
}

TEST(ReadWholeFile, EmptyFileIsReadAsNoBytes) {
  const std::string path = ::testing::TempDir() + "ravelin_text_empty.bin";
  { std::ofstream out(path, std::ios::binary); }
  const auto read = ReadWholeFile(path, FileOrigin::Chosen);
  std::remove(path.c_str());
  ASSERT_TRUE(read.has_value());
  // An empty file still has a value, which sets it apart from a read that failed.
  EXPECT_TRUE(read->empty());
}

}  // namespace
}  // namespace ravelin

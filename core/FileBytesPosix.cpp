// SPDX-License-Identifier: Apache-2.0
// Whole-file reading: stat() decides before anything is opened, and the
// opened file is checked once more so that a swapped-in FIFO or device
// cannot slip through between the two.
#include "core/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ravelin {

namespace {

bool Accepted(const struct stat& info, FileOrigin origin) {
  if (S_ISREG(info.st_mode)) return static_cast<unsigned long long>(info.st_size) <= kMaxFileBytes;
  return S_ISFIFO(info.st_mode) && origin == FileOrigin::Named;
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

bool IsAcceptedFile(const std::string& path, FileOrigin origin) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && Accepted(info, origin);
}

std::optional<std::string> ReadWholeFile(const std::string& path, FileOrigin origin) {
  struct stat before;
  if (stat(path.c_str(), &before) != 0 || !Accepted(before, origin)) return std::nullopt;
  // A regular file is opened without waiting, so that a FIFO put in its place
  // after the stat() does not block the open; a named pipe waits for its writer.
  const int flags = O_RDONLY | O_CLOEXEC | (S_ISREG(before.st_mode) ? O_NONBLOCK : 0);
  Descriptor file{open(path.c_str(), flags)};
  if (file.fd < 0) return std::nullopt;
  struct stat opened;
  if (fstat(file.fd, &opened) != 0 || !Accepted(opened, origin)) return std::nullopt;
  if ((opened.st_mode & S_IFMT) != (before.st_mode & S_IFMT)) return std::nullopt;

  std::string bytes;
  if (S_ISREG(opened.st_mode)) bytes.reserve(static_cast<std::size_t>(opened.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(file.fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    if (static_cast<std::size_t>(got) > kMaxFileBytes - bytes.size()) return std::nullopt;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace ravelin

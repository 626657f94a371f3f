// SPDX-License-Identifier: Apache-2.0
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/FileSystem.h"

namespace ravelin {

FileFacts FactsOf(const std::string& path) {
  struct stat info {};
  // stat follows links; EACCES means a folder on the way may not be searched, and any other
  // failure, ENOENT or ENOTDIR say, counts as Missing.
  if (stat(path.c_str(), &info) != 0) return {errno == EACCES ? FileKind::Denied : FileKind::Missing, 0};
  if (S_ISREG(info.st_mode)) return {FileKind::Regular, static_cast<unsigned long long>(info.st_size)};
  if (S_ISDIR(info.st_mode)) return {FileKind::Folder, 0};
  if (S_ISFIFO(info.st_mode)) return {FileKind::Fifo, 0};
  return {FileKind::Other, 0};
}

// Only EACCES yields false, so a missing file or any other failure counts as readable.
bool MayRead(const std::string& path) { return !(access(path.c_str(), R_OK) != 0 && errno == EACCES); }

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

std::string ReadPrefix(const std::string& path, std::size_t limit) {
  // Without waiting: a FIFO put in the file's place would block an open for reading.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::string();
  std::vector<char> buffer(limit);
  std::size_t total = 0;
  while (total < limit) {
    const ssize_t n = read(fd, buffer.data() + total, limit - total);
    if (n < 0 && errno == EINTR) continue;
    // End of file, or an error such as EAGAIN from an empty non-blocking pipe, ends the loop with
    // the bytes read so far, so an error looks like a shorter prefix.
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
  }
  close(fd);
  return std::string(buffer.data(), total);
}

}  // namespace ravelin

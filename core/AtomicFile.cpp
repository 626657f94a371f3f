/*
 * Replaces a file whole. The constructor creates a uniquely named temporary file beside the
 * target. Commit writes, syncs and renames it over the target. Discard, which the destructor also
 * runs, closes and unlinks it. An fd_ of -1 means no temporary file is open.
 */
#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ravelin {

namespace {

// The mode of a new file under the process's umask, read without changing it
// for longer than the two calls.
mode_t NewFileMode() {
  // umask can only be read by setting it, so it is set to 0 and restored at once; a mask of 022
  // gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  const std::size_t slash = path_.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  std::vector<char> pattern(folder.begin(), folder.end());
  // For "data/a.txt" the pattern is "data/.a.txt.XXXXXX"; a bare name gets no folder, so the
  // temporary lands in the working folder.
  const std::string tail = "." + name + ".XXXXXX";
  pattern.insert(pattern.end(), tail.begin(), tail.end());
  pattern.push_back('\0');
  fd_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ >= 0) temporary_ = pattern.data();
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  unlink(temporary_.c_str());
}

bool AtomicFile::Commit(const std::string& bytes) {
  if (fd_ < 0) return false;
  if (!WriteAll(fd_, bytes) || fchmod(fd_, NewFileMode()) != 0 || fsync(fd_) != 0) {
    Discard();
    return false;
  }
  // fd_ is cleared before close, so the destructor neither closes it again nor unlinks a file
  // already renamed onto the target.
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    unlink(temporary_.c_str());
    return false;
  }
  return true;
}

}  // namespace ravelin

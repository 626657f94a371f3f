// SPDX-License-Identifier: Apache-2.0
#include "core/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ravelin {

namespace {

// The longest name one folder entry may have.
constexpr std::size_t kNameMax = 255;
// Links followed before a path counts as a loop, as the kernel counts them.
constexpr int kMaxLinks = 40;

// The temporary file a signal handler removes: its path, and whether it is
// set. The path is written before the flag is raised and the flag lowered
// before the path changes, so that a handler never reads half a path.
char g_pendingPath[PATH_MAX + 1];
std::atomic<bool> g_pendingSet{false};

void SetPending(const std::string& path) {
  g_pendingSet.store(false);
  if (path.size() > PATH_MAX) return;
  std::memcpy(g_pendingPath, path.c_str(), path.size() + 1);
  g_pendingSet.store(true);
}

void ClearPending(const std::string& path) {
  if (g_pendingSet.load() && path == g_pendingPath) g_pendingSet.store(false);
}

// The mode of a new file under the process's umask, read without changing it
// for longer than the two calls.
mode_t NewFileMode() {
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

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a chain of symbolic links at `path` ends in (which need not
// exist), or `path` itself when it is no link or the chain cannot be read.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat entry {};
    if (lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return path;
    std::vector<char> target(static_cast<std::size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX) + 1);
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return path;
    const std::string next(target.data(), static_cast<std::size_t>(n));
    path = next.empty() || next[0] == '/' ? next : FolderOf(path) + next;
  }
  return path;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(FollowLinks(std::move(path))) {
  const std::string folder = FolderOf(path_);
  std::string name = path_.substr(folder.size());
  const std::string suffix = ".XXXXXX";
  if (1 + name.size() + suffix.size() > kNameMax) name.resize(kNameMax - 1 - suffix.size());
  std::vector<char> pattern(folder.begin(), folder.end());
  const std::string tail = "." + name + suffix;
  pattern.insert(pattern.end(), tail.begin(), tail.end());
  pattern.push_back('\0');
  // An interrupt between making the file and naming it to the signal
  // handler would leave the file behind: the two happen with SIGINT and
  // SIGTERM held back.
  sigset_t interrupts, before;
  sigemptyset(&interrupts);
  sigaddset(&interrupts, SIGINT);
  sigaddset(&interrupts, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &interrupts, &before);
  file_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (file_ >= 0) {
    temporary_ = pattern.data();
    SetPending(temporary_);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::RemovePendingTemporary() noexcept {
  if (g_pendingSet.load()) unlink(g_pendingPath);
}

void AtomicFile::Discard() {
  if (file_ < 0) return;
  close(static_cast<int>(file_));
  file_ = -1;
  unlink(temporary_.c_str());
  ClearPending(temporary_);
}

bool AtomicFile::Commit(const std::string& bytes) {
  if (file_ < 0) return false;
  const int fd = static_cast<int>(file_);
  struct stat old {};
  const mode_t mode = stat(path_.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
  if (!WriteAll(fd, bytes) || fchmod(fd, mode) != 0 || fsync(fd) != 0) {
    Discard();
    return false;
  }
  file_ = -1;
  const bool placed = close(fd) == 0 && std::rename(temporary_.c_str(), path_.c_str()) == 0;
  if (!placed) unlink(temporary_.c_str());
  ClearPending(temporary_);
  return placed;
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
#include "core/OutputTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

#include "core/Text.h"

namespace ravelin {

namespace {

// The absolute form of `path` with "." and ".." and symbolic links of the
// existing part resolved; the path itself when that fails.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::weakly_canonical(path, error);
  return error ? path : absolute.string();
}

// Whether the regular file at `path` holds an STX within its first 64 KiB:
// a telegram starts with one, behind at most a short leading line. A PDF (the
// report this program writes) is no telegram although its compressed streams
// hold STX bytes, so an old PDF report may be replaced by a new one.
bool HoldsStx(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  char buffer[65536];
  std::size_t total = 0;
  bool found = false;
  while (!found && total < sizeof buffer) {
    const ssize_t n = read(fd, buffer + total, sizeof buffer - total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t k = 0; k < n && !found; ++k) found = buffer[total + static_cast<std::size_t>(k)] == '\x02';
    total += static_cast<std::size_t>(n);
  }
  close(fd);
  const bool pdf = total >= 5 && std::string_view(buffer, 5) == "%PDF-";
  return found && !pdf;
}

}  // namespace

std::optional<std::string> OutputPathRefusal(const std::string& path, const std::vector<std::string>& inputs) {
  if (path.empty()) return std::string("kein Dateiname angegeben");
  const std::string shown = "<" + VisibleText(path) + ">";
  if (path.back() == '/') return shown + " ist ein Ordner";

  struct stat target {};
  const bool exists = stat(path.c_str(), &target) == 0;
  if (exists) {
    if (S_ISDIR(target.st_mode)) return shown + " ist ein Ordner";
    if (!S_ISREG(target.st_mode)) return shown + " ist keine gewöhnliche Datei";
  }

  const std::string absolute = Absolute(path);
  for (const std::string& input : inputs) {
    struct stat read {};
    const bool sameFile = exists && stat(input.c_str(), &read) == 0 && read.st_dev == target.st_dev &&
                          read.st_ino == target.st_ino;
    if (sameFile || Absolute(input) == absolute) return shown + " ist eine Eingabe dieser Prüfung";
  }
  if (exists && HoldsStx(path)) return shown + " ist ein DSfG-Telegramm";
  return std::nullopt;
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// Linux: descriptors, signals and /proc.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/AtomicFile.h"
#include "core/Process.h"

namespace ravelin {

namespace {

extern "C" void EndOnSignal(int signal) {
  AtomicFile::RemovePendingTemporary();
  _exit(128 + signal);
}

}  // namespace

bool PrepareStandardStreams() {
  bool outputClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == 1) outputClosed = true;
    const int opened = open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  // A reader that leaves early (a closed pipe) is a failed write the program
  // tells, never a silent death.
  signal(SIGPIPE, SIG_IGN);
  return outputClosed;
}

void EndCleanlyOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = EndOnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

std::string ThisProgramFile(const std::string& fallback) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? fallback : self.string();
}

ProgramArguments::ProgramArguments(int argc, char** argv) : values_(argv, argv + argc) {
  for (std::string& value : values_) pointers_.push_back(value.data());
  pointers_.push_back(nullptr);
}

}  // namespace ravelin

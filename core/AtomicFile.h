// Writing a file whole or not at all: the bytes go to a temporary file beside
// the target, which replaces the target only once everything is on disk. A
// reader never sees half a file, and a failed write leaves the old one.
#pragma once

#include <string>

namespace ravelin {

class AtomicFile {
 public:
  // Creates the temporary file in the folder of `path` at once, so that a
  // folder that cannot be written is known before any work is done.
  explicit AtomicFile(std::string path);
  // Removes the temporary file unless Commit succeeded.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False when the temporary file could not be created.
  bool ok() const { return fd_ >= 0; }

  // Writes `bytes`, flushes them to disk and puts the file in place of
  // `path`, with the permissions a new file gets (the umask applies). False,
  // with the temporary file removed and `path` untouched, on any failure.
  bool Commit(const std::string& bytes);

 private:
  void Discard();

  std::string path_;
  std::string temporary_;
  int fd_ = -1;
};

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// Writing a file whole or not at all: the bytes go to a temporary file beside
// the target, which replaces the target only once everything is on disk. A
// reader never sees half a file, and a failed write leaves the old one.
#pragma once

#include <string>

namespace ravelin {

class AtomicFile {
 public:
  // Creates the temporary file at once in the folder of the file `path`
  // names, so that a folder that cannot be written is known before any work
  // is done. A symbolic link at `path` is followed (up to 40 links): its
  // target is what gets replaced, the link stays. The temporary name is
  // "." + the target's name + ".XXXXXX", the name cut so that the whole stays
  // within the file-name limit of 255 bytes. The newest AtomicFile's
  // temporary file is the one RemovePendingTemporary removes.
  explicit AtomicFile(std::string path);
  // Removes the temporary file unless Commit succeeded.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False when the temporary file could not be created.
  bool ok() const { return fd_ >= 0; }

  // Writes `bytes`, flushes them to disk and puts the file in place of the
  // target, with the permission bits of the file it replaces, or those a new
  // file gets (the umask applies) when there was none. False, with the
  // temporary file removed and the target untouched, on any failure.
  bool Commit(const std::string& bytes);

  // For a handler of SIGINT or SIGTERM that ends the process: removes the
  // temporary file of the newest AtomicFile not yet committed or discarded.
  // Async-signal-safe; does nothing when there is none.
  static void RemovePendingTemporary() noexcept;

 private:
  void Discard();

  std::string path_;  // the target, links followed
  std::string temporary_;
  int fd_ = -1;
};

}  // namespace ravelin

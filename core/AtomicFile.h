// SPDX-License-Identifier: Apache-2.0
// Writing a file whole or not at all: the bytes go to a temporary file beside
// the target, which replaces the target only once everything is on disk. A
// reader never sees half a file, and a failed write leaves the old one.
#pragma once

#include <cstdint>
#include <string>

namespace ravelin {

class AtomicFile {
 public:
  // Creates the temporary file at once in the folder of the file `path`
  // names, so that a folder that cannot be written is known before any work
  // is done. On Linux a symbolic link at `path` is followed (up to 40
  // links): its target is what gets replaced, the link stays. On Windows a
  // target that another program holds open is found here (held()), and no
  // temporary file is made for it. The temporary name is
  // "." + the target's name + ".XXXXXX", the name cut so that the whole stays
  // within the file-name limit of 255 bytes. The newest AtomicFile's
  // temporary file is the one RemovePendingTemporary removes.
  explicit AtomicFile(std::string path);
  // Removes the temporary file unless Commit succeeded.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False when the temporary file could not be created.
  bool ok() const { return file_ != -1; }

  // True when another program holds the target open so that it cannot be
  // replaced (on Windows, a spreadsheet that shows the file): told when the
  // AtomicFile is made, with ok() false and nothing created, or by a failed
  // Commit. Never on Linux, where an open file can always be replaced.
  bool held() const { return held_; }

  // After a Commit that failed because the target is held: the file that
  // keeps the bytes meant for it, so that nothing is lost. Empty otherwise.
  const std::string& kept() const { return kept_; }

  // Writes `bytes`, flushes them to disk and puts the file in place of the
  // target, with the permission bits of the file it replaces, or those a new
  // file gets (the umask applies) when there was none; on Windows with
  // ReplaceFileW, which keeps the old file's attributes, or MoveFileExW for a
  // new one. False, with the target untouched, on any failure; the temporary
  // file is removed then, unless the target was held (see kept()).
  bool Commit(const std::string& bytes);

  // For a handler of SIGINT or SIGTERM (on Windows, of Ctrl+C) that ends the
  // process: removes the temporary file of the newest AtomicFile not yet
  // committed or discarded. Async-signal-safe; does nothing when there is none.
  static void RemovePendingTemporary() noexcept;

 private:
  void Discard();

  std::string path_;  // the target, links followed
  std::string temporary_;
  // The temporary file's descriptor (Linux) or handle (Windows); -1 for none.
  std::intptr_t file_ = -1;
  bool held_ = false;
  std::string kept_;
};

}  // namespace ravelin

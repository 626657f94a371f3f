// SPDX-License-Identifier: Apache-2.0
// What the file system says about a path, asked the same way on every
// platform: its kind and size, whether it may be read, whether two paths
// are one file. Nothing here opens a file for its contents except
// ReadPrefix.
#pragma once

#include <cstddef>
#include <string>

namespace ravelin {

enum class FileKind {
  Missing,  // nothing there, or a path that cannot be looked up
  Denied,   // a folder on the way may not be searched
  Regular,
  Folder,
  Fifo,   // a named pipe (Linux only)
  Other,  // a device, a socket, a console
};

struct FileFacts {
  FileKind kind = FileKind::Missing;
  unsigned long long size = 0;  // bytes, for a regular file
};

// The kind and size of what `path` names, symbolic links followed.
FileFacts FactsOf(const std::string& path);

// False when the file at `path` exists but this process may not read it
// (its permissions, or on Windows a lock another program holds on it).
bool MayRead(const std::string& path);

// True when `a` and `b` both exist and are the same file: on Linux the same
// device and inode, on Windows the same volume serial number and file index,
// so that a hard link or another spelling of the path is seen through.
bool SameFile(const std::string& a, const std::string& b);

// Up to `limit` bytes from the start of the regular file at `path`; "" when
// it cannot be opened. Never waits for a writer.
std::string ReadPrefix(const std::string& path, std::size_t limit);

}  // namespace ravelin

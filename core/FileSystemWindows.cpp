// SPDX-License-Identifier: Apache-2.0
// Windows: every question is asked of a handle opened without any access
// right, which neither waits nor trips over another program's lock, and
// which opens folders too (backup semantics).
#include <windows.h>

#include <vector>

#include "core/FileSystem.h"
#include "core/WideText.h"

namespace ravelin {

namespace {

// A handle closed on every way out.
struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

// Access 0 asks only for attributes, FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder,
// and full sharing keeps other programs' open handles from failing the call.
HANDLE OpenForQuery(const std::string& path, DWORD access) {
  return CreateFileW(WideText(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

FileFacts FactsOf(const std::string& path) {
  Handle file{OpenForQuery(path, 0)};
  // Only ERROR_ACCESS_DENIED counts as Denied; any other failure to open becomes Missing.
  if (file.h == INVALID_HANDLE_VALUE)
    return {GetLastError() == ERROR_ACCESS_DENIED ? FileKind::Denied : FileKind::Missing, 0};
  // A console, pipe or other non-disk handle is Other before any size is asked.
  if (GetFileType(file.h) != FILE_TYPE_DISK) return {FileKind::Other, 0};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.h, &info)) return {FileKind::Missing, 0};
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {FileKind::Folder, 0};
  // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301 bytes.
  return {FileKind::Regular, (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow};
}

bool MayRead(const std::string& path) {
  Handle file{OpenForQuery(path, GENERIC_READ)};
  if (file.h != INVALID_HANDLE_VALUE) return true;
  const DWORD error = GetLastError();
  // Only errors that mean no permission or another program's lock give false; a missing file
  // counts as readable.
  return error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION;
}

bool SameFile(const std::string& a, const std::string& b) {
  Handle first{OpenForQuery(a, 0)}, second{OpenForQuery(b, 0)};
  if (first.h == INVALID_HANDLE_VALUE || second.h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION one{}, two{};
  // Both handles stay open while compared; the volume serial number and the two-part file index
  // together identify a file.
  return GetFileInformationByHandle(first.h, &one) && GetFileInformationByHandle(second.h, &two) &&
         one.dwVolumeSerialNumber == two.dwVolumeSerialNumber && one.nFileIndexHigh == two.nFileIndexHigh &&
         one.nFileIndexLow == two.nFileIndexLow;
}

std::string ReadPrefix(const std::string& path, std::size_t limit) {
  Handle file{CreateFileW(WideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  // Unlike the queries this asks for read access; a handle that is no disk file returns empty, so
  // a console or pipe is never read.
  if (file.h == INVALID_HANDLE_VALUE || GetFileType(file.h) != FILE_TYPE_DISK) return std::string();
  std::vector<char> buffer(limit);
  std::size_t total = 0;
  while (total < limit) {
    DWORD got = 0;
    // A failed read, or a zero-byte read at end of file, stops the loop with what was read so far.
    if (!ReadFile(file.h, buffer.data() + total, static_cast<DWORD>(limit - total), &got, nullptr) || got == 0) break;
    total += got;
  }
  return std::string(buffer.data(), total);
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// Whole-file reading on Windows: only a file on a disk is read (a device
// such as CON or a pipe never is), decided on the opened handle itself. The
// file is opened sharing everything, so that a file another program merely
// reads can still be checked.
#include <windows.h>

#include "core/FileBytes.h"
#include "core/FileSystem.h"
#include "core/WideText.h"

namespace ravelin {

namespace {

struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

}  // namespace

bool IsAcceptedFile(const std::string& path, FileOrigin) {
  const FileFacts facts = FactsOf(path);
  return facts.kind == FileKind::Regular && facts.size <= kMaxFileBytes;
}

std::optional<std::string> ReadWholeFile(const std::string& path, FileOrigin) {
  Handle file{CreateFileW(WideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE || GetFileType(file.h) != FILE_TYPE_DISK) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  const unsigned long long size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > kMaxFileBytes) return std::nullopt;

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.h, chunk, sizeof chunk, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    if (got > kMaxFileBytes - bytes.size()) return std::nullopt;
    bytes.append(chunk, got);
  }
  return bytes;
}

}  // namespace ravelin

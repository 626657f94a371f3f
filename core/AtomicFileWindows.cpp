// SPDX-License-Identifier: Apache-2.0
// Windows: the temporary file is made beside the target and put in its
// place with ReplaceFileW (an existing target) or MoveFileExW (a new one).
// A target that another program holds open cannot be replaced: that is
// found out before any work where possible, and otherwise the new bytes stay
// in the temporary file.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>

#include "core/AtomicFile.h"
#include "core/WideText.h"

namespace ravelin {

namespace {

// The longest name one folder entry may have, in UTF-16 units; the UTF-8
// bytes counted against it are never fewer.
constexpr std::size_t kNameMax = 255;
// The longest path the wide API takes.
constexpr std::size_t kPathMax = 32767;

// The temporary file the Ctrl+C handler removes; the same protocol as on
// Linux: path first, then the flag.
wchar_t g_pendingPath[kPathMax + 1];
std::atomic<bool> g_pendingSet{false};

void SetPending(const std::wstring& path) {
  g_pendingSet.store(false);
  if (path.size() > kPathMax) return;
  std::memcpy(g_pendingPath, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
  g_pendingSet.store(true);
}

void ClearPending(const std::wstring& path) {
  if (g_pendingSet.load() && path == g_pendingPath) g_pendingSet.store(false);
}

bool IsHeldError(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

HANDLE AsHandle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

// The full form of `path` (folder and drive of a relative one filled in),
// or `path` itself when that fails: ReplaceFileW works in the folders of its
// two files, and a bare name has none.
std::wstring Full(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

std::string FolderOf(const std::string& path) {
  const std::size_t end = path.find_last_of("/\\:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

// Whether another program holds the existing file at `path` so that it may
// neither be written nor deleted: a replacement would fail.
bool TargetHeld(const std::wstring& path) {
  const HANDLE probe = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    return false;
  }
  return IsHeldError(GetLastError());
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  if (TargetHeld(WideText(path_))) {
    held_ = true;
    return;
  }
  const std::string folder = FolderOf(path_);
  std::string name = path_.substr(folder.size());
  const std::size_t room = kNameMax - 1 - 7;  // "." before, "." and six characters behind
  if (name.size() > room) {
    name.resize(room);
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
    if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
  }
  // The six characters are drawn at random, afresh while the name is taken.
  std::random_device entropy;
  std::mt19937_64 draw((static_cast<unsigned long long>(entropy()) << 32) ^ entropy() ^ GetTickCount64());
  std::uniform_int_distribution<int> letter(0, 61);
  for (int attempt = 0; attempt < 100; ++attempt) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix = ".";
    for (int k = 0; k < 6; ++k) suffix += kLetters[letter(draw)];
    const std::string candidate = folder + "." + name + suffix;
    const std::wstring wide = WideText(candidate);
    // Shared for deletion, so that the Ctrl+C handler can remove it while it is open.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      file_ = reinterpret_cast<std::intptr_t>(file);
      temporary_ = candidate;
      SetPending(wide);
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return;
  }
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::RemovePendingTemporary() noexcept {
  if (g_pendingSet.load()) DeleteFileW(g_pendingPath);
}

void AtomicFile::Discard() {
  if (file_ == -1) return;
  CloseHandle(AsHandle(file_));
  file_ = -1;
  const std::wstring wide = WideText(temporary_);
  DeleteFileW(wide.c_str());
  ClearPending(wide);
}

bool AtomicFile::Commit(const std::string& bytes) {
  if (file_ == -1) return false;
  const HANDLE file = AsHandle(file_);
  std::size_t done = 0;
  bool written = true;
  while (written && done < bytes.size()) {
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD wrote = 0;
    written = WriteFile(file, bytes.data() + done, part, &wrote, nullptr) && wrote > 0;
    done += wrote;
  }
  if (!written || !FlushFileBuffers(file)) {
    Discard();
    return false;
  }
  file_ = -1;
  const std::wstring temporary = Full(WideText(temporary_)), target = Full(WideText(path_));
  bool placed = CloseHandle(file);
  DWORD error = ERROR_SUCCESS;
  if (placed) {
    const bool exists = GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
    placed = exists ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                   nullptr, nullptr)
                    : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!placed) error = GetLastError();
  }
  ClearPending(WideText(temporary_));
  if (!placed && (IsHeldError(error) || TargetHeld(target))) {
    held_ = true;
    kept_ = temporary_;
  } else if (!placed) {
    DeleteFileW(temporary.c_str());
  }
  return placed;
}

}  // namespace ravelin

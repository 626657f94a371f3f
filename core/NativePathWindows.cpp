// SPDX-License-Identifier: Apache-2.0
// Windows: UTF-8 inside, UTF-16 at the API; backslash, slash and a drive's
// colon separate a path's parts.
#include <windows.h>

#include "core/NativePath.h"
#include "core/Text.h"
#include "core/WideText.h"

namespace ravelin {

std::wstring WideText(const std::string& text) {
  if (text.empty()) return std::wstring();
  // Bytes that are no UTF-8 are made U+FFFD first, so that the conversion cannot fail.
  const std::string valid = ValidUtf8(text);
  const int size = static_cast<int>(valid.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, valid.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, valid.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8Text(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::filesystem::path NativePath(const std::string& path) { return std::filesystem::path(WideText(path)); }

std::string Utf8Path(const std::filesystem::path& path) { return Utf8Text(path.native()); }

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return _wfopen(WideText(path).c_str(), WideText(mode).c_str());
}

bool BackslashSeparates() { return true; }

std::string FileNameOf(const std::string& path) {
  const std::size_t end = path.find_last_of("/\\:");
  return end == std::string::npos ? path : path.substr(end + 1);
}

bool EndsWithSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// Linux: a path is its bytes, and only "/" separates folders.
#include "core/NativePath.h"

namespace ravelin {

std::filesystem::path NativePath(const std::string& path) { return std::filesystem::path(path); }

std::string Utf8Path(const std::filesystem::path& path) { return path.native(); }

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

bool BackslashSeparates() { return false; }

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool EndsWithSeparator(const std::string& path) { return !path.empty() && path.back() == '/'; }

}  // namespace ravelin

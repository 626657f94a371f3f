// SPDX-License-Identifier: Apache-2.0
// Paths inside the program are UTF-8 text; these helpers turn them into what
// the operating system takes at its edge and back. On Linux a path's bytes
// pass unchanged; on Windows they become UTF-16 for the wide API, so that
// names with umlauts and with characters outside any code page open right.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace ravelin {

// The path `path` names, for std::filesystem. Never raises except std::bad_alloc.
std::filesystem::path NativePath(const std::string& path);

// `path` as the program's UTF-8 text (on Windows, a lone surrogate becomes U+FFFD).
std::string Utf8Path(const std::filesystem::path& path);

// std::fopen for a UTF-8 path; null when it cannot be opened.
std::FILE* OpenFile(const std::string& path, const char* mode);

// True where a backslash separates folders (Windows) as well as a slash.
bool BackslashSeparates();

// The last part of `path`: what follows its last folder separator (and, on
// Windows, a drive's colon), or the whole path when there is none.
std::string FileNameOf(const std::string& path);

// True when `path` ends in a folder separator, so that it can name no file.
bool EndsWithSeparator(const std::string& path);

}  // namespace ravelin

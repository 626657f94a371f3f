// Byte helpers shared by the front ends: whole-file reading and the
// Windows-1252 decoding used for display only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace ravelin {

// The whole file as bytes (std::string keeps a NUL behind them), or none when
// it cannot be opened or read (missing, a directory, no permission), when it
// is a device rather than a file (such as /dev/zero, which never ends), or
// when it holds more than kMaxFileBytes, the most the readers' 32-bit signed
// lengths can count. A pipe is read to its end.
constexpr std::size_t kMaxFileBytes = 0x7FFFFFFE;
std::optional<std::string> ReadWholeFile(const std::string& path);

// Windows-1252 bytes to UTF-8, for display.
std::string Cp1252ToUtf8(const std::string& bytes);

}  // namespace ravelin

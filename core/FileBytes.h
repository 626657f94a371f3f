// SPDX-License-Identifier: Apache-2.0
// Reading a whole file with one rule for what is accepted and one size limit,
// shared by every reader of telegram, key and program files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace ravelin {

// The most bytes a file may hold: the readers count in 32-bit signed lengths
// and keep a NUL behind the bytes.
constexpr std::size_t kMaxFileBytes = 0x7FFFFFFE;

// Where a path came from decides whether a pipe is accepted.
enum class FileOrigin {
  // Named explicitly on a command line: a regular file, or a pipe such as
  // bash's <(…), which is read to its end.
  Named,
  // Chosen in a dialog, dropped on a window or met in a folder scan: regular
  // files only, so that a FIFO without a writer cannot block the program.
  Chosen,
};

// True when the file at `path` is one that ReadWholeFile would open for this
// origin, decided from the file system alone (nothing is read). Devices,
// directories and sockets never are; a FIFO only for FileOrigin::Named (Linux).
bool IsAcceptedFile(const std::string& path, FileOrigin origin);

// The whole file as bytes (std::string keeps a NUL behind them), or none when
// it is not accepted for `origin` (see IsAcceptedFile; such a file is not even
// opened), cannot be opened or read, or holds more than kMaxFileBytes. A read
// error never passes as a shorter file. Never raises except std::bad_alloc.
std::optional<std::string> ReadWholeFile(const std::string& path, FileOrigin origin);

}  // namespace ravelin

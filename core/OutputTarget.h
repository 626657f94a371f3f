// SPDX-License-Identifier: Apache-2.0
// Where a report or an export may be written: never in place of an input of
// the run, of a telegram, of something that is not a plain file, or under no
// name at all. Decided before any work, so that a refused place costs nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ravelin {

// Why `path` must not receive the output of a run that reads `inputs`
// (telegram and key files as given), or none when it may. Refused, in this
// order: an empty name; a name ending in "/" (or, on Windows, "\\"); an
// existing folder, FIFO, device or socket (a symbolic link is judged by what
// it points to); one of `inputs`, by the same absolute path or as the same
// file (SameFile: device and inode, volume serial and file index); an existing
// file holding an STX, since every telegram holds one and no report or CSV
// does. The text is German and names the path as VisibleText shows it.
// Reads at most the first 64 KiB of an existing regular file; never raises
// except std::bad_alloc.
std::optional<std::string> OutputPathRefusal(const std::string& path, const std::vector<std::string>& inputs);

}  // namespace ravelin

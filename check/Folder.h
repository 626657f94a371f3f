// SPDX-License-Identifier: Apache-2.0
// The telegram files of a folder, for checking many at once.
#pragma once

#include <string>
#include <vector>

namespace ravelin {

struct FolderChoice {
  bool subfolders = false;  // descend into subfolders (symbolic links to folders are not followed)
  bool allFiles = false;    // every entry, not only the names ending in ".DSfG" (in any case)
};

// True for a file name ending in ".DSfG", in upper, lower or mixed case.
bool HasTelegramName(const std::string& name);

// The paths of the entries of `folder` that a check should take, sorted by
// name within each folder, each folder's entries before those of the next:
// files with a telegram name (or all of them), and also entries of that name
// that are no regular file (FIFOs, devices, sockets, broken links, and
// folders that are not descended into), so that each gets its row and its
// failure without being opened. A subfolder that cannot be listed is itself
// listed, and also named in `unlistable` when that is given (in the order of
// the result). Opens no file. Raises MessageError(kFolderUnreadable) when
// `folder` itself cannot be listed.
std::vector<std::string> ScanFolder(const std::string& folder, FolderChoice choice,
                                    std::vector<std::string>* unlistable = nullptr);

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
#include "check/Folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "check/Messages.h"
#include "core/MessageError.h"
#include "core/NativePath.h"

namespace fs = std::filesystem;

namespace ravelin {

// Compares the last five bytes with ".dsfg" after lowering each byte of the name, so ".DSfG",
// ".DSFG" and ".dsfg" all match. Names shorter than the suffix return false before the end
// iterator could be stepped back past the beginning.
bool HasTelegramName(const std::string& name) {
  static const std::string kSuffix = ".dsfg";
  if (name.size() < kSuffix.size()) return false;
  return std::equal(kSuffix.begin(), kSuffix.end(), name.end() - kSuffix.size(), [](char want, char c) {
    return want == std::tolower(static_cast<unsigned char>(c));
  });
}

namespace {

// The entries of one folder sorted by name, or false when it cannot be listed.
bool ListFolder(const fs::path& folder, std::vector<fs::directory_entry>& entries) {
  // The error_code overloads never throw. A failure while opening or stepping the iterator makes
  // the whole listing count as failed.
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return false;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) return false;
    entries.push_back(*it);
  }
  if (error) return false;
  // Entries are sorted by UTF-8 file name, so the result's order does not depend on the order the
  // file system reports.
  std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return Utf8Path(a.path().filename()) < Utf8Path(b.path().filename());
  });
  return true;
}

void Take(const std::vector<fs::directory_entry>& entries, FolderChoice choice, std::vector<std::string>& paths,
          std::vector<std::string>* unlistable) {
  for (const fs::directory_entry& entry : entries) {
    std::error_code error;
    // A symbolic link is never descended into, even when it points to a folder, so a link back up
    // the tree cannot recurse forever.
    const bool link = entry.is_symlink(error);
    if (choice.subfolders && !link && entry.is_directory(error)) {
      std::vector<fs::directory_entry> inner;
      if (ListFolder(entry.path(), inner))
        Take(inner, choice, paths, unlistable);
      else {
        // An unlistable subfolder is taken whatever its name.
        paths.push_back(Utf8Path(entry.path()));  // a subfolder nobody may read shows with its failure
        if (unlistable) unlistable->push_back(Utf8Path(entry.path()));
      }
      continue;
    }
    // Without `subfolders`, folders fall through to here and are taken like files, by name or with
    // `allFiles`.
    if (choice.allFiles || HasTelegramName(Utf8Path(entry.path().filename()))) paths.push_back(Utf8Path(entry.path()));
  }
}

}  // namespace

std::vector<std::string> ScanFolder(const std::string& folder, FolderChoice choice,
                                    std::vector<std::string>* unlistable) {
  std::vector<fs::directory_entry> entries;
  // Only the top folder raises. Subfolders that fail only show up as entries.
  if (!ListFolder(NativePath(folder), entries)) throw MessageError(kFolderUnreadable);
  std::vector<std::string> paths;
  Take(entries, choice, paths, unlistable);
  return paths;
}

}  // namespace ravelin

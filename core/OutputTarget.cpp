// SPDX-License-Identifier: Apache-2.0
#include "core/OutputTarget.h"

#include <filesystem>
#include <string_view>

#include "core/FileSystem.h"
#include "core/NativePath.h"
#include "core/Text.h"

namespace ravelin {

namespace {

// The absolute form of `path` with "." and ".." and symbolic links of the
// existing part resolved; the path itself when that fails.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::weakly_canonical(NativePath(path), error);
  return error ? path : Utf8Path(absolute);
}

// Whether the regular file at `path` holds an STX within its first 64 KiB:
// a telegram starts with one, behind at most a short leading line. A PDF (the
// report this program writes) is no telegram although its compressed streams
// hold STX bytes, so an old PDF report may be replaced by a new one.
bool HoldsStx(const std::string& path) {
  const std::string head = ReadPrefix(path, 65536);
  const bool pdf = head.compare(0, 5, "%PDF-") == 0;
  return head.find('\x02') != std::string::npos && !pdf;
}

}  // namespace

std::optional<std::string> OutputPathRefusal(const std::string& path, const std::vector<std::string>& inputs) {
  if (path.empty()) return std::string("kein Dateiname angegeben");
  const std::string shown = "<" + VisibleText(path) + ">";
  if (EndsWithSeparator(path)) return shown + " ist ein Ordner";

  const FileKind kind = FactsOf(path).kind;
  const bool exists = kind != FileKind::Missing && kind != FileKind::Denied;
  if (kind == FileKind::Folder) return shown + " ist ein Ordner";
  if (exists && kind != FileKind::Regular) return shown + " ist keine gewöhnliche Datei";

  const std::string absolute = Absolute(path);
  for (const std::string& input : inputs) {
    const bool sameFile = exists && SameFile(input, path);
    if (sameFile || Absolute(input) == absolute) return shown + " ist eine Eingabe dieser Prüfung";
  }
  if (exists && HoldsStx(path)) return shown + " ist ein DSfG-Telegramm";
  return std::nullopt;
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
#include "check/KeyRegister.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <new>
#include <system_error>
#include <tuple>

#include "check/Folder.h"
#include "check/Messages.h"
#include "check/View.h"
#include "checksum/Crc32.h"
#include "checksum/Sha256.h"
#include "core/MessageError.h"
#include "core/Text.h"

namespace fs = std::filesystem;

namespace ravelin {

namespace {

// Takes only the last path component, so folder names never count, and folds it to lower case
// before comparing with the lower-case suffix: "NORD.CSV" and "nord.Csv" match, "nord.csv.bak"
// does not, and a name shorter than four characters is refused at once.
bool HasKeyFileName(const std::string& path) {
  static const std::string kSuffix = ".csv";
  const std::string name = fs::path(path).filename().native();
  if (name.size() < kSuffix.size()) return false;
  return std::equal(kSuffix.begin(), kSuffix.end(), name.end() - kSuffix.size(), [](char want, char c) {
    return want == std::tolower(static_cast<unsigned char>(c));
  });
}

// Uses the error_code overload, so a missing or unreadable path yields false instead of throwing;
// such a source is then read as a key file, and that file records the failure.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The count goes in front of the word: Plural(1, "Datei", "Dateien") gives "1 Datei", and
// Plural(0, …) or Plural(3, …) give "0 Dateien" or "3 Dateien".
std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The identification as a message shows it.
std::string Shown(const std::string& bytes) { return VisibleText(Cp1252ToUtf8(bytes)); }

}  // namespace

// Upper-cases byte by byte; the cast to unsigned char keeps bytes above 127 valid for
// std::toupper.
std::string KeyIdentity(const std::string& x, const std::string& y) {
  std::string identity = x + y;
  for (char& c : identity) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return identity;
}

std::string KeyFingerprint(const std::string& x, const std::string& y) {
  return Sha256HexUpper(Sha256Of(KeyIdentity(x, y)), 16);
}

KeyRegister KeyRegister::Read(const std::vector<std::string>& sources, FileOrigin origin, bool subfolders) {
  return Read(sources, origin, subfolders, {});
}

KeyRegister KeyRegister::Read(const std::vector<std::string>& sources, FileOrigin origin, bool subfolders,
                              const std::vector<std::pair<std::string, std::string>>& held) {
  KeyRegister keys;
  // An unopenable file is still added, with its failure set and empty text, so Add skips parsing
  // it; otherwise CRC-32 and SHA-256 are taken over the raw bytes, before KeyFileText converts
  // them.
  const auto readFile = [&keys](const std::string& path, FileOrigin from, bool named) {
    RegisterFile file;
    file.path = path;
    file.named = named;
    std::optional<std::string> bytes = ReadWholeFile(path, from);
    if (!bytes) {
      file.failure = kOpenKeyFileFailed;
      keys.Add(std::move(file), std::string());
      return;
    }
    file.crc = Crc32Of(*bytes);
    file.sha256 = Sha256Of(*bytes);
    keys.Add(std::move(file), KeyFileText(std::move(*bytes)));
  };
  // Sources keep their given order, and anything that is not a folder, a missing path included,
  // becomes one named file.
  for (const std::string& source : sources) {
    if (!IsFolder(source)) {
      readFile(source, origin, true);
      continue;
    }
    std::vector<std::string> found;
    try {
      FolderChoice choice;
      choice.subfolders = subfolders;
      choice.allFiles = true;
      found = ScanFolder(source, choice);
    } catch (const MessageError& e) {
      RegisterFile folder;  // a folder nobody may read is named like a file that gives no key
      folder.path = source;
      folder.named = true;
      folder.failure = e.text();
      // Pushed directly, not through Add, so the entry has no lines, no keys and no checksums.
      keys.files_.push_back(std::move(folder));
      continue;
    }
    // Files found in a folder are read as FileOrigin::Chosen and marked not named, whatever
    // `origin` was.
    for (const std::string& path : found)
      if (HasKeyFileName(path)) readFile(path, FileOrigin::Chosen, false);
  }
  // Held files come after every source, are marked named and cannot fail to open; their checksums
  // cover the bytes as held.
  for (const auto& [name, bytes] : held) {
    RegisterFile file;
    file.path = name;
    file.named = true;
    file.crc = Crc32Of(bytes);
    file.sha256 = Sha256Of(bytes);
    keys.Add(std::move(file), KeyFileText(bytes));
  }
  // Runs once, after every file, so conflicts can pair keys from different files.
  keys.FindConflicts();
  return keys;
}

void KeyRegister::Add(RegisterFile file, const std::string& text) {
  // The file's future index is files_.size(), because the file is pushed only at the end; each key
  // entry stores this index, so that push must stay last.
  const std::size_t index = files_.size();
  if (!file.failure) {
    file.lines = ListKeyLines(text);
    for (const KeyFileLine& line : file.lines) {
      // Lines past the 40th key are counted but give no key.
      if (line.status == KeyLineStatus::BeyondForty) ++file.beyondLimit;
      if (line.status != KeyLineStatus::Valid) continue;
      ++file.keys;
      keys_.push_back({line.entry, index, line.number, KeyFingerprint(line.entry.Key_x, line.entry.Key_y)});
    }
    // No valid line: the reader is run again only to capture its message; failure is set only if
    // it throws.
    if (file.keys == 0) {
      // The reader itself words the failure, so the register cannot tell it differently.
      try {
        std::vector<SchluesselEintrag> table;
        AnalyseSchluesselDatei(text.c_str(), table);
      } catch (const MessageError& e) {
        file.failure = e.text();
      }
    }
  }
  files_.push_back(std::move(file));
}

// Example: keys 0, 3 and 5 share a place, 3 differs from 0, 5 equals 0: one conflict {0, 3}; 5 is
// never compared with 3.
void KeyRegister::FindConflicts() {
  // Each group of lines that claim the same place is held against its first
  // line: a line with a different key is one conflict.
  using Place = std::tuple<int32_t, std::string, std::optional<int32_t>>;
  std::map<Place, std::size_t> first;
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    const SchluesselEintrag& e = keys_[k].entry;
    // emplace keeps the first index for a place, and `fresh` is false for every later key at that
    // place.
    const auto [at, fresh] = first.emplace(Place{e.EADR, e.Absenderkennung, e.Version}, k);
    if (fresh) continue;
    const SchluesselEintrag& f = keys_[at->second].entry;
    if (KeyIdentity(f.Key_x, f.Key_y) != KeyIdentity(e.Key_x, e.Key_y)) conflicts_.push_back({at->second, k});
  }
}

std::size_t KeyRegister::unusableFiles() const {
  return static_cast<std::size_t>(std::count_if(files_.begin(), files_.end(), [](const RegisterFile& f) { return !f.usable(); }));
}

std::size_t KeyRegister::linesBeyondLimit() const {
  std::size_t lines = 0;
  for (const RegisterFile& f : files_) lines += f.beyondLimit;
  return lines;
}

// The unusable and beyond-limit parts are appended only when their counts are nonzero.
std::string RegisterSummary(const KeyRegister& keys) {
  std::string text = Plural(keys.files().size(), "Datei", "Dateien") + ", " +
                     Plural(keys.keys().size(), "Schlüssel", "Schlüssel") + ", " +
                     Plural(keys.conflicts().size(), "Konflikt", "Konflikte");
  if (const std::size_t unusable = keys.unusableFiles()) text += "; " + Plural(unusable, "Datei", "Dateien") + " unbrauchbar";
  if (const std::size_t beyond = keys.linesBeyondLimit())
    text += "; " + Plural(beyond, "Zeile", "Zeilen") + " nach dem 40. Schlüssel einer Datei nicht gelesen";
  return text;
}

std::string ConflictText(const KeyRegister& keys, const KeyConflict& conflict) {
  const RegisterEntry& a = keys.keys()[conflict.first];
  const RegisterEntry& b = keys.keys()[conflict.second];
  // The address, identification and version are taken from `a` alone, since both keys share that
  // place.
  std::string text = "Konflikt: Adresse " + VisibleText(DisplayAddress(static_cast<char>(a.entry.EADR))) +
                     ", Kennung „" + Shown(a.entry.Absenderkennung) + "“";
  if (a.entry.Version) text += ", Version " + std::to_string(*a.entry.Version);
  return text + ": " + VisibleText(keys.FileOf(a).path) + " Zeile " + std::to_string(a.line) + " ≠ " +
         VisibleText(keys.FileOf(b).path) + " Zeile " + std::to_string(b.line);
}

std::string UnusableFileText(const RegisterFile& file) {
  // A usable file has no failure and yields "path: ".
  return VisibleText(file.path) + ": " + file.failure.value_or(std::string());
}

}  // namespace ravelin

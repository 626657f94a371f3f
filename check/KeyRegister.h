// SPDX-License-Identifier: Apache-2.0
// The key register: the keys of any number of key files and key folders,
// read as one list for checking a whole network's telegrams in one run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checksum/Sha256.h"
#include "core/FileBytes.h"
#include "keys/KeyFile.h"

namespace ravelin {

// One key file of a register and what the key reader made of it.
struct RegisterFile {
  std::string path;                    // as given, or a folder's path joined with the file's name
  bool named = false;                  // given by name, not found in a folder
  std::optional<uint32_t> crc;         // CRC-32 of the bytes read; none when the file could not be read
  std::optional<Sha256Digest> sha256;  // SHA-256 of the same bytes; none when the file could not be read
  std::vector<KeyFileLine> lines;      // every line, unread ones included, as ListKeyLines lists them
  std::size_t keys = 0;                // lines that gave a key
  std::size_t beyondLimit = 0;         // lines not read because 40 keys came before them
  std::optional<std::string> failure;  // why the file gives no key: the reader's or the opening's message

  bool usable() const { return !failure; }
};

// One key of the register: a valid line of one of its files.
struct RegisterEntry {
  SchluesselEintrag entry;
  std::size_t file = 0;     // index into KeyRegister::files()
  int line = 0;             // the line's number in that file, from 1
  std::string fingerprint;  // KeyFingerprint of its X and Y
};

// Two keys for the same address, the same identification (or both empty) and
// the same version (or both none) that differ: indices into keys(), `first`
// the earlier in register order.
struct KeyConflict {
  std::size_t first = 0;
  std::size_t second = 0;
};

class KeyRegister {
 public:
  // An empty register.
  KeyRegister() = default;

  // Reads `sources` in the order given: a folder (a symbolic link to one
  // included) gives its files whose names end in ".csv" in any case, sorted
  // by name, those of its subfolders too when `subfolders` (each folder's
  // files before the next's); anything else is one key file, read under the
  // rules of `origin` (files found in a folder as FileOrigin::Chosen). Each
  // file is read whole once by the key reader with its own limits; a file
  // that cannot be read or gives no key is kept with its failure, a folder
  // that cannot be listed too (with kFolderUnreadable). Never raises except
  // std::bad_alloc.
  static KeyRegister Read(const std::vector<std::string>& sources, FileOrigin origin, bool subfolders = false);
  // The same for key files held in memory as (name, bytes), after `sources`;
  // each is named as if given by that name.
  static KeyRegister Read(const std::vector<std::string>& sources, FileOrigin origin, bool subfolders,
                          const std::vector<std::pair<std::string, std::string>>& held);

  const std::vector<RegisterFile>& files() const { return files_; }
  // The keys of every usable file, in the order of the files and, within a
  // file, of its lines.
  const std::vector<RegisterEntry>& keys() const { return keys_; }
  const std::vector<KeyConflict>& conflicts() const { return conflicts_; }
  const RegisterFile& FileOf(const RegisterEntry& key) const { return files_[key.file]; }

  std::size_t unusableFiles() const;
  std::size_t linesBeyondLimit() const;

 private:
  void Add(RegisterFile file, const std::string& text);
  void FindConflicts();

  std::vector<RegisterFile> files_;
  std::vector<RegisterEntry> keys_;
  std::vector<KeyConflict> conflicts_;
};

// What makes two keys the same key: X then Y, upper case.
std::string KeyIdentity(const std::string& x, const std::string& y);

// The first 16 hex digits (upper case) of SHA-256 over KeyIdentity(x, y).
std::string KeyFingerprint(const std::string& x, const std::string& y);

// The register in one line: "3 Dateien, 7 Schlüssel, 1 Konflikt", followed by
// "; 1 Datei unbrauchbar" and "; 2 Zeilen nach dem 40. Schlüssel einer Datei
// nicht gelesen" where there are such.
std::string RegisterSummary(const KeyRegister& keys);

// "Konflikt: Adresse B, Kennung „Nord“: nord.csv Zeile 2 ≠ sued.csv Zeile 5",
// with ", Version 2" behind the identification for versioned lines; paths
// whole and with identification through VisibleText.
std::string ConflictText(const KeyRegister& keys, const KeyConflict& conflict);

// "Schlüsseldatei enthält keine gültigen Schlüssel"-style failure of a file
// with its path in front: "keys/alt.csv: <failure>".
std::string UnusableFileText(const RegisterFile& file);

}  // namespace ravelin

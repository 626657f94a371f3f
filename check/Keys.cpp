// SPDX-License-Identifier: Apache-2.0
#include "check/Keys.h"

#include "check/Messages.h"
#include "checksum/Crc32.h"

#include <new>

namespace ravelin {

KeyFileUnreadable::KeyFileUnreadable() : MessageError(kOpenKeyFileFailed) {}

namespace {

// The key file's bytes; running out of memory for it counts as unreadable.
std::string KeyFileBytes(const std::string& path, FileOrigin origin) {
  std::optional<std::string> bytes;
  try {
    bytes = ReadWholeFile(path, origin);
  } catch (const std::exception&) {
  }
  if (!bytes) throw KeyFileUnreadable();
  return std::move(*bytes);
}

}  // namespace

void ReadKeyFile(const std::string& path, FileOrigin origin, std::string& text, std::vector<SchluesselEintrag>& table) {
  text.clear();
  text = KeyFileBytes(path, origin);
  AnalyseSchluesselDatei(KeyFileText(text).c_str(), table);
}

KeyFileListing ListKeyFile(const std::string& path, FileOrigin origin) {
  const std::string text = KeyFileText(KeyFileBytes(path, origin));
  KeyFileListing listing;
  listing.lines = ListKeyLines(text);
  // The reader itself words the failure, so the listing cannot tell it differently.
  try {
    std::vector<SchluesselEintrag> table;
    AnalyseSchluesselDatei(text.c_str(), table);
  } catch (const MessageError& e) {
    listing.failure = e.text();
  }
  return listing;
}

bool IsKeyFile(const std::string& path, FileOrigin origin) {
  std::optional<std::string> bytes = ReadWholeFile(path, origin);
  if (bytes) bytes = KeyFileText(std::move(*bytes));
  if (!bytes || bytes->find('\x02') != std::string::npos) return false;
  std::vector<SchluesselEintrag> table;
  try {
    AnalyseSchluesselDatei(bytes->c_str(), table);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    return false;  // no valid line
  }
  return !table.empty();
}

KeySource KeySource::FromFile(const std::string& path, FileOrigin origin) {
  KeyRegister read = KeyRegister::Read({path}, origin);
  // A folder is no key file here (only a register takes folders): it gives
  // no file or files found in it, not named ones.
  if (read.files().size() != 1 || !read.files().front().named) throw KeyFileUnreadable();
  const RegisterFile& file = read.files().front();
  if (!file.crc) throw KeyFileUnreadable();
  if (file.failure) throw MessageError(*file.failure);
  return FromRegister(std::move(read));
}

KeySource KeySource::FromRegister(KeyRegister keys) {
  KeySource source;
  source.keys = std::make_shared<const KeyRegister>(std::move(keys));
  return source;
}

KeySource KeySource::FromTexts(std::string x, std::string y) {
  KeySource keys;
  keys.x = std::move(x);
  keys.y = std::move(y);
  return keys;
}

KeyTexts ChooseKey(const std::vector<SchluesselEintrag>& table, char sender) {
  const SchluesselEintrag& entry = AnalyseSchluessel(table, sender);
  return {entry.Key_x, entry.Key_y};
}

}  // namespace ravelin

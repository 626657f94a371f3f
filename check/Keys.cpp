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
  KeySource keys;
  std::string text;
  std::vector<SchluesselEintrag> table;
  ReadKeyFile(path, origin, text, table);
  keys.table = std::move(table);
  keys.path = path;
  keys.fileCrc = Crc32Of(text);
  keys.fileSha256 = Sha256Of(text);
  return keys;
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

KeyTexts ChooseKey(const KeySource& keys, char sender) {
  if (!keys.table) return {keys.x, keys.y};
  return ChooseKey(*keys.table, sender);
}

}  // namespace ravelin

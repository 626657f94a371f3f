// SPDX-License-Identifier: Apache-2.0
// The public key of a check: read from a key file and chosen by the
// telegram's sender, or given as two texts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/KeyRegister.h"
#include "core/FileBytes.h"
#include "checksum/Sha256.h"
#include "core/MessageError.h"
#include "keys/KeyFile.h"

namespace ravelin {

// A key file that could not be read at all (as opposed to one whose lines
// the key reader refused). Carries kOpenKeyFileFailed.
class KeyFileUnreadable : public MessageError {
 public:
  KeyFileUnreadable();
};

// Reads the key file at `path` whole into `text` and analyses it into
// `table`. Raises KeyFileUnreadable when the file is not accepted or cannot
// be read (`text` then empty, `table` untouched), and AnalyseSchluesselDatei's
// messages when no line is valid.
void ReadKeyFile(const std::string& path, FileOrigin origin, std::string& text, std::vector<SchluesselEintrag>& table);

// What the key reader makes of a key file: every line, unread ones included,
// and the reader's message when no line gives a key.
struct KeyFileListing {
  std::vector<KeyFileLine> lines;
  std::optional<std::string> failure;
};

// Reads the key file at `path` and lists its lines. Raises KeyFileUnreadable
// when the file is not accepted or cannot be read.
KeyFileListing ListKeyFile(const std::string& path, FileOrigin origin);

// Whether the file at `path` is a key file rather than a telegram: it holds no
// STX (every telegram starts with one) and at least one line that
// AnalyseSchluesselDatei accepts. False for a file that ReadWholeFile does not
// accept for `origin` or cannot read. Never raises except std::bad_alloc.
bool IsKeyFile(const std::string& path, FileOrigin origin);

// Where each telegram's key comes from: a key register (each telegram takes
// the key its sender, identification and version choose, see TryKeys) or
// two texts given for all. Copies share the register, which never changes.
struct KeySource {
  std::shared_ptr<const KeyRegister> keys;  // none for texts
  std::string x, y;

  // A register of the one key file at `path`. Raises KeyFileUnreadable when
  // the file is not accepted or cannot be read, and AnalyseSchluesselDatei's
  // messages when no line is valid.
  static KeySource FromFile(const std::string& path, FileOrigin origin);
  static KeySource FromRegister(KeyRegister keys);
  static KeySource FromTexts(std::string x, std::string y);
};

// The two key texts of the first line of `table` whose address is `sender`.
// Raises AnalyseSchluessel's messages when the table holds no key for that sender.
struct KeyTexts {
  std::string x, y;
};
KeyTexts ChooseKey(const std::vector<SchluesselEintrag>& table, char sender);

}  // namespace ravelin

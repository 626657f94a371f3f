// What ravelin-cli does with one telegram: read it, pick its key, verify it.
// Plain functions on the checking core; no output here.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "keys/KeyFile.h"
#include "keys/Signature.h"
#include "telegram/Telegram.h"
#include "telegram/UserDataTable.h"

namespace ravelin::cli {

// A telegram the reader accepted, with the table of its user data.
struct ReadResult {
  TelegrammInfo info;
  UserDataLocation where;
  std::vector<UserDataRow> table;
};

// Reads the file at `path` whole and hands it to the telegram reader.
// `text` receives the file's bytes (the user data lie inside it). Raises
// MessageError: "Fehler beim Öffnen des DSfG-Telegramms" when the file cannot
// be read or held, the reader's own message when it refuses the bytes.
ReadResult ReadTelegramFile(const std::string& path, std::string& text);

// Where each telegram's public key comes from: the table of a key file (each
// telegram takes the entry of its own sender) or two texts given for all.
struct KeySource {
  std::optional<std::vector<SchluesselEintrag>> table;
  std::string x, y;
};

// The verdict on one telegram.
struct CheckOutcome {
  bool intact = false;
  std::string message;                // the fixed German text, line feeds kept
  std::optional<TelegrammInfo> info;  // none when the telegram could not be read
  int32_t userDataBytes = 0;
  std::size_t records = 0;
};

extern const char* const kIntactText;

// Reads, selects the key and verifies one telegram. Never raises: every
// failure becomes the outcome's message. `workspaces` belong to the calling
// thread for the duration of the call.
CheckOutcome CheckTelegram(const std::string& path, const KeySource& keys, CryptoWorkspaces& workspaces);

// Checks every path on `threads` worker threads, each with workspaces of its
// own, and hands the outcomes to `report` in the order of `paths`, on the
// calling thread, as soon as each one and all before it are done.
void CheckAll(const std::vector<std::string>& paths, const KeySource& keys, unsigned threads,
              const std::function<void(std::size_t, const CheckOutcome&)>& report);

}  // namespace ravelin::cli

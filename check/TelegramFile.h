// SPDX-License-Identifier: Apache-2.0
// Reading a telegram file: the file's bytes under one acceptance rule, then
// the telegram reader.
#pragma once

#include <string>
#include <vector>

#include "core/FileBytes.h"
#include "telegram/Telegram.h"
#include "telegram/UserDataTable.h"

namespace ravelin {

// A telegram the reader accepted, with the bytes its user data lie in.
struct TelegramFile {
  std::string text;  // the file's bytes; a NUL stands behind them
  TelegrammInfo info;
  UserDataLocation where;
  std::vector<UserDataRow> table;
};

// The bytes of the telegram file at `path` (ReadWholeFile's rules for
// `origin`). Raises MessageError(kOpenTelegramFailed) when the file is not
// accepted, cannot be read or cannot be held.
std::string ReadTelegramBytes(const std::string& path, FileOrigin origin);

// Hands `text` (a telegram file's bytes, read by ReadTelegramBytes) to
// ReadTelegram with the records only counted. Raises the reader's messages,
// and kOpenTelegramFailed (with `text` emptied) when memory runs out.
void ReadTelegramText(std::string& text, TelegrammInfo& info, UserDataLocation& where, std::size_t& records);

// Reads the file at `path` whole (ReadWholeFile's rules for `origin`) into
// `text` and hands it to ReadTelegram. Raises MessageError: kOpenTelegramFailed
// when the file is not accepted, cannot be read or cannot be held (`text` is
// then empty); the reader's own message when it refuses the bytes (`info`,
// `where` and `table` then as ReadTelegram leaves them on failure).
void ReadTelegramFile(const std::string& path, FileOrigin origin, std::string& text, TelegrammInfo& info,
                      UserDataLocation& where, std::vector<UserDataRow>& table);

// The same with the records only counted, for a check that shows no table:
// the table of a large telegram would need several times its bytes.
void ReadTelegramFile(const std::string& path, FileOrigin origin, std::string& text, TelegrammInfo& info,
                      UserDataLocation& where, std::size_t& records);

// The same as the first, into a fresh TelegramFile.
TelegramFile ReadTelegramFile(const std::string& path, FileOrigin origin);

}  // namespace ravelin

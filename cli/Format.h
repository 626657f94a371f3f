// Output formats of ravelin-cli: the verdict line, JSON objects, the telegram
// view as text, and the user-data table as aligned text or CSV. Telegram bytes
// are Windows-1252 and are decoded to UTF-8 here, for display only.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "check/Check.h"
#include "check/TelegramFile.h"

namespace ravelin::cli {

// UTF-8 text with every control character (C0, DEL, C1) replaced by "?", so
// bytes from a file cannot steer the terminal.
std::string Printable(const std::string& utf8);

// {"receiver", "sender", "sender_id", "key_version", "signed", "r", "s",
//  "user_data_bytes", "records"}; letters as they stand in the file.
nlohmann::ordered_json TelegramJson(const TelegrammInfo& info, int32_t userDataBytes, std::size_t records);

// {"file", "intact", "message", "telegram"}; "telegram" is null when the
// reader failed.
nlohmann::ordered_json CheckJson(const std::string& path, const CheckOutcome& outcome);

// The telegram view ("Empfänger: …" to "Teil 2 ( S ): …"), a blank line, then
// the table with its headings in aligned columns.
std::string ShowText(const TelegramFile& read);

// The table alone: headings first, ";" between cells, RFC 4180 quoting, CR LF.
std::string ShowCsv(const TelegramFile& read);

// {"telegram": {…}, "headings": [6 texts], "rows": [[6 texts], …]}.
nlohmann::ordered_json ShowJson(const TelegramFile& read);

// JSON text that never fails: bytes that are not UTF-8 (a file name, say)
// are replaced by U+FFFD.
std::string Dump(const nlohmann::ordered_json& value, int indent = -1);

}  // namespace ravelin::cli

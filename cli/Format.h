// Output formats of ravelin-cli: the verdict line, JSON objects, the telegram
// view as text, and the user-data table as aligned text or CSV. Telegram bytes
// are Windows-1252 and are decoded to UTF-8 here, for display only.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "cli/Telegrams.h"

namespace ravelin::cli {

// The message as the status line shows it: every line feed becomes one blank.
std::string OneLine(const std::string& message);

// An address letter as the telegram view shows it: "[", backslash and "]"
// become "Ä", "Ö" and "Ü"; a byte of 0 (no sender field) shows nothing.
std::string DisplayAddress(char letter);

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
std::string ShowText(const ReadResult& read);

// The table alone: headings first, ";" between cells, RFC 4180 quoting, CR LF.
std::string ShowCsv(const ReadResult& read);

// {"telegram": {…}, "headings": [6 texts], "rows": [[6 texts], …]}.
nlohmann::ordered_json ShowJson(const ReadResult& read);

// JSON text that never fails: bytes that are not UTF-8 (a file name, say)
// are replaced by U+FFFD.
std::string Dump(const nlohmann::ordered_json& value, int indent = -1);

}  // namespace ravelin::cli

// Output formats of ravelin-cli: the verdict line, JSON objects, the telegram
// view as text, and the user-data table as aligned text or CSV. Telegram bytes
// are Windows-1252 and are decoded to UTF-8 here, for display only.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "check/Check.h"
#include "check/Keys.h"
#include "check/TelegramFile.h"
#include "record/Completeness.h"
#include "record/ValuesExport.h"

namespace ravelin::cli {

// A file name as the text output prints it, so that no name can start a line
// of its own, pose as a verdict, drive the terminal or read backwards: the
// name through VisibleText with short escapes (\n, \t, \\, controls and
// bytes that are not UTF-8 as \xHH, bidirectional controls as \u{202E}); a
// name holding ": " is put in double quotes, its own double quotes escaped as \".
std::string EscapeName(const std::string& name);

// One line of a key file as `ravelin-cli keys` lists it: "Zeile N: gültig:
// Adresse B, Kennung …, X 2975…F2F3A, Y 0A8D…AD289", "Zeile N: übersprungen:
// <Grund>" or "Zeile N: nicht gelesen: <Grund>".
std::string KeyLineText(const KeyFileLine& line);

// {"line", "valid", "reason", "address", "identification", "x", "y"}; the
// texts as they stand in the file, null where the line gave no key.
nlohmann::ordered_json KeyLineJson(const KeyFileLine& line);

// {"receiver", "sender", "sender_id", "key_version", "signed", "r", "s",
//  "user_data_bytes", "records"}; letters as they stand in the file.
nlohmann::ordered_json TelegramJson(const TelegrammInfo& info, int32_t userDataBytes, std::size_t records);

// {"file", "intact", "message", "sha256", "reason", "telegram"}: "sha256" of
// the bytes read (null when the file could not be read), "reason" the kind of
// failure in plain words (null when intact); "telegram" is null when the
// reader failed. A path that is not valid UTF-8 gets "file_bytes" behind
// "file": its bytes as lower-case hexadecimal digits, since Dump turns the
// stray bytes of "file" into U+FFFD.
nlohmann::ordered_json CheckJson(const std::string& path, const CheckOutcome& outcome);

// The telegram view ("Empfänger: …" to "Teil 2 ( S ): …"), a blank line, then
// the table with its headings in aligned columns.
std::string ShowText(const TelegramFile& read);

// The table alone: headings first, ";" between cells, RFC 4180 quoting, CR LF.
std::string ShowCsv(const TelegramFile& read);

// {"telegram": {…}, "headings": [6 texts], "rows": [[6 texts], …]}.
nlohmann::ordered_json ShowJson(const TelegramFile& read);

// The completeness as JSON Lines objects, each with "kind": "completeness"
// and "item": first the "summary", then one "series" per station and DEL
// (problems first) with its "issues", then one "key_without_telegram" per
// key of the register that verified no telegram. Stamps as ISO 8601 in UTC;
// "text" carries the line the text output prints.
std::vector<nlohmann::ordered_json> CompletenessJson(const CompletenessResult& result);

// One row of the values export: the fields of kValueColumnSpecs; "time",
// "value" and "unit" are null where the record has no stamp or no number.
nlohmann::ordered_json ValueJson(const ValueRow& row);

// JSON text that never fails: bytes that are not UTF-8 (a file name, say)
// are replaced by U+FFFD.
std::string Dump(const nlohmann::ordered_json& value, int indent = -1);

}  // namespace ravelin::cli

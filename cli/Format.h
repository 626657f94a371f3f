// SPDX-License-Identifier: Apache-2.0
// Output formats of ravelin-cli: the verdict line, JSON objects, the telegram
// view as text, and the user-data table as aligned text or CSV. Telegram bytes
// are Windows-1252 and are decoded to UTF-8 here, for display only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "check/Check.h"
#include "check/Keys.h"
#include "telegram/Telegram.h"
#include "record/Completeness.h"
#include "record/ValuesExport.h"

namespace ravelin::cli {

// A file name as the text output prints it, so that no name can start a line
// of its own, pose as a verdict, drive the terminal or read backwards: the
// name through VisibleText with short escapes (\n, \t, \\, controls and
// bytes that are not UTF-8 as \xHH, bidirectional controls as \u{202E}); a
// name holding ": " is put in double quotes, its own double quotes escaped as \".
// On Windows a backslash separates folders and is printed as it is.
std::string EscapeName(const std::string& name);

// Every file name in JSON goes through here: `path` under `key`, and, when
// the name is not valid UTF-8, its bytes as lower-case hexadecimal digits
// under `key` + "_bytes" ("file_bytes", "other_file_bytes"), since Dump
// turns the stray bytes into U+FFFD and two names would read the same.
void PutFileName(nlohmann::ordered_json& o, const std::string& key, const std::string& path);
// The verdict line of `check`: "<name>: <message on one line>", with the
// outcome's remark (OutcomeRemark) behind " – ".
std::string VerdictLine(const std::string& path, const CheckOutcome& outcome);

// One line of a key file as `ravelin-cli keys` lists it: "Zeile N: gültig:
// Adresse B, Kennung …[, Version 2], X 2975…F2F3A, Y 0A8D…AD289" (a fifth
// field that is no version: ", Version „…“: keine Zahl: Zeile ohne Version",
// or "Zahl zu groß" for one beyond 2147483647), "Zeile N: übersprungen:
// <Grund>" or "Zeile N: nicht gelesen: <Grund>".
std::string KeyLineText(const KeyFileLine& line);

// {"line", "valid", "reason", "address", "identification", "x", "y",
// "version"}, and "version_text" for a fifth field that is no number; the
// texts as they stand in the file, null where the line gave no key.
nlohmann::ordered_json KeyLineJson(const KeyFileLine& line);

// {"receiver", "sender", "sender_id", "key_version", "signed", "r", "s",
//  "user_data_bytes", "records"}; letters as they stand in the file.
nlohmann::ordered_json TelegramJson(const TelegrammInfo& info, int32_t userDataBytes, std::size_t records);

// The key of a check: {"text" (KeyCellText), "verified_by" (the key that
// verified, null when none did), "note", "no_key", "tried" (every key tried,
// in order)}; each key {"file", "line", "identification", "version",
// "fingerprint"}, file, line and identification null for keys given as
// texts, and "file_bytes" as PutFileName writes it. Null when the telegram
// could not be read.
nlohmann::ordered_json KeyJson(const CheckOutcome& outcome);

// {"file", "intact", "message", "sha256", "reason", "anomaly", "station",
// "telegram", "key"}: "sha256" of the bytes read (null when the file could
// not be read), "reason" the Befund of a telegram that is not intact
// (BefundText; null when intact), "anomaly" the Auffälligkeit of an intact
// one (null when none), "station" whom an intact telegram belongs to
// {"address", "identification", "from_header"} (null when not intact);
// "telegram" and "key" are null when the reader failed. A path that is not
// valid UTF-8 gets "file_bytes" behind "file" (PutFileName).
nlohmann::ordered_json CheckJson(const std::string& path, const CheckOutcome& outcome);

// A telegram as `show` prints it: the file's bytes, accepted whole by the
// reader with the records only counted (ReadTelegramFile's counting form).
// The rows are cut out of `text` a batch at a time while they are printed,
// so that the table of a large telegram is never held whole.
struct ShownTelegram {
  std::string text;  // the file's bytes; a NUL stands behind them
  TelegrammInfo info;
  UserDataLocation where;
  std::size_t records = 0;
};

// Where `show` writes: called with each piece of output in order.
using ShowOut = std::function<void(const std::string&)>;

// The telegram view ("Empfänger: …" to "Teil 2 ( S ): …"), a blank line, then
// the table with its headings in aligned columns. The widths of the columns
// are found in a first pass over the rows that keeps no cell.
void ShowText(const ShownTelegram& shown, const ShowOut& out);

// The table alone: headings first, ";" between cells, RFC 4180 quoting, CR LF;
// each row written as it is cut out.
void ShowCsv(const ShownTelegram& shown, const ShowOut& out);

// {"telegram": {…}, "headings": [6 texts], "rows": [[6 texts], …]}, indented
// by two blanks as Dump(…, 2) writes it, with a line end; each row written as
// it is cut out.
void ShowJson(const ShownTelegram& shown, const ShowOut& out);

// The completeness as JSON Lines objects, each with "kind": "completeness"
// and "item": first the "summary", then one "series" per station and DEL
// (problems first) with its "issues", then one "key_without_telegram" per
// key of the register that verified no telegram. Stamps as ISO 8601 in UTC;
// "text" carries the line the text output prints; "file" and "other_file"
// with their "_bytes" as PutFileName writes them.
std::vector<nlohmann::ordered_json> CompletenessJson(const CompletenessResult& result);

// One row of the values export: the fields of kValueColumnTable; "time",
// "value" and "unit" are null where the record has no stamp or no number;
// "file" with its "file_bytes" as PutFileName writes them.
nlohmann::ordered_json ValueJson(const ValueRow& row);

// JSON text that never fails: bytes that are not UTF-8 (a file name, say)
// are replaced by U+FFFD.
std::string Dump(const nlohmann::ordered_json& value, int indent = -1);

}  // namespace ravelin::cli

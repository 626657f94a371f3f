// SPDX-License-Identifier: Apache-2.0
// A small network of three stations as operators keep it: one key file per
// station, two stations with a device at bus address B, a key change at
// Nord, a line without identification, an identification with an umlaut in
// a Windows-1252 file and in a UTF-8 file, a wrongly pasted key that
// conflicts with Nord's, and a key written twice (once in lower case).
// Telegrams are signed with OpenSSL by the fixture library.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/TelegramChanges.h"
#include "tools/fixture/TelegramFixture.h"

namespace ravelin::stations {

using fixture::MakeKey;
using fixture::TestKey;

// The stations' keys, by the number MakeKey derives them from.
constexpr unsigned kNordOld = 10;  // Nord's first key, written without version
constexpr unsigned kNordV1 = 11;
constexpr unsigned kNordV2 = 12;
constexpr unsigned kWrongPaste = 13;  // in sued.csv under Nord's name: nobody's key
constexpr unsigned kSued = 21;
constexpr unsigned kSuedC = 22;  // Süd's device at C, its line without identification
constexpr unsigned kWest = 31;
constexpr unsigned kForeign = 99;  // in no key file

const std::string kNordId = "MRG-Station-Nord";
const std::string kSuedId = "MRG-Station-S\xFC" "d";  // Windows-1252
const std::string kWestId = "Z\xE4hler West";          // Windows-1252, as the device sends it

// A key line with an optional fifth field.
inline std::string Line(char eadr, const std::string& id, const TestKey& key, const std::string& version = "") {
  return std::string(1, eadr) + ";" + id + ";" + key.x + ";" + key.y + ";" + version + (version.empty() ? "" : ";") +
         "\r\n";
}

inline std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// nord.csv: a heading, then versions 1 and 2 and the old key without version.
//   line 2: B, Nord, v1   line 3: B, Nord, v2   line 4: B, Nord, no version
inline std::string NordCsv() {
  return "EADR;Absenderkennung;Key_x;Key_y;Version;\r\n" + Line('B', kNordId, MakeKey(kNordV1), "1") +
         Line('B', kNordId, MakeKey(kNordV2), " 2 ") + Line('B', kNordId, MakeKey(kNordOld));
}

// sued.csv, Windows-1252:
//   line 1: B, Süd   line 2: C, no identification   line 3: B, Nord, v2 with a wrong key
inline std::string SuedCsv() {
  return Line('B', kSuedId, MakeKey(kSued)) + Line('C', "", MakeKey(kSuedC)) +
         Line('B', kNordId, MakeKey(kWrongPaste), "2");
}

// west.csv, saved as UTF-8 with a byte-order mark:
//   line 1: D, Zähler West, v1   line 2: the same key in lower case
inline std::string WestCsv() {
  const TestKey west = MakeKey(kWest);
  TestKey lower = west;
  lower.x = Lower(west.x);
  lower.y = Lower(west.y);
  return "\xEF\xBB\xBF" + Line('D', "Z\xC3\xA4hler West", west, "1") + Line('D', " Z\xC3\xA4hler West ", lower, "1");
}

// A signed telegram with two records; no identification field when `id` is none.
inline fixture::TelegramParts Telegram(char sender, const std::optional<std::string>& id, int version,
                                       unsigned key) {
  fixture::TelegramParts parts;
  parts.sender = sender;
  parts.identification = id;
  parts.keyVersion = version;
  parts.key = MakeKey(key);
  parts.records = {{"caaad", "4711.5", "47F3A1C0", "17", "0", "AB12"}, {"caaad", "4712.0", "47F3A1C1", "18", "0"}};
  return parts;
}

// The same telegram with one user-data value changed after signing (the
// block check made right again), so that only the signature can tell.
inline std::string Tampered(const fixture::TelegramParts& parts) {
  return testsupport::SignedThenChanged(parts, [](fixture::TelegramParts& p) { p.records[0][1] = "4711.6"; });
}

}  // namespace ravelin::stations

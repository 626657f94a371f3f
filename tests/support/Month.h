// SPDX-License-Identifier: Apache-2.0
// A month of three stations as a network operator collects it: Nord, Süd and
// West all answer at bus address B, one telegram per station and day with
// the day's hourly values of one DEL. Süd changes its key from version 1 to
// version 2 on the 6th; Nord sent nothing on the 6th (a gap); Süd's answer
// of the 8th was altered after signing. One key file per station; Süd's in
// Windows-1252 with CR LF, as Excel saves it.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tools/fixture/TelegramFixture.h"

namespace ravelin::month {

using fixture::MakeKey;

constexpr unsigned kNordKey = 41;
constexpr unsigned kSuedKey1 = 42;
constexpr unsigned kSuedKey2 = 43;
constexpr unsigned kWestKey = 44;

const std::string kNord = "MRG-Station-Nord";
const std::string kSued = "MRG-Station-S\xFC" "d";  // Windows-1252
const std::string kWest = "MRG-Station-West";
const std::string kSuedUtf8 = "MRG-Station-Süd";

constexpr int kDays = 10;
constexpr int kNordMissingDay = 6;
constexpr int kSuedNewKeyDay = 6;
constexpr int kSuedAlteredDay = 8;

inline std::string KeyLine(const std::string& id, unsigned key, const std::string& version) {
  const fixture::TestKey k = MakeKey(key);
  return "B;" + id + ";" + k.x + ";" + k.y + ";" + version + (version.empty() ? "" : ";") + "\r\n";
}

// nord.csv: line 1. sued.csv: line 1 version 1, line 2 version 2. west.csv: line 1.
inline std::string NordCsv() { return KeyLine(kNord, kNordKey, ""); }
inline std::string SuedCsv() { return KeyLine(kSued, kSuedKey1, "1") + KeyLine(kSued, kSuedKey2, "2"); }
inline std::string WestCsv() { return KeyLine(kWest, kWestKey, ""); }

// The 24 hourly values of DEL "caaad" on day `day` of April 2008 (UTC).
inline std::vector<std::vector<std::string>> DayValues(int day, int base) {
  std::vector<std::vector<std::string>> records;
  const long midnight = 0x47F17B00L + (day - 1) * 86400L;  // 01.04.2008 00:00 UTC is 47F17B00
  for (int hour = 0; hour < 24; ++hour) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%08lX", midnight + hour * 3600L);
    records.push_back({"caaad", std::to_string(base + day * 100 + hour) + ",5 m\xB3", stamp,
                       std::to_string(day * 24 + hour), "0", "AB12"});
  }
  return records;
}

struct Answer {
  std::string file;  // e.g. "süd-08.DSfG"
  std::string station;  // kNord, kSued or kWest
  int day = 0;
  fixture::TelegramParts parts;
  bool altered = false;
};

// One station's answer of `day`, signed by its key of the day.
inline Answer AnswerOf(const std::string& station, int day) {
  Answer a;
  a.station = station;
  a.day = day;
  char dd[4];
  std::snprintf(dd, sizeof dd, "%02d", day);
  a.parts.sender = 'B';
  a.parts.identification = station;
  a.parts.day = day;
  a.parts.records = DayValues(day, station == kNord ? 1000 : station == kSued ? 2000 : 3000);
  if (station == kNord) {
    a.file = std::string("nord-") + dd + ".DSfG";
    a.parts.key = MakeKey(kNordKey);
  } else if (station == kSued) {
    a.file = std::string("s\xC3\xBC" "d-") + dd + ".DSfG";
    const bool second = day >= kSuedNewKeyDay;
    a.parts.keyVersion = second ? 2 : 1;
    a.parts.key = MakeKey(second ? kSuedKey2 : kSuedKey1);
  } else {
    a.file = std::string("west-") + dd + ".DSfG";
    a.parts.key = MakeKey(kWestKey);
  }
  a.altered = station == kSued && day == kSuedAlteredDay;
  return a;
}

// The telegram's bytes: signed, then for the altered answer one value changed
// (the block check made right again), so that only the signature can tell.
inline std::string Bytes(const Answer& a) {
  fixture::TelegramParts parts = a.parts;
  if (a.altered) {
    const fixture::SignatureHex signature = fixture::SignUserData(fixture::BuildUserData(parts), parts.key);
    parts.r = signature.r;
    parts.s = signature.s;
    parts.records[5][1] = "9999,5 m\xB3";
  }
  return fixture::BuildTelegram(parts);
}

// Every answer of the month, by day, Nord, Süd, West; Nord's of the 6th missing.
inline std::vector<Answer> Month() {
  std::vector<Answer> answers;
  for (int day = 1; day <= kDays; ++day)
    for (const std::string& station : {kNord, kSued, kWest})
      if (!(station == kNord && day == kNordMissingDay)) answers.push_back(AnswerOf(station, day));
  return answers;
}

}  // namespace ravelin::month

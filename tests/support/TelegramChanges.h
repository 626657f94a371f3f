// SPDX-License-Identifier: Apache-2.0
// Fixture pieces the test areas share: stamps written as a telegram writes
// them, computed from the C library rather than from the code under test,
// and a telegram changed after it was signed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "tools/fixture/TelegramFixture.h"

namespace ravelin::testsupport {

// Seconds since 1970 of a UTC time, by timegm.
inline std::int64_t Utc(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return static_cast<std::int64_t>(timegm(&t));
}

// A stamp field as a record holds it: the seconds as eight upper-case hex digits.
inline std::string Hex(std::int64_t seconds) {
  char text[24];
  std::snprintf(text, sizeof text, "%08llX", static_cast<unsigned long long>(seconds));
  return text;
}

// The telegram of `parts` carrying the signature of its user data as they
// were before `change`: the block check is made right again, so that only
// the signature can tell.
inline std::string SignedThenChanged(fixture::TelegramParts parts,
                                     const std::function<void(fixture::TelegramParts&)>& change) {
  const fixture::SignatureHex signature = fixture::SignUserData(fixture::BuildUserData(parts), parts.key);
  parts.r = signature.r;
  parts.s = signature.s;
  change(parts);
  return fixture::BuildTelegram(parts);
}

}  // namespace ravelin::testsupport

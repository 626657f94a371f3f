// SPDX-License-Identifier: Apache-2.0
// Signed fixture telegrams with records at given UTC moments, checked by the
// real check, for the gas-day tests. UTC times come from the C library's
// timegm, not from the code under test.
#pragma once

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "check/Check.h"
#include "check/Keys.h"
#include "record/CheckedTelegram.h"
#include "tests/support/TelegramChanges.h"
#include "tools/fixture/TelegramFixture.h"

namespace ravelin::gasdaytest {

using testsupport::Utc;

// One record: DEL, the cell's content (Windows-1252), its stamp and status.
struct Rec {
  std::string del;
  std::string content;
  std::int64_t stamp;
  std::string status = "0";
};

// A telegram of station "K1" at B signed with key 1 (or, `tampered`, with the
// first content changed after signing), checked against key 1.
inline CheckedTelegram Checked(const std::string& file, const std::vector<Rec>& records, bool tampered = false) {
  fixture::TelegramParts parts;
  parts.identification = "K1";
  for (std::size_t i = 0; i < records.size(); ++i) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%08llX", static_cast<unsigned long long>(records[i].stamp));
    parts.records.push_back({records[i].del, records[i].content, stamp, std::to_string(i + 1), records[i].status, "ABCD"});
  }
  if (tampered) {
    // Signed as it was, then the first record's content changed: the signature no longer fits.
    const fixture::SignatureHex signature = fixture::SignUserData(fixture::BuildUserData(parts), parts.key);
    parts.r = signature.r;
    parts.s = signature.s;
    parts.records[0][1] = "1284";
  }
  const std::string bytes = fixture::BuildTelegram(parts);
  static const KeySource keys = KeySource::FromTexts(fixture::MakeKey(1).x, fixture::MakeKey(1).y);
  CryptoWorkspaces workspaces;
  const CheckOutcome outcome = CheckTelegramBytes(bytes, keys, workspaces, TelegramText::Keep);
  return MakeCheckedTelegram(file, outcome);
}

}  // namespace ravelin::gasdaytest

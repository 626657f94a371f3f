// SPDX-License-Identifier: Apache-2.0
// The key-file reading and the key selection on arbitrary bytes (with a NUL
// behind them). A read table holds 1 to 40 entries with keys of 48
// characters; the selection returns the first entry of a sender and fails
// with its message for a sender that has none.
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "keys/KeyFile.h"
#include "core/MessageError.h"

using namespace ravelin;

namespace {

const char* const kKeinPassender = "Analyse der Schlüssel: Keine passenden Schlüssel gefunden";

// The index of the first entry for `sender`, or -1; an independent linear scan.
int FirstFor(const std::vector<SchluesselEintrag>& table, char sender) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].EADR == static_cast<int32_t>(static_cast<signed char>(sender))) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte is the telegram's sender; the rest is the key file.
  const char sender = static_cast<char>(data[0]);
  const auto text = fuzz::WithNul(data + 1, size - 1);

  std::vector<SchluesselEintrag> table;
  try {
    AnalyseSchluesselDatei(text.get(), table);
  } catch (const MessageError& e) {
    fuzz::Require(e.text() == "Schlüsseldatei enthält keine gültigen Schlüssel", "key file failed with a foreign message");
    fuzz::Require(table.empty(), "failed read left entries behind");
    return 0;
  }
  fuzz::Require(!table.empty() && table.size() <= static_cast<std::size_t>(kMaxSchluessel), "table size out of range");
  for (const SchluesselEintrag& entry : table) {
    fuzz::Require(entry.Key_x.size() == 48 && entry.Key_y.size() == 48, "key text not 48 characters");
    fuzz::Require(entry.EADR >= -128 && entry.EADR <= 127, "EADR not a signed byte");
  }

  const int expected = FirstFor(table, sender);
  try {
    const SchluesselEintrag& chosen = AnalyseSchluessel(table, sender);
    fuzz::Require(expected >= 0 && &chosen == &table[static_cast<std::size_t>(expected)],
                  "selection did not return the first entry of the sender");
  } catch (const MessageError& e) {
    fuzz::Require(expected < 0 && e.text() == kKeinPassender, "selection failed for a sender in the table");
  }
  return 0;
}

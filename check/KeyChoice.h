// SPDX-License-Identifier: Apache-2.0
// The choice of a telegram's key among the lines of a key file or a key
// register: by bus address, then identification, then key version.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/Check.h"
#include "check/KeyRegister.h"
#include "keys/KeyFile.h"
#include "telegram/Telegram.h"

namespace ravelin {

// What of a telegram chooses its key.
struct KeyRequest {
  char address = 0;
  // Trimmed by the key-file blank rule; none when the header has no
  // identification field (the step is then skipped).
  std::optional<std::string> identification;
  int32_t version = 0;
};

KeyRequest RequestOf(const TelegrammInfo& info);

// The lines each step keeps, as indices in list order, each a subset of the one before:
//  1. `address`: the lines with the telegram's bus address;
//  2. `identification`: of those, the lines whose identification equals the
//     telegram's, byte for byte; if none, those with an empty identification;
//     if none (or the telegram has no identification field), all of step 1;
//  3. `version`: of those, the lines whose version equals the telegram's; if
//     none, those without version; if none, all of step 2.
// All three are empty when no line has the address.
struct KeyPreference {
  std::vector<std::size_t> address;
  std::vector<std::size_t> identification;
  std::vector<std::size_t> version;
};

// The steps over `count` lines, line `i` given by `at(i)`.
KeyPreference PreferKeys(std::size_t count, const std::function<const SchluesselEintrag&(std::size_t)>& at,
                         const KeyRequest& request);

// The first line of `table` left after the three steps, in file order: the
// key the main window's key-file command puts into its fields. Raises
// MessageError "Analyse der Schlüssel: Keine passenden Schlüssel gefunden"
// when no line has the sender's address.
const SchluesselEintrag& PreferredKey(const std::vector<SchluesselEintrag>& table, const TelegrammInfo& info);

// Verifies the telegram with one key and gives the finding (never raises).
using VerifyWith = std::function<Finding(const SchluesselEintrag& key)>;

// How the register's keys fared with one telegram.
struct KeyTrial {
  // No key of the telegram's station: no line has the sender's address, or
  // only lines of other identifications (or of other versions) were tried
  // and none verifies.
  bool noKey = false;
  // With `noKey`, when the station has lines, but all of other versions: the
  // telegram's version.
  std::optional<int32_t> missingVersion;
  std::vector<std::size_t> tried;  // indices into the register's keys, in the order tried
  bool verified = false;           // the last key tried verifies the telegram
  std::string note;                // for a key found only in a wider set: how it differs, "" otherwise
};

// Whether a line is the telegram's station's own key, the only kind whose
// "false" makes a telegram FALSCH: a line with the telegram's identification
// or with none (any line of the address when the header has no
// identification field), of the telegram's key version or without version.
bool IsStationKey(const SchluesselEintrag& line, const KeyRequest& request);

// Tries the keys of `keys` for the telegram `info` with `verify`, in this
// order, each set in register order, a key equal to one already tried
// (KeyIdentity) skipped, until one verifies: the lines of step 3, then those
// of step 2, then the other lines of the address without identification,
// then every other line of the address (a re-parametrised device may keep
// its key). Fills `finding`: kIntactText when one verified; else the FALSCH
// text when a key of the station (IsStationKey) found the signature false;
// else the finding of the first station key tried; when no station key was
// tried (or no line has the address at all) "Analyse der Schlüssel: Keine
// passenden Schlüssel gefunden", not checkable, and `noKey` set.
KeyTrial TryKeys(const KeyRegister& keys, const TelegrammInfo& info, const VerifyWith& verify, Finding& finding);

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// The help section on the key register: what the help window shows after its
// other lines and what `ravelin-cli check --help` prints below the options.
#pragma once

namespace ravelin {

// UTF-8, lines of at most 100 columns, ending without a line feed.
extern const char* const kKeyRegisterHelp;

// What a verdict means and whose telegram it is, one sentence each, as the
// help window, `ravelin-cli --help`, the README and the man pages say them.
extern const char* const kFalschMeaning;   // "FALSCH heißt: ein Schlüssel dieser Station passt nicht."
extern const char* const kStationMeaning;  // "Die Station eines Telegramms ist die seines Schlüssels; …"
// What the signature covers (two lines).
extern const char* const kSignatureCoverage;

}  // namespace ravelin

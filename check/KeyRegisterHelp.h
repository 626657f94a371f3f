// SPDX-License-Identifier: Apache-2.0
// The help section on the key register: what the help window shows after its
// other lines and what `ravelin-cli check --help` prints below the options.
#pragma once

namespace ravelin {

// UTF-8, lines of at most 100 columns, ending without a line feed.
extern const char* const kKeyRegisterHelp;

}  // namespace ravelin

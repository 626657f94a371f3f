// SPDX-License-Identifier: Apache-2.0
// Whose telegram it is. The header's sender and identification are not
// signed; the key that verified the user data is. An intact telegram
// therefore belongs to the station of its key's line, and a header that
// names another station is an Auffälligkeit of its own.
#pragma once

#include <optional>
#include <string>

#include "telegram/Telegram.h"

namespace ravelin {

struct KeyStation {
  char address = 0;            // the key line's bus address (the telegram's, for a typed key)
  std::string identification;  // Windows-1252 bytes: the key line's, or the header's when `fromHeader`
  // The key names no station (keys given as texts, a key line without
  // identification): the header's identification stands in for it.
  bool fromHeader = false;
  bool typedKey = false;       // with `fromHeader`: the key was given as texts
};

// The station of a telegram verified by a key line with address `address`
// and identification `identification` (empty: the line names none).
KeyStation StationOfKeyLine(const TelegrammInfo& info, char address, const std::string& identification);
// The station of a telegram verified by keys given as texts.
KeyStation StationOfTypedKey(const TelegrammInfo& info);

// "Kennung im Kopf „MRG-Station-West“, Schlüssel von „MRG-Station-Nord“"
// when the header carries an identification (blanks around it dropped as in
// key files) that differs from the one of the station's key line; "" when
// they agree, when the key names no station or the header has no
// identification field. UTF-8, header and key texts made visible.
std::string StationRemark(const TelegrammInfo& info, const std::optional<KeyStation>& station);

// For a station taken from the header: "Station nach dem Kopf (Schlüssel
// eingegeben)" or "Station nach dem Kopf (Schlüssel ohne Kennung)"; "" otherwise.
std::string StationSourceText(const std::optional<KeyStation>& station);

// A verdict's message with its remark behind it: "<message> – <remark>", or
// the message alone when the remark is empty.
std::string WithRemark(const std::string& message, const std::string& remark);

}  // namespace ravelin

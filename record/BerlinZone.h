// SPDX-License-Identifier: Apache-2.0
// German legal time (Europe/Berlin) as gas days need it. Linux reads the
// system's zone data (tzdata) through the date library; Windows, which has
// none of those files, takes the date library's POSIX rule of the zone.
#pragma once

#include <cstdint>

namespace ravelin {

// The offset of legal time from UTC at `utc` (seconds since 1970), in
// seconds. Raises MessageError(kZoneDataMissing) when the zone cannot be read.
int BerlinOffset(std::int64_t utc);

// The UTC moment of the legal time `local` (seconds since 1970 as if legal
// time were UTC); of a time that occurs twice, the earlier.
std::int64_t BerlinToUtc(std::int64_t local);

// The moment from which the zone's data run on without another change known
// to them; rules past it are not applied.
std::int64_t BerlinDataEnd();

extern const char* const kZoneDataMissing;

}  // namespace ravelin

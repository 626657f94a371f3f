// SPDX-License-Identifier: Apache-2.0
// Windows has no tzdata files: legal time follows the zone's POSIX rule (the
// European rule in force since 1996), through the date library's POSIX zones.
#include <date/ptz.h>

#include <chrono>
#include <cstdint>

#include "record/BerlinZone.h"

namespace ravelin {

namespace {

using Seconds = std::chrono::seconds;
using SysSeconds = std::chrono::time_point<std::chrono::system_clock, Seconds>;

const Posix::time_zone& Berlin() {
  static const Posix::time_zone zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
  return zone;
}

}  // namespace

int BerlinOffset(std::int64_t utc) {
  return static_cast<int>(Berlin().get_info(SysSeconds(Seconds(utc))).offset.count());
}

std::int64_t BerlinToUtc(std::int64_t local) {
  return Berlin().to_sys(date::local_seconds(Seconds(local)), date::choose::earliest).time_since_epoch().count();
}

std::int64_t BerlinDataEnd() { return std::int64_t{253402300799}; }

}  // namespace ravelin

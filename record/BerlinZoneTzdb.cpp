// SPDX-License-Identifier: Apache-2.0
#include <date/tz.h>

#include <chrono>

#include "core/MessageError.h"
#include "record/BerlinZone.h"

namespace ravelin {

namespace {

using Seconds = std::chrono::seconds;
using SysSeconds = std::chrono::time_point<std::chrono::system_clock, Seconds>;

// Found once; the date library loads the zone's rules once, under its own lock.
const date::time_zone* Berlin() {
  static const date::time_zone* const zone = []() -> const date::time_zone* {
    try {
      return date::locate_zone("Europe/Berlin");
    } catch (...) {
      return nullptr;
    }
  }();
  if (zone == nullptr) throw MessageError(kZoneDataMissing);
  return zone;
}

}  // namespace

int BerlinOffset(std::int64_t utc) {
  return static_cast<int>(Berlin()->get_info(SysSeconds(Seconds(utc))).offset.count());
}

std::int64_t BerlinToUtc(std::int64_t local) {
  return Berlin()->to_sys(date::local_seconds(Seconds(local)), date::choose::earliest).time_since_epoch().count();
}

std::int64_t BerlinDataEnd() {
  static const std::int64_t end = [] {
    // The last interval the data list runs on without end; it begins at their last change.
    const date::sys_info last = Berlin()->get_info(SysSeconds(Seconds(std::int64_t{253402300799})));
    return static_cast<std::int64_t>(last.begin.time_since_epoch().count());
  }();
  return end;
}

}  // namespace ravelin

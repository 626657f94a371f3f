// SPDX-License-Identifier: Apache-2.0
// Tick marks and their labels for a time axis in UTC. Made here rather than
// by the chart library, whose date axis labels in the process's local time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ravelin {

struct TimeTick {
  double at = 0;      // seconds since 1970-01-01 00:00:00 UTC
  std::string label;  // UTF-8; a second line ("\n") carries the date where a day starts anew
};

// Ticks at round UTC times within [from, to], at most `maxTicks` (at least 2
// are allowed for), with the smallest step of this ladder that keeps to it:
// 1, 2, 5, 10, 15, 30 seconds; 1, 2, 5, 10, 15, 30 minutes; 1, 2, 3, 6, 12
// hours; 1, 2 days; 1 week (from Mondays); 1, 2, 3, 6 months; 1, 2, 5, 10,
// 20, 50, 100 ... years. Labels:
//   steps below a minute  "hh:mm:ss", below a day "hh:mm", with "\ndd.mm.yyyy"
//                          on the first tick and on each tick of a new day;
//   day and week steps     "dd.mm.yyyy";  month steps "mm.yyyy";  year steps "yyyy".
// Empty when from > to or the range reaches outside the years 1 to 9999.
std::vector<TimeTick> TimeTicks(double from, double to, int maxTicks);

}  // namespace ravelin

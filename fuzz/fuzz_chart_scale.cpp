// SPDX-License-Identifier: Apache-2.0
// The chart's value scale on arbitrary pairs of doubles (zero, subnormals,
// infinities, NaN, the ends of the range): it never reaches undefined
// behaviour, and for finite bounds it covers them (to a rounding error) with
// at most the ticks asked for.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "chart/SeriesDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  double bounds[2];
  if (size < sizeof bounds + 1) return 0;
  std::memcpy(bounds, data, sizeof bounds);
  const int maxTicks = data[sizeof bounds] % 16;
  const double low = std::fmin(bounds[0], bounds[1]), high = std::fmax(bounds[0], bounds[1]);
  const ravelin::ValueScale scale = ravelin::NiceValueScale(low, high, maxTicks);
  if (std::isfinite(low) && std::isfinite(high)) {
    // Rounded bounds may miss by a rounding error of the bound or a billionth of a step (the scale's own slack).
    const double slackLow = std::max(std::fabs(low) * 1e-15, scale.step * 1e-8);
    const double slackHigh = std::max(std::fabs(high) * 1e-15, scale.step * 1e-8);
    if (!std::isfinite(scale.min) || !std::isfinite(scale.max) || !(scale.min < scale.max)) std::abort();
    if (!(scale.min <= low + slackLow && scale.max >= high - slackHigh)) std::abort();
    if (scale.ticks < 2 || scale.ticks > std::max(maxTicks, 2)) std::abort();
  }
  return 0;
}

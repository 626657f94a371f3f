// SPDX-License-Identifier: Apache-2.0
// The usual interval of a series of stamps: the median of the positive
// differences of neighbours. One rule for the chart (where it breaks the line)
// and for the completeness of a check (where it finds gaps).
#pragma once

#include <cstddef>
#include <vector>

namespace ravelin {

// The median of `differences` (all positive; the vector is reordered): the
// middle value of an odd count, the mean of the two middle values of an even
// count; 0 for none.
double MedianOfDifferences(std::vector<double>& differences);

// The median of the positive differences of neighbouring times in `sorted`
// (a range sorted by time; `timeOf` gives an element's time in seconds);
// 0 when no two neighbours differ.
template <typename Range, typename TimeOf>
double UsualStep(const Range& sorted, TimeOf timeOf) {
  std::vector<double> differences;
  bool first = true;
  double previous = 0;
  for (const auto& element : sorted) {
    const double time = static_cast<double>(timeOf(element));
    if (!first && time - previous > 0) differences.push_back(time - previous);
    previous = time;
    first = false;
  }
  return MedianOfDifferences(differences);
}

}  // namespace ravelin

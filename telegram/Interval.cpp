// SPDX-License-Identifier: Apache-2.0
#include "telegram/Interval.h"

#include <algorithm>

namespace ravelin {

double MedianOfDifferences(std::vector<double>& differences) {
  if (differences.empty()) return 0;
  const std::size_t middle = differences.size() / 2;
  std::nth_element(differences.begin(), differences.begin() + static_cast<std::ptrdiff_t>(middle), differences.end());
  const double upper = differences[middle];
  if (differences.size() % 2 == 1) return upper;
  // An even count: the mean of the two middle values; the lower one is the
  // largest of the lower half.
  const double lower =
      *std::max_element(differences.begin(), differences.begin() + static_cast<std::ptrdiff_t>(middle));
  return (lower + upper) / 2;
}

}  // namespace ravelin

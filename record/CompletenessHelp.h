// SPDX-License-Identifier: Apache-2.0
// The help window's section on completeness and the export of the verified
// values: lines in the style of its existing lines (a leading blank,
// sub-points indented), joined by line feeds.
#pragma once

namespace ravelin {

extern const char* const kCompletenessHelpText;

}  // namespace ravelin

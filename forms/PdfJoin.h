// SPDX-License-Identifier: Apache-2.0
// Joins PDF files that Qt's PDF writer made of consecutive pages of one
// document into one file, so that a long report can be painted on several
// threads at once. The first part gives the head, the catalogue and the
// document's information; the others give their pages and what these use
// (fonts, resources), renumbered after the first part's objects. Only the
// plain layout Qt writes is taken (objects, one cross-reference table, a
// trailer); anything else is refused, and the caller paints on one thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ravelin::forms {

// The pages of `parts` in order as one PDF; nothing when a part is not laid
// out as Qt's writer lays it out.
std::optional<std::string> JoinPdfParts(const std::vector<std::string>& parts);

}  // namespace ravelin::forms

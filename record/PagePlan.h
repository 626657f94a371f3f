// SPDX-License-Identifier: Apache-2.0
// The plan of a report's pages, made before anything is painted: which part
// of which block stands on which page, and where. Heights only, in any one
// unit; no fonts, no painter, so that the rules can be tested as a table.
//
// The rules: a block's title (its heading and introduction) stays with the
// block's first row; a table's column heads stand above its first row and
// again at the top of every further page it runs over; a row is never split
// across pages unless it is taller than a whole page, in which case it is
// split at its line boundaries and each part gets the heads again.
#pragma once

#include <cstddef>
#include <vector>

namespace ravelin {

struct PlanRow {
  std::vector<double> lines;  // the heights of the row's lines, top to bottom
  double padding = 0;         // above and below the lines together; each part of a split row has it
  double Height() const;
};

struct PlanBlock {
  double title = 0;  // kept with the first row; 0 for none
  double head = 0;   // column heads, repeated on each page; 0 for none
  std::vector<PlanRow> rows;
  double after = 0;  // space below the block, dropped at the foot of a page
};

// One thing placed on a page: a block's title, its heads, or lines of a row.
struct PlanPiece {
  enum class Kind { Title, Head, Row };
  Kind kind = Kind::Row;
  std::size_t block = 0;
  std::size_t row = 0;        // for Row
  std::size_t firstLine = 0;  // for Row: the lines [firstLine, firstLine + lineCount)
  std::size_t lineCount = 0;
  double y = 0;  // top, from the top of the page's body
  double height = 0;
};

struct PlanPage {
  std::vector<PlanPiece> pieces;
};

// Lays `blocks` out, in their order, on pages whose body is `bodyHeight`
// high. Always at least one page. A single line taller than a page gets a
// page of its own and runs over its foot; nothing is ever left out.
std::vector<PlanPage> PlanPages(const std::vector<PlanBlock>& blocks, double bodyHeight);

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// The page plan as a table: blocks of row heights in, the pages out, written
// as "T0 H0 R0.0 | H0 R0.1" (title, heads and rows of block 0; "|" between
// pages; "R0.3[2+3]" for lines 2 to 4 of a split row). Every expected plan is
// worked out by hand on a body 100 high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/PagePlan.h"

namespace ravelin {
namespace {

PlanRow Lines(std::vector<double> lines, double padding = 0) { return {std::move(lines), padding}; }
PlanRow One(double height) { return Lines({height}); }

std::string Written(const std::vector<PlanPage>& pages, const std::vector<PlanBlock>& blocks) {
  std::string out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) out += " |";
    for (const PlanPiece& piece : pages[p].pieces) {
      out += out.empty() ? "" : " ";
      const std::string b = std::to_string(piece.block);
      switch (piece.kind) {
        case PlanPiece::Kind::Title: out += "T" + b; break;
        case PlanPiece::Kind::Head: out += "H" + b; break;
        case PlanPiece::Kind::Row:
          out += "R" + b + "." + std::to_string(piece.row);
          if (piece.lineCount != blocks[piece.block].rows[piece.row].lines.size())
            out += "[" + std::to_string(piece.firstLine) + "+" + std::to_string(piece.lineCount) + "]";
      }
    }
  }
  return out;
}

struct Case {
  const char* name;
  std::vector<PlanBlock> blocks;
  std::string pages;
};

TEST(PagePlan, RowsTitlesAndHeadsOnPages) {
  const Case cases[] = {
      {"nothing still gives a page", {}, ""},
      {"rows that fit stay on one page", {{0, 10, {One(30), One(30), One(30)}}}, "H0 R0.0 R0.1 R0.2"},
      {"exactly full", {{0, 10, {One(45), One(45)}}}, "H0 R0.0 R0.1"},
      {"a row that would straddle the foot moves whole, heads repeated",
       {{0, 10, {One(40), One(40), Lines({20, 20}), One(10)}}},
       "H0 R0.0 R0.1 | H0 R0.2 R0.3"},
      {"a title stays with the first row",
       {{0, 0, {One(70)}, 0}, {20, 10, {One(20)}}},
       "R0.0 | T1 H1 R1.0"},
      {"space after a block, dropped at the foot",
       {{0, 0, {One(50)}, 10}, {0, 0, {One(40)}, 10}, {0, 0, {One(30)}}},
       "R0.0 R1.0 | R2.0"},
      {"a row taller than a page splits at line boundaries, heads on each part",
       {{0, 10, {One(20), Lines({30, 30, 30, 30, 30}, 4)}}},
       "H0 R0.0 | H0 R0.1[0+2] | H0 R0.1[2+2] | H0 R0.1[4+1]"},
      {"a split row starts on the page where it stands when that is empty",
       {{0, 10, {Lines({50, 50, 50})}}},
       "H0 R0.0[0+1] | H0 R0.0[1+1] | H0 R0.0[2+1]"},
      {"one line taller than a page gets a page of its own",
       {{0, 0, {One(10), One(150), One(10)}}},
       "R0.0 | R0.1 | R0.2"},
      {"a block without rows places its title", {{30, 0, {}}, {0, 0, {One(80)}}}, "T0 | R1.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PlanPage> pages = PlanPages(c.blocks, 100);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(Written(pages, c.blocks), c.pages);
  }
}

// Where the pieces stand: one under the other from the top of each page, and
// never below the body's foot unless a single line is taller than the page.
TEST(PagePlan, PiecesFollowEachOtherAndStayInsideTheBody) {
  std::vector<PlanBlock> blocks(3);
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    blocks[b].title = 12;
    blocks[b].head = 7;
    blocks[b].after = 5;
    for (int r = 0; r < 40; ++r) blocks[b].rows.push_back(Lines(std::vector<double>(1 + (r * 7 + b) % 4, 6.5), 2));
  }
  blocks[1].rows[3] = Lines(std::vector<double>(40, 6.5), 2);  // 262 high: split over three pages
  const std::vector<PlanPage> pages = PlanPages(blocks, 100);
  std::size_t rowsSeen = 0;
  for (const PlanPage& page : pages) {
    double y = 0;
    ASSERT_FALSE(page.pieces.empty());
    // Every page that starts inside a table starts with its heads.
    EXPECT_TRUE(page.pieces[0].kind != PlanPiece::Kind::Row);
    for (const PlanPiece& piece : page.pieces) {
      EXPECT_GE(piece.y, y);
      y = piece.y + piece.height;
      EXPECT_LE(y, 100 + 1e-9);
      if (piece.kind == PlanPiece::Kind::Row && piece.firstLine + piece.lineCount == blocks[piece.block].rows[piece.row].lines.size())
        ++rowsSeen;
    }
  }
  EXPECT_EQ(rowsSeen, 120u);  // every row ends exactly once
}

}  // namespace
}  // namespace ravelin

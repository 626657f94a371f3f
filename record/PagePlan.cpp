// SPDX-License-Identifier: Apache-2.0
#include "record/PagePlan.h"

#include <numeric>

namespace ravelin {

double PlanRow::Height() const { return padding + std::accumulate(lines.begin(), lines.end(), 0.0); }

namespace {

// Rounding in sums of heights must not push a row that fits exactly onto the next page.
constexpr double kSlack = 1e-9;

class Planner {
 public:
  explicit Planner(double body) : body_(body) { pages_.emplace_back(); }

  void Block(std::size_t b, const PlanBlock& block) {
    headOnPage_ = false;
    if (block.rows.empty()) {
      if (block.title > 0) {
        if (!Fits(block.title)) NewPage();
        Place({PlanPiece::Kind::Title, b, 0, 0, 0, y_, block.title});
      }
    }
    for (std::size_t r = 0; r < block.rows.size(); ++r) Row(b, block, r);
    if (y_ > 0) y_ += block.after;
  }

  std::vector<PlanPage> Pages() { return std::move(pages_); }

 private:
  bool Fits(double height) const { return y_ + height <= body_ + kSlack; }
  bool Empty() const { return pages_.back().pieces.empty(); }

  void NewPage() {
    pages_.emplace_back();
    y_ = 0;
    headOnPage_ = false;
  }

  void Place(PlanPiece piece) {
    piece.y = y_;
    y_ += piece.height;
    pages_.back().pieces.push_back(piece);
  }

  // The title (before the first row) and the heads (where this page has none yet).
  double Above(const PlanBlock& block, std::size_t r, bool freshPage) const {
    return (r == 0 ? block.title : 0) + (freshPage || !headOnPage_ ? block.head : 0);
  }

  void PlaceAbove(std::size_t b, const PlanBlock& block, std::size_t r) {
    if (r == 0 && block.title > 0) Place({PlanPiece::Kind::Title, b, 0, 0, 0, 0, block.title});
    if (!headOnPage_ && block.head > 0) Place({PlanPiece::Kind::Head, b, 0, 0, 0, 0, block.head});
    headOnPage_ = true;
  }

  void Row(std::size_t b, const PlanBlock& block, std::size_t r) {
    const PlanRow& row = block.rows[r];
    const double height = row.Height();
    if (Fits(Above(block, r, false) + height)) {
      PlaceAbove(b, block, r);
      Place({PlanPiece::Kind::Row, b, r, 0, row.lines.size(), 0, height});
      return;
    }
    // The whole row on the next page, when it fits on one.
    if (Above(block, r, true) + height <= body_ + kSlack) {
      NewPage();
      PlaceAbove(b, block, r);
      Place({PlanPiece::Kind::Row, b, r, 0, row.lines.size(), 0, height});
      return;
    }
    // Taller than a page: split at line boundaries, starting on a fresh page
    // unless this one holds nothing yet.
    if (!Empty()) NewPage();
    std::size_t line = 0;
    bool first = true;
    while (line < row.lines.size() || first) {
      PlaceAbove(b, block, first ? r : 1);
      std::size_t count = 0;
      double used = row.padding;
      while (line + count < row.lines.size() && Fits(used + row.lines[line + count])) used += row.lines[line + count++];
      if (count == 0 && line < row.lines.size()) used += row.lines[line + count++];  // a line taller than a page
      Place({PlanPiece::Kind::Row, b, r, line, count, 0, used});
      line += count;
      first = false;
      if (line < row.lines.size()) NewPage();
    }
  }

  const double body_;
  std::vector<PlanPage> pages_;
  double y_ = 0;
  bool headOnPage_ = false;
};

}  // namespace

std::vector<PlanPage> PlanPages(const std::vector<PlanBlock>& blocks, double bodyHeight) {
  Planner planner(bodyHeight);
  for (std::size_t b = 0; b < blocks.size(); ++b) planner.Block(b, blocks[b]);
  return planner.Pages();
}

}  // namespace ravelin

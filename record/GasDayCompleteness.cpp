// SPDX-License-Identifier: Apache-2.0
#include "record/GasDayCompleteness.h"

#include <algorithm>
#include <cmath>

#include "core/MessageError.h"

namespace ravelin {

namespace {

// Same rounding towards minus infinity as in GasDay.cpp. CeilDiv mirrors it: CeilDiv(7, 3) =
// -FloorDiv(-7, 3) = -(-3) = 3.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// Stamps anchor + k·step that lie in [from, to).
std::int64_t GridStamps(std::int64_t from, std::int64_t to, std::int64_t anchor, std::int64_t step) {
  // Counts the k with from ≤ anchor + k·step < to as the difference of two ceilings. Example:
  // anchor 0, step 900 and [0, 3600) give 4 - 0 = 4 stamps (0, 900, 1800, 2700).
  if (to <= from) return 0;
  return CeilDiv(to - anchor, step) - CeilDiv(from - anchor, step);
}

// Missing stamps of a gap that lie in [from, to): the gap's stamps run
// evenly from its first to its last missing stamp.
std::int64_t GapStampsIn(const SeriesIssue& gap, std::int64_t from, std::int64_t to) {
  // A gap of one stamp has no spacing to derive, so only its single stamp is tested.
  if (gap.count == 0) return 0;
  if (gap.count == 1) return gap.from >= from && gap.from < to ? 1 : 0;
  // The spacing comes from the gap's first and last missing stamps. Example: from 1000 to 3700
  // with count 4 gives step 900.
  const std::int64_t step = (gap.to - gap.from) / static_cast<std::int64_t>(gap.count - 1);
  if (step <= 0) return 0;
  // Index range of missing stamps in the window. With from 1000, step 900, count 4 and window
  // [2000, 3000): first = ceil(1000/900) = 2 and last = ceil(2000/900) - 1 = 2, so one stamp
  // (2800).
  const std::int64_t first = std::max<std::int64_t>(0, CeilDiv(from - gap.from, step));
  const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(gap.count) - 1, CeilDiv(to - gap.from, step) - 1);
  return last >= first ? last - first + 1 : 0;
}

std::string Values(std::size_t n) { return std::to_string(n) + (n == 1 ? " Wert" : " Werte"); }

}  // namespace

std::vector<GasDayCount> GasDaysOf(const SeriesCompleteness& series, const std::optional<Period>& period) {
  std::vector<GasDayCount> days;
  // The interval is rounded to whole seconds; an unknown interval (0 or less) yields no days.
  const std::int64_t step = std::llround(series.interval);
  if (step <= 0) return days;
  // With a period it is reckoned; otherwise first to last value, with last made inclusive by +1;
  // with neither there is nothing to count.
  std::int64_t from = 0, to = 0;  // what is reckoned: [from, to)
  if (period) {
    from = period->start;
    to = period->end;
  } else if (series.first && series.last) {
    from = *series.first;
    to = *series.last + 1;
  } else {
    return days;
  }
  // The expected grid is aligned on the first value, or on the period start when the series has
  // none.
  const std::int64_t anchor = series.first ? *series.first : from;
  // Steps from the gas day holding `from` until a day starts at or after `to`. Missing zone data
  // throw MessageError out of here to the caller.
  for (GasDayDate day = GasDayOf(from);; day = NextDay(day)) {
    const std::int64_t dayStart = GasDayStart(day);
    if (dayStart >= to) break;
    const std::int64_t dayEnd = GasDayStart(NextDay(day));
    GasDayCount count;
    count.day = day;
    // With a period the days are clipped to it and flagged as cut. Without one they stay whole, so
    // stamps before the first or after the last value count as expected but not present.
    count.start = period ? std::max(dayStart, from) : dayStart;
    count.end = period ? std::min(dayEnd, to) : dayEnd;
    count.cut = count.start != dayStart || count.end != dayEnd;
    const std::int64_t expected = GridStamps(count.start, count.end, anchor, step);
    std::int64_t present = 0;
    if (series.first && series.last) {
      // Present stamps are the grid stamps inside both the day and [first, last], minus the
      // missing stamps of each interior gap that fall into this day.
      present = GridStamps(std::max(count.start, *series.first), std::min(count.end, *series.last + 1), anchor, step);
      // Only gaps between values lie within [first, last]; those at the period's ends lie outside.
      for (const SeriesIssue& issue : series.issues)
        if (issue.kind == IssueKind::Gap && issue.from > *series.first && issue.to < *series.last)
          present -= GapStampsIn(issue, count.start, count.end);
    }
    // Clamping keeps a negative count, or more present than expected, out of the unsigned results.
    count.expected = static_cast<std::size_t>(std::max<std::int64_t>(0, expected));
    count.values = static_cast<std::size_t>(std::clamp<std::int64_t>(present, 0, expected));
    days.push_back(count);
  }
  return days;
}

bool JudgesGasDays(const CompletenessResult& result) { return result.period && WholeGasDays(*result.period); }

std::string GasDayFinding(const GasDayCount& count) {
  const std::size_t missing = count.Missing();
  if (missing == 0) return "vollständig";
  return missing == 1 ? "1 Wert fehlt" : std::to_string(missing) + " Werte fehlen";
}

std::string GasDayLine(const GasDayCount& count) {
  std::string line = "Gastag " + GasDayText(count.day);
  // Integer hours, so a gas day with 23 or 25 hours is shown with its length, while a cut day
  // shows its local range instead.
  const std::int64_t hours = (count.end - count.start) / 3600;
  if (count.cut)
    line += " (davon " + LocalStampText(count.start) + " – " + LocalStampText(count.end) + ")";
  else if (hours != 24)
    line += " (" + std::to_string(hours) + " h)";
  line += ": " + GasDayFinding(count);
  if (count.Missing() == 0)
    line += ", " + Values(count.values);
  else
    line += ", " + std::to_string(count.values) + " von " + std::to_string(count.expected);
  return line;
}

std::vector<std::string> GasDayFindings(const std::vector<GasDayCount>& days) {
  std::vector<std::string> lines;
  // Each day with missing values gets its own line, and runs of complete days share one. Example:
  // complete 01 to 03 and two values missing on 04.11.2026 give "Gastage 01.11.2026 – 03.11.2026
  // vollständig" and "Gastag 04.11.2026: 2 Werte fehlen".
  for (std::size_t i = 0; i < days.size();) {
    if (days[i].Missing() > 0) {
      lines.push_back("Gastag " + GasDayText(days[i].day) + ": " + GasDayFinding(days[i]));
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < days.size() && days[j + 1].Missing() == 0) ++j;
    lines.push_back(i == j ? "Gastag " + GasDayText(days[i].day) + " vollständig"
                           : "Gastage " + GasDayText(days[i].day) + " – " + GasDayText(days[j].day) + " vollständig");
    i = j + 1;
  }
  return lines;
}

std::vector<std::string> GasDayLines(const CompletenessResult& result) {
  std::vector<std::string> lines;
  if (result.series.empty()) return lines;
  lines.push_back("Gastage (06:00 bis 06:00 gesetzliche Zeit):");
  try {
    for (const SeriesCompleteness& series : result.series) {
      // Without an interval no grid can be laid, so the series gets a single explanatory line
      // instead of days.
      if (series.interval <= 0) {
        lines.push_back(SeriesName(series) + ": Gastage nicht bestimmbar, Intervall nicht bestimmbar");
        continue;
      }
      const std::vector<GasDayCount> days = GasDaysOf(series, result.period);
      lines.push_back(SeriesName(series) + ":" + (days.empty() ? " keine Gastage" : ""));
      for (const GasDayCount& day : days) lines.push_back("  " + GasDayLine(day));
    }
  } catch (const MessageError& e) {
    // A missing zone stops the listing at the series being reckoned; the lines already written
    // stay, followed by the error text.
    lines.push_back(e.text());
  }
  return lines;
}

}  // namespace ravelin

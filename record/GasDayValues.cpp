// SPDX-License-Identifier: Apache-2.0
#include "record/GasDayValues.h"

#include <algorithm>
#include <cstdio>

#include "check/View.h"
#include "core/Text.h"
#include "record/GasDayCompleteness.h"
#include "telegram/CellValue.h"

namespace ravelin {

namespace {

// Turns a column into the index of its cell in a GasDayRow and of its entry in kGasDayColumnTable.
constexpr std::size_t Column(GasDayColumn column) { return static_cast<std::size_t>(column); }

// Checked at compile time: entry c of the table must name column c, so that row[c] and
// kGasDayColumnTable[c] in the CSV functions speak of the same column.
constexpr bool GasDayTableInOrder() {
  for (std::size_t c = 0; c < kGasDayColumns; ++c)
    if (kGasDayColumnTable[c].column != static_cast<GasDayColumn>(c)) return false;
  return true;
}
static_assert(GasDayTableInOrder(), "kGasDayColumnTable lists the columns in the order of GasDayColumn");

// Counts the digits after the first '.', the places a value was written with: "20.50" gives 2,
// "21" gives 0.
int Decimals(const std::string& digits) {
  const std::size_t dot = digits.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(digits.size() - dot - 1);
}

// Prints with exactly `decimals` places; a result made only of zeros, points and a minus loses the
// minus, so -0.004 at two places reads "0.00", not "-0.00".
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  if (out == "-0" || out.find_first_not_of("-0.") == std::string::npos) out.erase(0, out[0] == '-' ? 1 : 0);
  return out;
}

// A status that is not "0": any cell with another character than 0 and blanks.
bool StatusSet(const std::string& status) { return status.find_first_not_of("0 ") != std::string::npos; }

}  // namespace

// Exact, case-sensitive match against the counting units; any other non-empty unit, such as
// "kWh/m³", gives Measured, and only an empty unit gives none.
std::optional<ChannelKind> KindOfUnit(const std::string& unit) {
  if (unit.empty()) return std::nullopt;
  static const char* const kCounting[] = {"m³", "m3", "Nm³", "Nm3", "Bm³", "Bm3", "Vm³", "Vm3",
                                          "Wh", "kWh", "MWh", "GWh", "MJ", "GJ"};
  for (const char* counting : kCounting)
    if (unit == counting) return ChannelKind::Counter;
  return ChannelKind::Measured;
}

GasDayValues::GasDayValues(std::optional<Period> period) : period_(period) {}

void GasDayValues::Add(const CheckedTelegram& telegram) {
  // Unread telegrams and those with any verdict but Intact add nothing.
  if (!telegram.read || telegram.verdict != Verdict::Intact) return;
  const TelegramRows& rows = telegram.rows;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::optional<std::int64_t> stamp = rows.Stamp(r);
    // Rows without a stamp are skipped; the period is half-open, so a stamp equal to its end falls
    // outside.
    if (!stamp || (period_ && (*stamp < period_->start || *stamp >= period_->end))) continue;
    Point point;
    point.content = Cp1252ToUtf8(rows.Cell(r, RowColumn::Inhalt));
    point.status = Cp1252ToUtf8(rows.Cell(r, RowColumn::Status));
    // The key keeps the raw cells; operator[] opens a new series on the first stamp of a station
    // and DEL.
    auto& series = series_[Key{telegram.address, telegram.identification, rows.Cell(r, RowColumn::Del)}];
    const auto found = series.find(*stamp);
    if (found != series.end()) {
      // The first telegram's value stands; another content is a contradiction.
      if (found->second.content != point.content || found->second.status != point.status)
        found->second.contradiction = true;
      continue;
    }
    // Only the first point of a stamp is parsed; content that is no number leaves value empty, so
    // the point counts under Werte but not in first, last, difference or the statistics.
    if (std::optional<NumberWithUnit> number = ParseNumberWithUnit(point.content)) {
      point.value = number->value;
      point.digits = std::move(number->digits);
      point.unit = std::move(number->unit);
    }
    series.emplace(*stamp, std::move(point));
  }
}

std::vector<GasDayRow> GasDayValues::Rows(const CompletenessResult* completeness) const {
  std::vector<GasDayRow> out;
  for (const auto& [key, points] : series_) {
    const auto& [address, identification, del] = key;
    // The unit of the first number names the series; without one, values that never fall make a counter.
    std::string unit;
    for (const auto& [stamp, point] : points)
      if (point.value) {
        unit = point.unit;
        break;
      }
    // The unit is taken once per series, so every gas day of a series shares one kind and one
    // Einheit.
    std::optional<ChannelKind> kind = KindOfUnit(unit);
    // Values 5, 7, 7, 6 fall at the last step and make the series Measured; 5, 7, 7 stays a
    // Counter, since equal values do not fall.
    if (!kind) {
      std::optional<double> previous;
      kind = ChannelKind::Counter;
      for (const auto& [stamp, point] : points) {
        if (!point.value) continue;
        if (previous && *point.value < *previous) kind = ChannelKind::Measured;
        previous = point.value;
      }
    }

    struct Day {
      std::vector<const Point*> points;
      std::optional<std::size_t> missing;
    };
    // The map keeps gas days in date order; each day's points are in stamp order because the
    // series map iterates its stamps ascending.
    std::map<GasDayDate, Day> days;
    for (const auto& [stamp, point] : points) days[GasDayOf(stamp)].points.push_back(&point);
    if (completeness != nullptr) {
      for (const SeriesCompleteness& s : completeness->series) {
        if (s.address != address || s.identification != identification || s.del != del) continue;
        // Each gas day the completeness counts gets its missing count, and one without any point
        // gets an entry here, hence a row with Werte 0; a series with no match in the completeness
        // leaves fehlend empty.
        for (const GasDayCount& count : GasDaysOf(s, completeness->period)) days[count.day].missing = count.Missing();
      }
    }

    for (const auto& [date, day] : days) {
      GasDayRow row;
      row[Column(GasDayColumn::Station)] = Cp1252ToUtf8(identification);
      row[Column(GasDayColumn::Adresse)] = DisplayAddress(address);
      row[Column(GasDayColumn::Del)] = Cp1252ToUtf8(del);
      row[Column(GasDayColumn::Gastag)] = GasDayIso(date);
      row[Column(GasDayColumn::Beginn)] = LocalIsoText(GasDayStart(date));
      row[Column(GasDayColumn::Ende)] = LocalIsoText(GasDayStart(NextDay(date)));
      row[Column(GasDayColumn::Werte)] = std::to_string(day.points.size());
      if (day.missing) row[Column(GasDayColumn::Fehlend)] = std::to_string(*day.missing);
      std::size_t statusSet = 0, contradictions = 0;
      std::vector<const Point*> numbers;
      for (const Point* point : day.points) {
        statusSet += StatusSet(point->status) ? 1 : 0;
        contradictions += point->contradiction ? 1 : 0;
        if (point->value) numbers.push_back(point);
      }
      row[Column(GasDayColumn::StatusNichtNull)] = std::to_string(statusSet);
      row[Column(GasDayColumn::Widersprueche)] = std::to_string(contradictions);
      row[Column(GasDayColumn::Einheit)] = unit;
      if (!numbers.empty()) {
        const Point& first = *numbers.front();
        const Point& last = *numbers.back();
        row[Column(GasDayColumn::ErsterWert)] = first.digits;
        row[Column(GasDayColumn::LetzterWert)] = last.digits;
        // The last minus the first number of the day, at the places of the longer one: "1234.5"
        // and "1240.25" give Decimals 1 and 2, so "5.75".
        if (*kind == ChannelKind::Counter) {
          row[Column(GasDayColumn::Differenz)] =
              Fixed(*last.value - *first.value, std::max(Decimals(first.digits), Decimals(last.digits)));
        } else {
          // min_element and max_element return the first of equal values; the cell shows that
          // point's digits as written, not a reformatted number.
          const auto less = [](const Point* a, const Point* b) { return *a->value < *b->value; };
          row[Column(GasDayColumn::Minimum)] = (*std::min_element(numbers.begin(), numbers.end(), less))->digits;
          row[Column(GasDayColumn::Maximum)] = (*std::max_element(numbers.begin(), numbers.end(), less))->digits;
          double sum = 0;
          int decimals = 0;
          for (const Point* point : numbers) {
            sum += *point->value;
            decimals = std::max(decimals, Decimals(point->digits));
          }
          // Two places more than the values carry: the mean of 20,5 and 21,0 is 20,750.
          row[Column(GasDayColumn::Mittel)] = Fixed(sum / static_cast<double>(numbers.size()), decimals + 2);
        }
      }
      out.push_back(std::move(row));
    }
  }
  return out;
}

std::string GasDayCsvHead(CsvFor target) {
  std::array<const char*, kGasDayColumns> headings{};
  for (std::size_t c = 0; c < kGasDayColumns; ++c) headings[c] = kGasDayColumnTable[c].heading;
  // A spreadsheet file starts with the byte-order mark before the head line.
  return (target == CsvFor::Spreadsheet ? "\xEF\xBB\xBF" : "") + CsvJoin(headings, target);
}

std::string GasDayCsvLine(const GasDayRow& row, CsvFor target) {
  std::string line;
  for (std::size_t c = 0; c < kGasDayColumns; ++c) {
    if (c > 0) line += ';';
    // A '.' becomes ',' only in decimal columns for a spreadsheet; every other cell, and every
    // cell for other targets, passes through CsvCell.
    if (kGasDayColumnTable[c].decimal && target == CsvFor::Spreadsheet) {
      // Only digits, a "-" and a decimal sign: nothing to quote or guard.
      std::string value = row[c];
      std::replace(value.begin(), value.end(), '.', ',');
      line += value;
    } else {
      line += CsvCell(row[c], target);
    }
  }
  // Each line ends in carriage return and line feed.
  return line + "\r\n";
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
#include "record/ValueMerge.h"

#include "record/BatchResult.h"
#include "record/GasDay.h"
#include "telegram/UtcCalendar.h"

namespace ravelin {

namespace {

constexpr std::size_t Column(ValueColumn column) { return static_cast<std::size_t>(column); }

// Seconds of a "Zeit" cell as ValueRows writes it ("2008-04-03T06:15:00Z").
std::optional<std::int64_t> UtcSeconds(const std::string& text) {
  if (text.size() != 20 || text[10] != 'T' || text[19] != 'Z') return std::nullopt;
  const auto number = [&](std::size_t at, std::size_t count) {
    long value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  return DaysFromCivil(number(0, 4), static_cast<int>(number(5, 2)), static_cast<int>(number(8, 2))) * 86400 +
         number(11, 2) * 3600 + number(14, 2) * 60 + number(17, 2);
}

std::string Joined(const std::vector<std::string>& files) {
  std::string text;
  for (const std::string& file : files) text += (text.empty() ? "" : " | ") + file;
  return text;
}

}  // namespace

ValueMerge::ValueMerge(std::optional<Period> period, bool legalTime) : period_(period), legalTime_(legalTime) {}

void ValueMerge::Add(const std::vector<ValueRow>& rows) {
  const std::string intact = VerdictWord(Verdict::Intact);
  for (const ValueRow& row : rows) {
    const std::string& time = row[Column(ValueColumn::Zeit)];
    const std::optional<std::int64_t> stamp = UtcSeconds(time);
    if (period_ && (!stamp || *stamp < period_->start || *stamp >= period_->end)) continue;
    MergedValue merged{row, {}, {}};
    if (legalTime_ && stamp) merged.row[Column(ValueColumn::Zeit)] = LocalIsoText(*stamp);
    if (!stamp || row[Column(ValueColumn::Ergebnis)] != intact) {
      rows_.push_back(std::move(merged));
      continue;
    }
    std::vector<std::size_t>& held = byStamp_[Key{row[Column(ValueColumn::Station)], row[Column(ValueColumn::Adresse)],
                                                  row[Column(ValueColumn::Del)], time}];
    const std::string& file = row[Column(ValueColumn::Datei)];
    bool same = false;
    for (const std::size_t at : held) {
      const ValueRow& other = rows_[at].row;
      if (other[Column(ValueColumn::Inhalt)] == row[Column(ValueColumn::Inhalt)] &&
          other[Column(ValueColumn::Status)] == row[Column(ValueColumn::Status)]) {
        rows_[at].sameIn.push_back(file);
        same = true;
        break;
      }
    }
    if (same) continue;
    for (const std::size_t at : held) {
      rows_[at].contradicts.push_back(file);
      merged.contradicts.push_back(rows_[at].row[Column(ValueColumn::Datei)]);
    }
    held.push_back(rows_.size());
    rows_.push_back(std::move(merged));
  }
}

std::string MergedCsvHead(CsvFor target) {
  std::string head = ValuesCsvHead(target);
  head.resize(head.size() - 2);  // the CR LF
  return head + ";ebenso in;Widerspruch mit\r\n";
}

std::string MergedCsvLine(const MergedValue& value, CsvFor target) {
  std::string line = ValuesCsvLine(value.row, target);
  line.resize(line.size() - 2);
  return line + ";" + CsvCell(Joined(value.sameIn), target) + ";" + CsvCell(Joined(value.contradicts), target) + "\r\n";
}

}  // namespace ravelin

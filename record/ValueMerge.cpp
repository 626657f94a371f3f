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

// The files of a row's relation come in the order of the check, each telegram's
// rows one after the other: a file already named stands last.
void AddOnce(std::vector<std::uint32_t>& files, std::uint32_t file) {
  if (files.empty() || files.back() != file) files.push_back(file);
}

}  // namespace

ValueMerge::ValueMerge(Render render, std::optional<Period> period, bool legalTime)
    : render_(std::move(render)), period_(period), legalTime_(legalTime) {}

void ValueMerge::Add(const std::vector<ValueRow>& rows) {
  if (rows.empty()) return;
  const std::string intactWord = VerdictWord(Verdict::Intact);
  const auto file = static_cast<std::uint32_t>(files_.size());
  files_.push_back(rows.front()[Column(ValueColumn::Datei)]);
  results_.push_back(rows.front()[Column(ValueColumn::Ergebnis)]);
  remarks_.push_back(rows.front()[Column(ValueColumn::Auffaelligkeit)]);
  for (const ValueRow& row : rows) {
    const std::string& time = row[Column(ValueColumn::Zeit)];
    const std::optional<std::int64_t> stamp = UtcSeconds(time);
    if (period_ && (!stamp || *stamp < period_->start || *stamp >= period_->end)) continue;
    Row kept;
    kept.file = file;
    kept.intact = row[Column(ValueColumn::Ergebnis)] == intactWord;
    if (legalTime_ && stamp) {
      ValueRow local = row;
      local[Column(ValueColumn::Zeit)] = LocalIsoText(*stamp);
      kept.text = render_(local);
    } else {
      kept.text = render_(row);
    }
    const auto index = static_cast<std::uint32_t>(rows_.size());
    if (!stamp || !kept.intact) {
      rows_.push_back(std::move(kept));
      continue;
    }
    kept.valueAndStatus = row[Column(ValueColumn::Inhalt)] + '\x1F' + row[Column(ValueColumn::Status)];
    const auto series = series_.emplace(std::make_tuple(row[Column(ValueColumn::Station)],
                                                        row[Column(ValueColumn::Adresse)], row[Column(ValueColumn::Del)]),
                                        static_cast<std::uint32_t>(series_.size()))
                            .first->second;
    const auto [first, isFirst] = firstAt_.emplace(Key{series, *stamp}, index);
    if (!isFirst) {
      // The same value as a row kept before: that row names this file. Else it contradicts every one.
      std::uint32_t last = first->second;
      bool same = false;
      for (std::uint32_t at = first->second; at != UINT32_MAX; at = rows_[at].nextAlike) {
        last = at;
        if (rows_[at].valueAndStatus == kept.valueAndStatus) {
          // A telegram that holds a value twice names no file but its own: the value is written once.
          if (rows_[at].file != file) AddOnce(relations_[at].sameIn, file);
          same = true;
          break;
        }
      }
      if (same) continue;
      // Only another telegram contradicts: records of one telegram at one stamp are its own to hold.
      for (std::uint32_t at = first->second; at != UINT32_MAX; at = rows_[at].nextAlike) {
        if (rows_[at].file == file) continue;
        AddOnce(relations_[at].contradicts, file);
        AddOnce(relations_[index].contradicts, rows_[at].file);
      }
      rows_[last].nextAlike = index;
    }
    rows_.push_back(std::move(kept));
  }
}

void ValueMerge::ForEach(const std::function<void(const MergedValue& value)>& each) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    MergedValue value;
    value.text = &row.text;
    value.file = &files_[row.file];
    value.result = &results_[row.file];
    value.remark = &remarks_[row.file];
    const auto relations = relations_.find(static_cast<std::uint32_t>(i));
    if (relations != relations_.end()) {
      for (const std::uint32_t f : relations->second.sameIn) value.sameIn.push_back(files_[f]);
      for (const std::uint32_t f : relations->second.contradicts) value.contradicts.push_back(files_[f]);
    }
    each(value);
  }
}

std::string MergedCsvHead(CsvFor target) {
  std::string head = ValuesCsvHead(target);
  head.resize(head.size() - 2);  // the CR LF
  return head + ";ebenso in;Widerspruch mit\r\n";
}

std::string MergedCsvText(const ValueRow& row, CsvFor target) {
  std::string line = ValuesCsvLine(row, target);
  // The cells of the telegram (Datei, Ergebnis, Auffälligkeit) are written by MergedCsvLine.
  const std::size_t tail = 1 + CsvCell(row[Column(ValueColumn::Datei)], target).size() + 1 +
                           CsvCell(row[Column(ValueColumn::Ergebnis)], target).size() + 1 +
                           CsvCell(row[Column(ValueColumn::Auffaelligkeit)], target).size() + 2;
  line.resize(line.size() - tail);
  return line;
}

std::string MergedCsvLine(const MergedValue& value, CsvFor target) {
  return *value.text + ";" + CsvCell(*value.file, target) + ";" + CsvCell(*value.result, target) + ";" +
         CsvCell(*value.remark, target) + ";" + CsvCell(Joined(value.sameIn), target) + ";" + CsvCell(Joined(value.contradicts), target) + "\r\n";
}

}  // namespace ravelin

// SPDX-License-Identifier: Apache-2.0
// The rows of the batch window: one per telegram file, its result once
// checked. Holds texts only (BatchResult), never a telegram.
#pragma once

#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include "record/BatchResult.h"

namespace ravelin::forms {

class BatchModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The window's columns: the record's columns shown in the window
  // (record/Columns.h), in their order; BatchModel.cpp proves the two agree.
  enum Column { Datei, Absender, AbsenderKennung, SigniertAm, Datensaetze, Ergebnis, Meldung, Schluessel, Befund, kColumns };
  // The value a column sorts by: the signing time as a number, the records
  // as a number, the result by its kind; the text elsewhere.
  static constexpr int SortRole = Qt::UserRole;
  // Qt::UserRole + 1 holds the verdict of a checked row (an int), none before.
  static constexpr int VerdictRole = Qt::UserRole + 1;

  explicit BatchModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Appends the paths not yet in the list, in their order; returns how many were new.
  int AddPaths(const QStringList& paths);
  void Clear();
  // Forgets every result; the files stay.
  void ClearResults();
  // The results of the rows from `first` on, in row order.
  void SetResults(std::size_t first, std::vector<BatchResult> results);

  QString PathAt(int row) const { return rows_[static_cast<std::size_t>(row)].path; }
  // The row's result; nullptr before it was checked.
  const BatchResult* ResultAt(int row) const {
    const std::optional<BatchResult>& result = rows_[static_cast<std::size_t>(row)].result;
    return result ? &*result : nullptr;
  }
  QStringList Paths() const;
  bool HasResult(int row) const { return rows_[static_cast<std::size_t>(row)].result.has_value(); }
  // The results of every checked row, in row order (not sorted or filtered).
  std::vector<BatchResult> Results() const;
  // The counts of the checked rows.
  const BatchSummary& Summary() const { return summary_; }

 private:
  struct Row {
    QString path;
    std::optional<BatchResult> result;
  };
  std::vector<Row> rows_;
  QSet<QString> known_;
  BatchSummary summary_;
};

// Sorts by BatchModel::SortRole and, when asked, shows only the rows whose
// result is not "unversehrt".
class BatchFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit BatchFilter(QObject* parent = nullptr);
  void SetOnlyNotIntact(bool only);
  bool OnlyNotIntact() const { return onlyNotIntact_; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  bool onlyNotIntact_ = false;
};

}  // namespace ravelin::forms

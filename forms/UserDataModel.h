// SPDX-License-Identifier: Apache-2.0
// The grid of the data window over the document's user-data rows: the six
// columns under their headings, each cell's text made when it is shown, so
// that a large answer costs no texts that nobody looks at.
#pragma once

#include <QAbstractTableModel>

#include "telegram/UserDataTable.h"

namespace ravelin::forms {

class UserDataModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit UserDataModel(QObject* parent = nullptr);

  // Shows `rows` instead of the rows before. Does not copy them: they must
  // stay as they are until the next SetRows (an empty view lets go of them).
  void SetRows(const UserDataView& rows);
  const UserDataView& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // The cell's text, decoded from Windows-1252, for the display role; left
  // and vertically centred, like the headings.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  UserDataView rows_;
};

}  // namespace ravelin::forms

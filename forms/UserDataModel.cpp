// SPDX-License-Identifier: Apache-2.0
#include "forms/UserDataModel.h"

#include "core/Text.h"

namespace ravelin::forms {

namespace {
// headerData indexes kUserDataHeadings up to this count, so that array must hold at least six
// entries.
constexpr int kColumns = 6;
}  // namespace

UserDataModel::UserDataModel(QObject* parent) : QAbstractTableModel(parent) {}

// A reset rather than row inserts: views drop their selection and ask for everything again, and no
// cell text is made until it is painted.
void UserDataModel::SetRows(const UserDataView& rows) {
  beginResetModel();
  rows_ = rows;
  endResetModel();
}

int UserDataModel::rowCount(const QModelIndex& parent) const {
  // A flat table: no index has children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int UserDataModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant UserDataModel::data(const QModelIndex& index, int role) const {
  // Rows and columns outside the view are answered with nothing rather than read.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumns) return QVariant();
  if (role == Qt::DisplayRole) {
    const std::string cell =
        rows_.Cell(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column()));
    // Decoded on every request and cached nowhere, so each repaint decodes the cell again.
    return QString::fromStdString(Cp1252ToUtf8(cell));
  }
  return QVariant();
}

QVariant UserDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return QVariant();
  // The headings are taken as UTF-8.
  if (role == Qt::DisplayRole) return QString::fromUtf8(kUserDataHeadings[static_cast<std::size_t>(section)]);
  return QVariant();
}

// Cells can be selected and copied, not edited.
Qt::ItemFlags UserDataModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

}  // namespace ravelin::forms

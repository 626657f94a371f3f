// The user-data window: the records of the last telegram opened, one row
// each, in a table the user can read and select from but not edit.
#pragma once

#include <vector>

#include <QDialog>

#include "telegram/UserDataTable.h"

class QTableWidget;

namespace ravelin::forms {

class TDSfG_Nutzdaten : public QDialog {
  Q_OBJECT

 public:
  explicit TDSfG_Nutzdaten(QWidget* parent = nullptr);

  // Replaces the grid's rows with `rows` (cells in Windows-1252); the heading
  // row stays.
  void SetTable(const std::vector<UserDataRow>& rows);

 protected:
  // Each showing widens the window, as far as the screen allows, until every
  // column fits; the last column takes whatever width is left.
  void showEvent(QShowEvent* event) override;

 private:
  int ColumnWidth(int column) const;
  void FitColumns();
  int WidthForAllColumns() const;

  QTableWidget* Grid_TelegrammInhalt = nullptr;
};

}  // namespace ravelin::forms

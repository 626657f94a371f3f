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

 private:
  QTableWidget* Grid_TelegrammInhalt = nullptr;
};

}  // namespace ravelin::forms

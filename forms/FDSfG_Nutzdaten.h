// SPDX-License-Identifier: Apache-2.0
// The user-data window: the records of the last telegram opened, one row
// each, in a table the user can read and select from but not edit, and the
// chart of their values on a second page.
#pragma once

#include <vector>

#include <QDialog>

#include "telegram/UserDataTable.h"

class QTabWidget;
class QTableWidget;

namespace ravelin::forms {

class TVerlauf;
class UiDialogs;

class TDSfG_Nutzdaten : public QDialog {
  Q_OBJECT

 public:
  // `dialogs` serves the chart's "Bild speichern…"; it must outlive the window.
  explicit TDSfG_Nutzdaten(UiDialogs& dialogs, QWidget* parent = nullptr);

  // Replaces the grid's rows with `rows` (cells in Windows-1252); the heading
  // row stays. The chart is made anew from the same rows.
  void SetTable(const std::vector<UserDataRow>& rows);
  // The telegram the rows come from, for the chart's picture: its path and
  // its sender's address letter and identification as the main window shows them.
  void SetTelegram(const QString& path, const QString& sender, const QString& identification);
  // Where the chart remembers the folder of its pictures.
  void UseSettings(const QString& settingsFile);

 protected:
  // Each showing widens the window, as far as the screen allows, until every
  // column fits; the last column takes whatever width is left.
  void showEvent(QShowEvent* event) override;

 private:
  int ColumnWidth(int column) const;
  void FitColumns();
  int WidthForAllColumns() const;

  QTabWidget* Tab_Nutzdaten = nullptr;  // "Tabelle" and "Verlauf"
  QTableWidget* Grid_TelegrammInhalt = nullptr;
  TVerlauf* Verlauf = nullptr;
};

}  // namespace ravelin::forms

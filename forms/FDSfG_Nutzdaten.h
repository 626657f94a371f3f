// SPDX-License-Identifier: Apache-2.0
// The user-data window: the records of the last telegram opened, one row
// each, in a table the user can read and select from but not edit, and the
// chart of their values on a second page.
#pragma once

#include <QDialog>

#include "telegram/UserDataTable.h"

class QTabWidget;
class QTableView;

namespace ravelin::forms {

class TVerlauf;
class UiDialogs;
class UserDataModel;

class TDSfG_Nutzdaten : public QDialog {
  Q_OBJECT

 public:
  // `dialogs` serves the chart's "Bild speichern…"; it must outlive the window.
  explicit TDSfG_Nutzdaten(UiDialogs& dialogs, QWidget* parent = nullptr);

  // Shows `rows` in the grid instead of the rows before; the heading row
  // stays. The chart is made anew from the same rows. Neither copies them:
  // they must stay as they are until the next SetTable (an empty view lets
  // go of them).
  void SetTable(const UserDataView& rows);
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
  QTableView* Grid_TelegrammInhalt = nullptr;
  UserDataModel* Inhalt = nullptr;  // the grid's rows
  TVerlauf* Verlauf = nullptr;
};

}  // namespace ravelin::forms

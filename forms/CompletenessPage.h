// SPDX-License-Identifier: Apache-2.0
// The batch window's page "Vollständigkeit": the period the next check
// reckons with, the summary of the last check's completeness, and its
// findings one per row (station, address, DEL, first and last value, values,
// interval and the finding on every row; problems first), with a filter "nur
// Auffälligkeiten" and the selected rows copied as tab-separated text.
#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "record/Completeness.h"

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QTableWidget;

namespace ravelin::forms {

class CompletenessPage : public QWidget {
  Q_OBJECT

 public:
  explicit CompletenessPage(QWidget* parent = nullptr);

  // Shows the completeness of a check that has ended; none: the page waits
  // for the next check.
  void Show(const CompletenessResult* result);

  // The period of the next check; none when it is not asked for. `empty`
  // tells of a period chosen whose start is not before its end.
  std::optional<Period> ChosenPeriod(bool& empty) const;

  // The period cannot be changed while a check runs.
  void SetRunning(bool running);

  // The rows selected and shown, one line each (line feed at its end), their
  // cells separated by tabs; the headings first when every row shown is selected.
  QString SelectedText() const;
  // Puts SelectedText on the clipboard (Ctrl+C in the table).
  void CopySelection();

 private:
  void ApplyFilter();
  void UpdateStates();

  bool running_ = false;
  QCheckBox* Cb_Zeitraum = nullptr;
  QDateTimeEdit* Dt_Von = nullptr;
  QDateTimeEdit* Dt_Bis = nullptr;
  QLabel* L_Vollstaendigkeit = nullptr;
  QCheckBox* Cb_NurAuffaelligkeiten = nullptr;
  QTableWidget* Tw_Vollstaendigkeit = nullptr;
};

}  // namespace ravelin::forms

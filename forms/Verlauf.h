// SPDX-License-Identifier: Apache-2.0
// The "Verlauf" page of the data window: a line chart of the "Inhalt" values
// over "Datum / Zeit" in UTC, read from the table's texts by the checking
// core. Gaps break the line, disturbed status values are marked, the time
// axis zooms and moves, a point under the mouse tells its row, and the
// picture can be saved as PNG.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "chart/Series.h"
#include "telegram/UserDataTable.h"

class QCategoryAxis;
class QChart;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QValueAxis;

namespace ravelin::forms {

class TVerlaufView;
class UiDialogs;

class TVerlauf : public QWidget {
  Q_OBJECT

 public:
  // `dialogs` asks for the file name of "Bild speichern…"; it must outlive the widget.
  explicit TVerlauf(UiDialogs& dialogs, QWidget* parent = nullptr);

  // Takes a copy of the table's rows (cells in Windows-1252). The chart is
  // made from them when it is next shown, or by Build.
  void SetRows(const std::vector<UserDataRow>& rows);
  // Makes the chart from the rows now, unless it is made already, and shows all of it.
  void Build();

  // "Bild speichern…": asks for a file name and writes the chart as a PNG
  // picture of the chart's size; a failure is reported in a message box.
  void Bt_BildSpeichernClick();

  // What the chart shows, for tests and the screenshot driver.
  const Series& Data() const { return series_; }
  QChart* Chart() const { return chart_; }
  TVerlaufView* View() const { return Chart_Verlauf; }
  // The text shown for the point under the mouse; empty when there is none.
  const QString& HoverText() const { return hoverText_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateChart();
  // Redraws the series and the axes for the time range the axis shows.
  void Redraw();
  void SetTimeTicks(double from, double to);
  void SetValueRange(double low, double high);
  QLineSeries* LineSeries(std::size_t index);
  // The legend names the marks only when there are disturbed points.
  void ShowMarksInLegend();
  void ShowPointAt(QPoint position);
  void HidePoint();

  UiDialogs& dialogs_;
  std::vector<UserDataRow> rows_;
  Series series_;
  bool built_ = false;
  bool redrawing_ = false;
  bool anyDisturbed_ = false;
  QString hoverText_;

  QChart* chart_ = nullptr;
  QCategoryAxis* timeAxis_ = nullptr;
  QValueAxis* valueAxis_ = nullptr;
  std::vector<QLineSeries*> lines_;  // one per segment shown; more are made when needed
  QScatterSeries* marks_ = nullptr;

  TVerlaufView* Chart_Verlauf = nullptr;
  QLabel* L_Bedienung = nullptr;
  QPushButton* Bt_BildSpeichern = nullptr;
};

}  // namespace ravelin::forms

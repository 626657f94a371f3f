// SPDX-License-Identifier: Apache-2.0
// The "Verlauf" page of the data window: a line chart of the "Inhalt" values
// over "Datum / Zeit" in UTC, one series per DEL in its own colour, read from
// the table's rows by chart/. A list chooses the DELs shown; the first two
// units chosen get a value axis each (left and right), a series of a third
// unit is hidden with a note. Gaps break the lines, disturbed status values
// are marked, the time axis zooms and moves, a point under the mouse tells its
// row, and the picture can be saved as PNG.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "chart/Series.h"
#include "telegram/UserDataTable.h"

class QAbstractSeries;
class QCategoryAxis;
class QChart;
class QLabel;
class QLineSeries;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScatterSeries;
class QValueAxis;

namespace ravelin::forms {

class Settings;
class TVerlaufView;
class UiDialogs;

class TVerlauf : public QWidget {
  Q_OBJECT

 public:
  // `dialogs` asks for the file name of "Bild speichern…"; it must outlive the widget.
  explicit TVerlauf(UiDialogs& dialogs, QWidget* parent = nullptr);
  ~TVerlauf() override;

  // Takes the table's rows (not a copy: they must stay as they are until the
  // next SetRows). The chart is made from them when it is next shown, or by Build.
  void SetRows(const UserDataView& rows);
  // The telegram the rows come from: its path and its sender as the main
  // window shows them (address letter and identification, UTF-8). They name
  // the saved picture and are written on it.
  void SetTelegram(const QString& path, const QString& sender, const QString& identification);
  // Where "Bild speichern…" remembers its folder; without it the folder is
  // remembered for the session only.
  void UseSettings(const QString& settingsFile);
  // Makes the chart from the rows now, unless it is made already, and shows all of it.
  void Build();

  // "Bild speichern…": asks for a file name and writes the chart, headed by
  // the telegram, its sender and the DELs shown, as a PNG picture; a failure
  // is reported in a message box.
  void Bt_BildSpeichernClick();
  // The file name "Bild speichern…" proposes: "<telegram>-<DEL>.png" for one
  // series shown, "<telegram>-Verlauf.png" for several.
  QString ProposedPictureName() const;
  // The lines written above the chart in a saved picture.
  QStringList PictureHeading() const;

  // Shows exactly the series `chosen` (indices into Data().series, in the
  // order of choosing), as ticking them in the list does.
  void Choose(const std::vector<std::size_t>& chosen);

  // What the chart shows, for tests and the screenshot driver.
  const ChartData& Data() const { return data_; }
  const std::vector<std::size_t>& Chosen() const { return chosen_; }
  const AxisPlan& Axes() const { return axes_; }
  QChart* Chart() const { return chart_; }
  TVerlaufView* View() const { return Chart_Verlauf; }
  QListWidget* Chooser() const { return Lst_Reihen; }
  // The text shown for the point under the mouse; empty when there is none.
  const QString& HoverText() const { return hoverText_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The Qt series of one DEL: a line per segment shown (more are made when
  // needed) and its disturbed points. Made when the DEL is first chosen, so
  // that an answer of thousands of DELs costs only the few that are shown.
  struct Drawn {
    std::vector<QLineSeries*> lines;
    QScatterSeries* marks = nullptr;
  };

  void CreateChart();
  void RemoveSeries();
  void FillChooser();
  void ChooserChanged(QListWidgetItem* item);
  // Attaches each series to its value axis, shows the chosen and titles the chart.
  void ApplyChoice();
  // Redraws the series and the axes for the time range the axis shows.
  void Redraw();
  void SetTimeTicks(double from, double to);
  void SetValueRange(QValueAxis* axis, double low, double high);
  QLineSeries* Line(std::size_t series, std::size_t index);
  QScatterSeries* MakeMarks(std::size_t series);
  void AttachAll(QAbstractSeries* series, std::size_t index);
  // One legend entry per series shown and one for the marks, whatever the
  // number of line pieces.
  void UpdateLegend();
  void ShowPointAt(QPoint position);
  void HidePoint();

  UiDialogs& dialogs_;
  std::unique_ptr<Settings> settings_;
  QString sessionFolder_;
  UserDataView rows_;
  QString telegramPath_, sender_, identification_;
  ChartData data_;
  std::vector<std::size_t> chosen_;
  AxisPlan axes_;
  bool built_ = false;
  bool redrawing_ = false;
  bool filling_ = false;
  QString hoverText_;

  QChart* chart_ = nullptr;
  QCategoryAxis* timeAxis_ = nullptr;
  QValueAxis* valueAxes_[2] = {nullptr, nullptr};
  std::vector<Drawn> drawn_;          // one per series of data_; empty until the series is first chosen
  std::vector<std::size_t> made_;     // the series that have their Qt series, in the order they were made

  TVerlaufView* Chart_Verlauf = nullptr;
  QListWidget* Lst_Reihen = nullptr;
  QLabel* L_Bedienung = nullptr;
  QPushButton* Bt_BildSpeichern = nullptr;
};

}  // namespace ravelin::forms

// SPDX-License-Identifier: Apache-2.0
// The batch window "Mehrere Telegramme prüfen": a list of telegram files
// (added by dialog, folder or drop), the key register (KeyRegisterPanel), the
// check of all files on worker threads with progress and cancel (BatchRun),
// a sortable and filterable results table, the completeness of the check on
// a page of its own (CompletenessPage), and the record of the check as PDF,
// HTML and CSV and the verified values as CSV (ExportController). The window
// wires these parts; a splitter shares its height between the key register
// and the results. Modeless: the main window stays usable beside it.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "forms/BatchFolders.h"
#include "forms/KeyRegisterPanel.h"
#include "record/Completeness.h"
#include "record/Report.h"

class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QShowEvent;
class QSplitter;
class QTableView;
class QTabWidget;

namespace ravelin::forms {

class BatchFilter;
class BatchModel;
class BatchRun;
class CompletenessPage;
class ExportController;
class Settings;
class UiDialogs;

class TFrmBatch : public QWidget {
  Q_OBJECT

 public:
  using MainKeys = KeyRegisterPanel::MainKeys;

  // `programFile` names the program in the report.
  TFrmBatch(UiDialogs& dialogs, const QString& programFile, QWidget* parent = nullptr);
  ~TFrmBatch() override;

  // Asked each time the window is shown and when a check starts.
  void SetMainKeys(std::function<MainKeys()> source);

  // Remembers the key register's files and folders, the checker's name, the
  // folders the dialogs were last used in and the splitter's place in
  // `settings` (which outlives the window) and takes the ones remembered
  // there; none: the folders are remembered while the window lives, nothing else.
  void UseSettings(Settings* settings);

  // The key register: key files and key folders in their order. Setting
  // them reads the register and chooses it as the key of the check.
  QStringList KeySources() const;
  void SetKeySources(const QStringList& paths);
  // The register as last read (at every change of its list and every "Prüfen").
  const KeyRegister& Register() const;

  // Adds files, and the files of folders as the window's folder choices say;
  // a key file among the files (IsKeyFile) joins the key register instead.
  // Adding telegrams turns the filter "nur nicht unversehrte zeigen" off.
  void AddInputs(const QStringList& paths);

  bool IsRunning() const;
  // A check runs, or one has ended whose record was not saved as PDF, HTML or CSV.
  bool HasUnsavedCheck() const { return IsRunning() || (checked_ && !saved_); }
  // Asks "Das Prüfergebnis ist nicht gespeichert. Trotzdem beenden?" when
  // there is an unsaved check; true when there is none or the user says "Ja".
  bool MayDiscardCheck();
  bool IsWritingPdf() const;
  BatchModel& Model() { return *model_; }
  // The completeness of the last check (empty before one has ended).
  const CompletenessResult& CompletenessOfCheck() const;

 signals:
  // A row was double-clicked (or Return pressed on it): the main window
  // opens that telegram with the key its check used (`keyX` and `keyY`
  // empty when it was not checked with a key).
  void OpenTelegram(const QString& path, const QByteArray& keyX, const QByteArray& keyY);
  // A check has ended, complete or cancelled, and its results are all in the table.
  void CheckFinished();
  // The PDF of the report has been written (`ok`) or could not be (or was cancelled).
  void PdfWritten(bool ok);

 public slots:
  void Bt_DateienClick();
  void Bt_OrdnerClick();
  void Bt_LeerenClick();
  void Bt_PruefenClick();
  // Cancels the check, or the PDF being written.
  void Bt_AbbrechenClick();
  void Bt_PdfClick();
  void Bt_HtmlClick();
  void Bt_CsvClick();
  void Bt_WerteClick();
  // Takes the results the workers have handed over into the table and the
  // progress (BatchRun::Drain); the run's timer calls it ten times a second.
  void Drain();

 protected:
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateWidgets();
  void CreateConnections();
  void EndRun();
  void ClearProgress();
  void ShowProgress();
  void UpdateStates();
  void UpdateSummary();
  void ShowCompleteness();
  void RowActivated(const QModelIndex& index);
  void Message(const QString& text);
  // The facts of the last check with the Prüfer and Bemerkung as typed now.
  ReportFacts CurrentFacts();
  // The check's inputs as the file system spells them: never a place to save to.
  std::vector<std::string> Inputs() const;

  UiDialogs& dialogs_;
  const QString programFile_;
  Settings* settings_ = nullptr;
  BatchFolders folders_;

  BatchModel* model_ = nullptr;
  BatchFilter* filter_ = nullptr;
  // The check on worker threads.
  BatchRun* run_ = nullptr;
  ExportController* export_ = nullptr;

  // `checked_` once the last check ended.
  bool checked_ = false;
  bool saved_ = false;  // the last check's record was saved as PDF, HTML or CSV

  QGroupBox* Grp_Dateien = nullptr;
  QPushButton* Bt_Dateien = nullptr;
  QPushButton* Bt_Ordner = nullptr;
  QCheckBox* Cb_Unterordner = nullptr;
  QCheckBox* Cb_AlleDateien = nullptr;
  QPushButton* Bt_Leeren = nullptr;
  KeyRegisterPanel* Grp_Schluessel = nullptr;
  // Between the key register above and the check with its pages below.
  QSplitter* Sp_Schluessel = nullptr;
  QPushButton* Bt_Pruefen = nullptr;
  QPushButton* Bt_Abbrechen = nullptr;
  QProgressBar* Pb_Fortschritt = nullptr;
  QLabel* L_Tempo = nullptr;
  QCheckBox* Cb_NurFehler = nullptr;
  QTableView* Tv_Ergebnisse = nullptr;
  QLabel* L_Zusammenfassung = nullptr;
  QLineEdit* Ed_Pruefer = nullptr;
  QLineEdit* Ed_Bemerkung = nullptr;
  QPushButton* Bt_Pdf = nullptr;
  QPushButton* Bt_Html = nullptr;
  QPushButton* Bt_Csv = nullptr;
  QPushButton* Bt_Werte = nullptr;
  // The pages "Ergebnisse" (the results table) and "Vollständigkeit".
  QTabWidget* Tab_Seiten = nullptr;
  CompletenessPage* Pg_Vollstaendigkeit = nullptr;
  QPushButton* Bt_Schliessen = nullptr;
};

}  // namespace ravelin::forms

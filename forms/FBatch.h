// SPDX-License-Identifier: Apache-2.0
// The batch window "Mehrere Telegramme prüfen": a list of telegram files
// (added by dialog, folder or drop), a key register of key files and folders
// or the main window's typed key, the check of all files on worker threads
// with progress and cancel, a sortable and filterable results table, the
// completeness of the check on a page of its own (optionally within a
// period), the record of the check as PDF, HTML and CSV, and the verified
// values as CSV. Modeless: the main window stays usable beside it.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "check/KeyRegister.h"
#include "record/Completeness.h"
#include "record/Report.h"

class QCheckBox;
class QCloseEvent;
class QDateTimeEdit;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace ravelin::forms {

class BatchFilter;
class BatchModel;
class BatchRun;
class PdfJob;
class Settings;
class UiDialogs;

class TFrmBatch : public QWidget {
  Q_OBJECT

 public:
  // What the main window offers: its last key file and its typed key parts
  // (as bytes, as its check would use them).
  struct MainKeys {
    QString keyFile;
    std::string x, y;
  };

  // `programFile`, `major` and `minor` name the program in the report.
  TFrmBatch(UiDialogs& dialogs, const QString& programFile, QWidget* parent = nullptr);
  ~TFrmBatch() override;

  // Asked each time the window is shown and when a check starts.
  void SetMainKeys(std::function<MainKeys()> source);

  // Remembers the key register's files and folders, the checker's name and the
  // folders the dialogs were last used in in `settings` (which outlives the
  // window) and takes the ones remembered there; none: the folders are
  // remembered while the window lives, nothing else.
  void UseSettings(Settings* settings);

  // The key register: key files and key folders in their order. Setting
  // them reads the register and chooses it as the key of the check.
  QStringList KeySources() const;
  void SetKeySources(const QStringList& paths);
  // The register as last read (at every change of its list and every "Prüfen").
  const KeyRegister& Register() const { return register_; }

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
  // The PDF of the report has been written (`ok`) or could not be.
  void PdfWritten(bool ok);

 public slots:
  void Bt_DateienClick();
  void Bt_OrdnerClick();
  void Bt_LeerenClick();
  void Bt_SchluesselDateiClick();
  void Bt_SchluesselOrdnerClick();
  void Bt_SchluesselEntfernenClick();
  void Bt_RegisterDetailsClick();
  void Bt_PruefenClick();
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
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateWidgets();
  void CreateCompletenessPage();
  void CreateConnections();
  void RefreshMainKeys();
  void AddKeySources(const QStringList& paths);
  void StoreKeySources();
  void ReadRegister();
  QString RegisterDetails() const;
  bool ChooseKeys(KeySource& keys);
  void EndRun();
  void ClearProgress();
  void ShowProgress();
  void UpdateStates();
  void UpdateSummary();
  void ShowCompleteness();
  std::optional<Period> ChosenPeriod(bool& valid);
  void RowActivated(const QModelIndex& index);
  std::optional<QString> AskWhereToSave(const QString& title, const QString& filter, const QString& extension,
                                        const QString& stem = QString());
  // Saves `bytes` where the user says and confirms it as `what` was saved.
  void SaveText(const QString& title, const QString& filter, const QString& extension, const std::string& bytes,
                const QString& what);
  void ShowPdfProgress(int pagesDone, int pages);
  void EndPdf(bool ok, const QString& path);
  QString SuggestedName(const QString& stem, const QString& extension) const;
  void Message(const QString& text);
  // Tells the user that `what` was saved, and where.
  void ConfirmSaved(const QString& what, const QString& path);
  // The kinds of file whose dialogs each start where the last one of their kind ended.
  enum class DialogKind { Telegrams, Keys, Reports };
  QString DialogFolder(DialogKind kind) const;
  void RememberFolder(DialogKind kind, const QString& folder);
  // The facts of the last check with the Prüfer and Bemerkung as typed now.
  ReportFacts CurrentFacts();
  void Saved();

  UiDialogs& dialogs_;
  const QString programFile_;
  std::function<MainKeys()> mainKeys_;
  MainKeys offered_;
  // Where the dialogs of each kind start when there are no settings.
  QString lastFolder_;
  QString lastKeyFolder_;
  QString lastReportFolder_;
  Settings* settings_ = nullptr;
  KeyRegister register_;

  BatchModel* model_ = nullptr;
  BatchFilter* filter_ = nullptr;

  // The check on worker threads, and the PDF being written on a thread of its own.
  BatchRun* run_ = nullptr;
  PdfJob* pdf_ = nullptr;

  // The facts of the last check, for its record; `checked_` once it ended.
  ReportFacts facts_;
  std::time_t checkedAt_ = 0;
  bool checked_ = false;
  bool saved_ = false;  // the last check's record was saved as PDF, HTML or CSV

  QGroupBox* Grp_Dateien = nullptr;
  QPushButton* Bt_Dateien = nullptr;
  QPushButton* Bt_Ordner = nullptr;
  QCheckBox* Cb_Unterordner = nullptr;
  QCheckBox* Cb_AlleDateien = nullptr;
  QPushButton* Bt_Leeren = nullptr;
  QGroupBox* Grp_Schluessel = nullptr;
  QRadioButton* Rb_SchluesselDatei = nullptr;
  QListWidget* Lw_Schluessel = nullptr;
  QPushButton* Bt_SchluesselDatei = nullptr;
  QPushButton* Bt_SchluesselOrdner = nullptr;
  QCheckBox* Cb_SchluesselUnterordner = nullptr;
  QPushButton* Bt_SchluesselEntfernen = nullptr;
  QLabel* L_Register = nullptr;
  QPushButton* Bt_RegisterDetails = nullptr;
  QRadioButton* Rb_Hauptfenster = nullptr;
  QLabel* L_Hauptfenster = nullptr;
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
  QWidget* Pg_Vollstaendigkeit = nullptr;
  QCheckBox* Cb_Zeitraum = nullptr;
  QDateTimeEdit* Dt_Von = nullptr;
  QDateTimeEdit* Dt_Bis = nullptr;
  QLabel* L_Vollstaendigkeit = nullptr;
  QTableWidget* Tw_Vollstaendigkeit = nullptr;
  QPushButton* Bt_Schliessen = nullptr;
};

}  // namespace ravelin::forms

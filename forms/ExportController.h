// SPDX-License-Identifier: Apache-2.0
// What the batch window saves of a check: the report as PDF (beside the
// window, with its pages as progress and a cancel) and as HTML, the results
// as CSV and the values of the intact telegrams as CSV. Asks where to save
// (starting where reports were saved last, with a name of the check's time),
// refuses the check's own inputs as ravelin-cli --report does, writes each
// file whole or not at all, and confirms or tells the failure.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "record/BatchResult.h"
#include "record/CheckedTelegram.h"
#include "record/ReportModel.h"

class QWidget;

namespace ravelin::forms {

class BatchFolders;
class PdfJob;
class UiDialogs;

class ExportController : public QObject {
  Q_OBJECT

 public:
  // Dialogs and messages go through `dialogs` with `caption`, over `window`;
  // `inputs` gives the check's inputs (telegrams, key sources and key files,
  // as the file system spells them), which are never written. All outlive
  // the controller.
  ExportController(UiDialogs& dialogs, const QString& caption, BatchFolders& folders, QWidget& window,
                   std::function<std::vector<std::string>()> inputs);
  // A PDF not yet written is given up and leaves no file.
  ~ExportController() override;

  // The time of the check whose record is saved, for the names offered.
  void SetCheckedAt(std::time_t when) { checkedAt_ = when; }

  // The report of `results` as PDF, painted beside the window; PdfWritten follows.
  void SavePdf(ReportFacts facts, std::vector<BatchResult> results);
  void SaveHtml(const std::string& html);
  void SaveCsv(const std::string& csv, std::size_t rows);
  // The values of `telegrams` (the intact ones of a check, in their order).
  void SaveValues(const std::vector<CheckedTelegram>& telegrams);

  bool IsWritingPdf() const;
  // Stops the PDF being painted; PdfWritten(false) follows and no file is left.
  void CancelPdf();

 signals:
  // The record of the check (PDF, HTML or CSV) has been saved.
  void RecordSaved();
  // How far the PDF is, for the progress line ("PDF: Seite k von n").
  void PdfProgress(const QString& text);
  // The PDF has been written (`ok`), or was cancelled or could not be.
  void PdfWritten(bool ok);
  // A PDF started or ended: what can be clicked changes.
  void StateChanged();

 private:
  std::optional<QString> AskWhereToSave(const QString& title, const QString& filter, const QString& extension,
                                        const QString& stem);
  bool Write(const QString& path, const std::string& bytes);
  void EndPdf(bool ok, const QString& path);
  void Message(const QString& text);

  UiDialogs& dialogs_;
  const QString caption_;
  BatchFolders& folders_;
  QWidget& window_;
  std::function<std::vector<std::string>()> inputs_;
  std::time_t checkedAt_ = 0;
  PdfJob* pdf_ = nullptr;
  bool pdfCancelled_ = false;
};

}  // namespace ravelin::forms

// SPDX-License-Identifier: Apache-2.0
#include "forms/ExportController.h"

#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "core/OutputTarget.h"
#include "forms/BatchExport.h"
#include "forms/BatchFolders.h"
#include "forms/QtConvert.h"
#include "forms/UiDialogs.h"
#include "record/Csv.h"
#include "record/ValuesExport.h"

namespace ravelin::forms {

namespace {

// %1 is the path as chosen in the dialog.
const QString kSaveFailed = QStringLiteral("Die Datei <%1> konnte nicht gespeichert werden.");
const QString kSaveRefused = QStringLiteral("Nicht gespeichert: %1");
const QString kPdfPages = QStringLiteral("PDF: Seite %1 von %2");
const QString kPdfCancelled = QStringLiteral("PDF abgebrochen");
const QString kNoValues = QStringLiteral("Die Prüfung hat kein unversehrtes Telegramm mit Werten gefunden.");
const QString kSavedIn = QStringLiteral("%1 gespeichert in:\n%2");
const QString kValuesSaved = QStringLiteral("%1 Werte aus %2 unversehrten Telegrammen");

}  // namespace

// The controller is a child of the window. The PdfJob is a child of the controller, and its
// signals are wired once here for all later PDFs.
ExportController::ExportController(UiDialogs& dialogs, const QString& caption, BatchFolders& folders, QWidget& window,
                                   std::function<std::vector<std::string>()> inputs)
    : QObject(&window), dialogs_(dialogs), caption_(caption), folders_(folders), window_(window), inputs_(std::move(inputs)) {
  pdf_ = new PdfJob(this);
  connect(pdf_, &PdfJob::Progressed, this, [this](int done, int pages) {
    // After CancelPdf, late page counts would overwrite "PDF wird abgebrochen…", so they are
    // dropped.
    if (!pdfCancelled_) emit PdfProgress(kPdfPages.arg(done).arg(pages));
  });
  connect(pdf_, &PdfJob::Finished, this, &ExportController::EndPdf);
}

// Deletes the job explicitly rather than leaving it to the QObject base's child cleanup.
ExportController::~ExportController() { delete pdf_; }

void ExportController::Message(const QString& text) { dialogs_.Message(&window_, caption_, text); }

bool ExportController::IsWritingPdf() const { return pdf_->IsRunning(); }

std::optional<QString> ExportController::AskWhereToSave(const QString& title, const QString& filter,
                                                        const QString& extension, const QString& stem) {
  // checkedAt_ is 0 until SetCheckedAt is called. fromSecsSinceEpoch gives local time. Example:
  // stem "Werte" with extension "csv" gives "Werte_yyyy-MM-dd_HHmm.csv", filled with the check's
  // local date and time. The format ends in the dot.
  const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(checkedAt_));
  const QString name = stem + when.toString(QStringLiteral("_yyyy-MM-dd_HHmm.")) + extension;
  // With no folder remembered, the bare name is offered and the dialog chooses where to start.
  const QString folder = folders_.Start(BatchFolders::Kind::Reports);
  const std::optional<QString> path =
      dialogs_.SaveFile(&window_, title, filter, folder.isEmpty() ? name : QDir(folder).filePath(name));
  if (!path) return path;
  // The folder is remembered even if the path is refused below, so the next dialog reopens there.
  folders_.Remember(BatchFolders::Kind::Reports, QFileInfo(*path).absolutePath());
  // The same places are refused as for ravelin-cli --report: never an input, a telegram or a folder.
  if (const std::optional<std::string> refusal = OutputPathRefusal(LocalPath(*path), inputs_())) {
    Message(kSaveRefused.arg(Text(*refusal)));
    return std::nullopt;
  }
  return path;
}

// Returns false, after telling the user, when SaveBytes fails; callers then skip RecordSaved and
// the confirmation.
bool ExportController::Write(const QString& path, const std::string& bytes) {
  if (SaveBytes(path, bytes)) return true;
  Message(kSaveFailed.arg(path));
  return false;
}

// A PDF of thousands of rows takes a while: it is painted beside the window,
// which goes on meanwhile, with the pages done in the progress line.
void ExportController::SavePdf(ReportFacts facts, std::vector<BatchResult> results) {
  // Only one PDF at a time; a second click while painting does nothing.
  if (IsWritingPdf()) return;
  const std::optional<QString> path =
      AskWhereToSave(QStringLiteral("Prüfprotokoll als PDF speichern"), QStringLiteral("PDF-Dokument|*.pdf"),
                     QStringLiteral("pdf"), QStringLiteral("Pruefprotokoll"));
  if (!path) return;
  // Reset before Start, so progress from the new job is not dropped as if it were cancelled.
  pdfCancelled_ = false;
  pdf_->Start(*path, std::move(facts), std::move(results));
  emit PdfProgress(QStringLiteral("PDF wird geschrieben…"));
  // The window uses StateChanged to disable its buttons and enable Abbrechen while the PDF is
  // painted.
  emit StateChanged();
}

// Returns on repeated clicks and when no PDF is being written, so Cancel reaches the job at most
// once per PDF.
void ExportController::CancelPdf() {
  if (!IsWritingPdf() || pdfCancelled_) return;
  pdfCancelled_ = true;
  pdf_->Cancel();
  emit PdfProgress(QStringLiteral("PDF wird abgebrochen…"));
}

void ExportController::EndPdf(bool ok, const QString& path) {
  // StateChanged comes first, so buttons are enabled again before a modal message box appears. A
  // cancelled PDF gets only the progress line, not a message. PdfWritten is emitted last in every
  // case.
  emit StateChanged();
  if (ok) {
    emit RecordSaved();
    Message(kSavedIn.arg(QStringLiteral("Prüfprotokoll als PDF"), path));
  } else if (pdfCancelled_) {
    emit PdfProgress(kPdfCancelled);
  } else {
    Message(kSaveFailed.arg(path));
  }
  emit PdfWritten(ok);
}

void ExportController::SaveHtml(const std::string& html) {
  const std::optional<QString> path =
      AskWhereToSave(QStringLiteral("Prüfprotokoll als HTML speichern"), QStringLiteral("HTML-Seite|*.html"),
                     QStringLiteral("html"), QStringLiteral("Pruefprotokoll"));
  if (!path || !Write(*path, html)) return;
  emit RecordSaved();
  Message(kSavedIn.arg(QStringLiteral("Prüfprotokoll als HTML"), *path));
}

void ExportController::SaveCsv(const std::string& csv, std::size_t rows) {
  const std::optional<QString> path = AskWhereToSave(QStringLiteral("Ergebnisse als CSV exportieren"),
                                                     QStringLiteral("CSV-Datei|*.csv"), QStringLiteral("csv"),
                                                     QStringLiteral("Pruefergebnisse"));
  if (!path || !Write(*path, csv)) return;
  emit RecordSaved();
  // Example: rows 1 gives "1 Ergebnis als CSV", rows 3 gives "3 Ergebnisse als CSV".
  const QString what = rows == 1 ? QStringLiteral("1 Ergebnis") : QStringLiteral("%1 Ergebnisse").arg(rows);
  Message(kSavedIn.arg(what + QStringLiteral(" als CSV"), *path));
}

// The values in the spreadsheet form of the CSV.
// The rows are made here, when asked for, as a year's values would take far
// more memory than the records they are made of.
void ExportController::SaveValues(const std::vector<CheckedTelegram>& telegrams) {
  // The whole CSV is built before asking for a path. When no intact telegram yields a value, the
  // user is told and no dialog opens.
  std::string csv = ValuesCsvHead(CsvFor::Spreadsheet);
  std::size_t values = 0;
  for (const CheckedTelegram& telegram : telegrams)
    for (const ValueRow& row : ValueRows(telegram, ValuesOf::Intact)) {
      csv += ValuesCsvLine(row, CsvFor::Spreadsheet);
      ++values;
    }
  if (values == 0) {
    Message(kNoValues);
    return;
  }
  const std::optional<QString> path = AskWhereToSave(QStringLiteral("Werte exportieren"), QStringLiteral("CSV-Datei|*.csv"),
                                                     QStringLiteral("csv"), QStringLiteral("Werte"));
  if (!path || !Write(*path, csv)) return;
  // No RecordSaved is emitted here, so a values export alone leaves the check counted as unsaved.
  // %2 is the number of telegrams passed in.
  Message(kSavedIn.arg(kValuesSaved.arg(values).arg(telegrams.size()), *path));
}

}  // namespace ravelin::forms

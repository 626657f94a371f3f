// SPDX-License-Identifier: Apache-2.0
// Writing the record of a batch check: any bytes (the report's HTML, the CSV)
// to a file that is either complete or not there at all, and the PDF
// (forms/ReportPdf.h paints it) made on QtConcurrent's pool for a window,
// with its pages as progress and a cancel.
#pragma once

#include <string>
#include <vector>

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include "record/BatchResult.h"
#include "record/ReportModel.h"

namespace ravelin::forms {

// Writes `bytes` to `path` through a temporary file that replaces `path`
// only when everything was written.
bool SaveBytes(const QString& path, const std::string& bytes);

// The PDF of a report made beside a window (QtConcurrent::run with a
// QPromise), so that the window goes on meanwhile: progress and the end are
// signalled on the thread that started it.
class PdfJob : public QObject {
  Q_OBJECT

 public:
  explicit PdfJob(QObject* parent = nullptr);
  // A PDF not yet written is given up, its painter waited for, and leaves no file.
  ~PdfJob() override;

  // Makes the report of `results` and paints it as PDF to `path`
  // (SaveReportPdf), both beside the window, so that nothing of a long
  // report holds it up. Not while a job is running.
  void Start(const QString& path, ReportFacts facts, std::vector<BatchResult> results);
  // Stops the painter at its next page or row; Finished follows with false.
  void Cancel();
  bool IsRunning() const { return running_; }

 signals:
  // Pages painted of `pages`; sent once the pages are planned, then as they are painted.
  void Progressed(int pagesDone, int pages);
  // The PDF has been written (`ok`), or was cancelled or could not be.
  void Finished(bool ok, const QString& path);

 private:
  void End();

  QFutureWatcher<bool> watcher_;
  QString path_;
  bool running_ = false;
};

}  // namespace ravelin::forms

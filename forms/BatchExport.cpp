// SPDX-License-Identifier: Apache-2.0
#include "forms/BatchExport.h"

#include <utility>

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include "core/AtomicFile.h"
#include "forms/QtConvert.h"
#include "forms/ReportPdf.h"

namespace ravelin::forms {

// Commit is tried only when the file opened, so either failure gives false.
bool SaveBytes(const QString& path, const std::string& bytes) {
  AtomicFile file(LocalPath(path));
  return file.ok() && file.Commit(bytes);
}

// Each watcher signal changes only one of the value and the maximum, so the other is read back and
// Progressed always carries both.
PdfJob::PdfJob(QObject* parent) : QObject(parent) {
  connect(&watcher_, &QFutureWatcher<bool>::progressValueChanged, this,
          [this](int done) { emit Progressed(done, watcher_.progressMaximum()); });
  connect(&watcher_, &QFutureWatcher<bool>::progressRangeChanged, this,
          [this](int, int pages) { emit Progressed(watcher_.progressValue(), pages); });
  connect(&watcher_, &QFutureWatcher<bool>::finished, this, &PdfJob::End);
}

PdfJob::~PdfJob() {
  // The painter holds the path and the rows: it ends before the job does.
  if (!running_) return;
  // Disconnecting first stops End and Progressed from reaching a job that is being destroyed.
  watcher_.disconnect(this);
  QFuture<bool> future = watcher_.future();
  future.cancel();
  future.waitForFinished();
}

// The path is captured by value, and facts and results are moved into the task, so the caller's
// copies may go at once.
void PdfJob::Start(const QString& path, ReportFacts facts, std::vector<BatchResult> results) {
  if (running_) return;
  running_ = true;
  path_ = path;
  watcher_.setFuture(QtConcurrent::run(
      [path](QPromise<bool>& promise, const ReportFacts& facts, const std::vector<BatchResult>& results) {
        const bool ok = SaveReportPdf(path, MakeReport(facts, results), &promise);
        promise.addResult(ok);
      },
      std::move(facts), std::move(results)));
}

// Calling this on an idle job does nothing.
void PdfJob::Cancel() {
  if (running_) watcher_.cancel();
}

void PdfJob::End() {
  // A cancelled future keeps no result, whatever the painter added.
  const QFuture<bool> future = watcher_.future();
  // Success needs an uncancelled future whose one result is true.
  const bool ok = !future.isCanceled() && future.resultCount() > 0 && future.result();
  if (ok && watcher_.progressMaximum() > 0) emit Progressed(watcher_.progressMaximum(), watcher_.progressMaximum());
  // running_ is cleared before Finished, so a slot connected to it may Start again.
  running_ = false;
  emit Finished(ok, path_);
}

}  // namespace ravelin::forms

// SPDX-License-Identifier: Apache-2.0
#include "forms/BatchExport.h"

#include <utility>

#include <QTimer>

#include "core/AtomicFile.h"
#include "forms/QtConvert.h"
#include "forms/ReportPdf.h"

namespace ravelin::forms {

bool SaveBytes(const QString& path, const std::string& bytes) {
  AtomicFile file(LocalPath(path));
  return file.ok() && file.Commit(bytes);
}

namespace {
// Ten looks at the pages a second.
constexpr int kProgressMilliseconds = 100;
}  // namespace

PdfJob::PdfJob(QObject* parent) : QObject(parent) {
  timer_ = new QTimer(this);
  timer_->setInterval(kProgressMilliseconds);
  connect(timer_, &QTimer::timeout, this, &PdfJob::ShowProgress);
}

PdfJob::~PdfJob() {
  if (thread_.joinable()) {
    progress_->stop = true;
    thread_.join();
  }
}

void PdfJob::Start(const QString& path, ReportFacts facts, std::vector<BatchResult> results) {
  if (IsRunning()) return;
  auto progress = std::make_shared<PdfProgress>();
  progress_ = progress;
  thread_ = std::thread([this, progress, path, facts = std::move(facts), results = std::move(results)] {
    const bool ok = SaveReportPdf(path, MakeReport(facts, results), progress.get());
    QMetaObject::invokeMethod(this, [this, ok, path] { End(ok, path); }, Qt::QueuedConnection);
  });
  timer_->start();
}

void PdfJob::ShowProgress() {
  if (progress_ && progress_->pages > 0) emit Progressed(progress_->pagesDone.load(), progress_->pages.load());
}

void PdfJob::End(bool ok, const QString& path) {
  timer_->stop();
  if (thread_.joinable()) thread_.join();
  ShowProgress();
  progress_.reset();
  emit Finished(ok, path);
}

}  // namespace ravelin::forms

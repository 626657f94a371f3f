// SPDX-License-Identifier: Apache-2.0
// Writing the record of a batch check: any bytes (the report's HTML, the CSV)
// to a file that is either complete or not there at all, how far a PDF is,
// and the PDF (forms/ReportPdf.h paints it) on a thread of its own for a
// window.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QObject>
#include <QString>

#include "record/BatchResult.h"
#include "record/ReportModel.h"

class QTimer;

namespace ravelin::forms {

// How far a PDF is, for a window that shows it while another thread writes:
// the pages painted and in all (0 until the pages are planned), and a request
// to stop, after which nothing more is written and the writing fails.
struct PdfProgress {
  std::atomic<int> pagesDone{0};
  std::atomic<int> pages{0};
  std::atomic<bool> stop{false};
};

// Writes `bytes` to `path` through a temporary file that replaces `path`
// only when everything was written.
bool SaveBytes(const QString& path, const std::string& bytes);

// The PDF of a report written on a thread of its own, so that a window goes
// on meanwhile: progress ten times a second and the end are signalled on the
// thread that started it.
class PdfJob : public QObject {
  Q_OBJECT

 public:
  explicit PdfJob(QObject* parent = nullptr);
  // A PDF not yet written is given up and leaves no file.
  ~PdfJob() override;

  // Paints the report of `results` as PDF to `path` (SaveReportPdf). The
  // document is made on the job's thread too, so that nothing of a long
  // report holds up the window. Not while a job is running.
  void Start(const QString& path, ReportFacts facts, std::vector<BatchResult> results);
  bool IsRunning() const { return thread_.joinable(); }

 signals:
  // Pages painted of `pages`; sent once the pages are planned.
  void Progressed(int pagesDone, int pages);
  // The PDF has been written (`ok`) or could not be.
  void Finished(bool ok, const QString& path);

 private:
  void ShowProgress();
  void End(bool ok, const QString& path);

  std::thread thread_;
  std::shared_ptr<PdfProgress> progress_;
  QTimer* timer_ = nullptr;
};

}  // namespace ravelin::forms

// SPDX-License-Identifier: Apache-2.0
// Writing the record of a batch check: the report as PDF (Qt's rich text
// laid out on A4 pages of a PDF writer), on a thread of its own for a window,
// and any bytes (the report's HTML, the CSV) to a file that is either
// complete or not there at all.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <QObject>
#include <QString>

class QIODevice;
class QTimer;

namespace ravelin::forms {

// How far a PDF is, for a window that shows it while another thread writes:
// the pages drawn and in all (0 until the report is laid out), and a request
// to stop, after which nothing more is written and the writing fails.
struct PdfProgress {
  std::atomic<int> pagesDone{0};
  std::atomic<int> pages{0};
  std::atomic<bool> stop{false};
};

// Lays out `html` on A4 pages across and writes them as PDF to `out`, each
// with "Seite k von n" at its foot; a table's head row is repeated on every
// page it runs over. Uses no window: may run on any thread. False when
// stopped or nothing could be written.
bool WriteReportPdf(const std::string& html, QIODevice& out, PdfProgress* progress = nullptr);

// Writes `bytes`, or the PDF of the report `html`, to `path` through a
// temporary file that replaces `path` only when everything was written.
bool SaveBytes(const QString& path, const std::string& bytes);
bool SaveReportPdf(const QString& path, const std::string& html, PdfProgress* progress = nullptr);

// The PDF of a report written on a thread of its own, so that a window goes
// on meanwhile: progress ten times a second and the end are signalled on the
// thread that started it.
class PdfJob : public QObject {
  Q_OBJECT

 public:
  explicit PdfJob(QObject* parent = nullptr);
  // A PDF not yet written is given up and leaves no file.
  ~PdfJob() override;

  // Writes the PDF of `html` to `path` (SaveReportPdf). Not while a job is running.
  void Start(const QString& path, std::string html);
  bool IsRunning() const { return thread_.joinable(); }

 signals:
  // Pages drawn of `pages`; sent once the report is laid out.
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

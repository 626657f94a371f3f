// SPDX-License-Identifier: Apache-2.0
// The batch window against ravelin-cli on 10,000 example-sized telegrams:
// the window (offscreen, shown, its table filling as results come) checks
// them from the click on "Prüfen" to its end, and `ravelin-cli check -j 2`
// checks the same files as a process; the two take turns, so that the load
// of other processes falls on both alike. Prints each round, the medians,
// their ratio, the longest pause between two updates of the progress bar and
// the memory the window's rows take; and the window's PDF of the report
// (made by one painter beside the window, as the window saves it) taking
// turns with both, set beside the window's check of the same files against
// the limits (at most 2 s, at most 5 times the check), and the report's HTML.
// The PDF's CPU time is printed beside its wall time: on a machine shared
// with other work the wall time grows with their load, the CPU time does not.
//
//   build/bin/bench_batch_window [rounds (5)] [telegrams (10000)]
//   RAVELIN_BENCH_KEEP_PDF=report.pdf keeps the last PDF for a look at its pages.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include "bench/TelegramCorpus.h"
#include "record/Report.h"
#include "forms/BatchExport.h"
#include "forms/BatchModel.h"
#include "forms/FBatch.h"
#include "forms/ScriptedDialogs.h"

using namespace ravelin;
using namespace ravelin::forms;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Resident memory of this process in KiB.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

struct WindowRun {
  double seconds = 0;
  double longestPause = 0;  // between two progress updates, or the start and the first
  int updates = 0;
  bool allIntact = false;
};

WindowRun CheckInWindow(TFrmBatch& window, ScriptedDialogs& dialogs) {
  QProgressBar* progress = window.findChild<QProgressBar*>(QStringLiteral("Pb_Fortschritt"));
  QPushButton* check = window.findChild<QPushButton*>(QStringLiteral("Bt_Pruefen"));
  WindowRun run;
  Clock::time_point last;
  auto tick = QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
    if (value == 0) return;
    const Clock::time_point now = Clock::now();
    run.longestPause = std::max(run.longestPause, Seconds(now - last));
    last = now;
    ++run.updates;
  });
  QEventLoop loop;
  auto end = QObject::connect(&window, &TFrmBatch::CheckFinished, &loop, &QEventLoop::quit);
  // A round after the first gives up the last round's unsaved results: "Ja".
  if (window.HasUnsavedCheck()) dialogs.QueueAnswer(true);
  const Clock::time_point start = last = Clock::now();
  check->click();
  if (window.IsRunning()) loop.exec();
  run.seconds = Seconds(Clock::now() - start);
  QObject::disconnect(tick);
  QObject::disconnect(end);
  const BatchSummary& summary = window.Model().Summary();
  run.allIntact = summary.intact == summary.total && summary.total > 0;
  return run;
}

// CPU time of this process so far, user and system, in seconds.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct PdfRun {
  double seconds = 0;
  double planned = 0;  // from the start until the pages were planned: the document made, every row measured
  double cpu = 0;  // the process's CPU time meanwhile: the job's thread, and the window's idle loop
  int pages = 0;
  bool ok = false;
};

// The window's PDF job from its start to its end, as "Als PDF speichern…" runs it.
PdfRun PdfInWindow(PdfJob& job, const QString& path, const ReportFacts& facts, std::vector<BatchResult> results) {
  PdfRun run;
  QEventLoop loop;
  Clock::time_point start;
  auto progress = QObject::connect(&job, &PdfJob::Progressed, [&](int, int pages) {
    if (run.pages == 0 && pages > 0) run.planned = Seconds(Clock::now() - start);
    run.pages = pages;
  });
  auto end = QObject::connect(&job, &PdfJob::Finished, [&](bool ok, const QString&) {
    run.ok = ok;
    loop.quit();
  });
  start = Clock::now();
  const double cpuStart = CpuSeconds();
  job.Start(path, facts, std::move(results));
  if (job.IsRunning()) loop.exec();
  run.seconds = Seconds(Clock::now() - start);
  run.cpu = CpuSeconds() - cpuStart;
  QObject::disconnect(progress);
  QObject::disconnect(end);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);

  std::printf("%d telegrams of about 330 bytes, %d rounds; window: %d worker threads\n", count, rounds,
              QThread::idealThreadCount());
  const bench::TelegramCorpus corpus(count);
  ScriptedDialogs dialogs;
  TFrmBatch window(dialogs, QString::fromLocal8Bit(argv[0]));
  window.SetKeySources({QString::fromStdString(corpus.keys)});
  QStringList paths;
  for (const std::string& path : corpus.telegrams) paths << QString::fromStdString(path);
  window.AddInputs(paths);
  window.show();
  QCoreApplication::processEvents();

  // A first check, not counted, so that the first round's PDF has rows and
  // every round meets warm caches.
  if (!CheckInWindow(window, dialogs).allIntact) {
    std::fprintf(stderr, "the window did not report every telegram intact\n");
    return 1;
  }
  ReportFacts facts;
  facts.checkedAt = CheckTimeText(std::time(nullptr));
  facts.program = "bench_batch_window";
  const QString pdf = QString::fromStdString((corpus.dir / "report.pdf").string());
  PdfJob job;

  std::vector<double> cli, gui, pauses, pdfs, pdfCpu, pdfPlanned;
  long rowsKiB = 0;
  int pages = 0;
  std::printf("round   cli -j 2 (s)   window (s)   ratio   progress updates   longest pause (ms)   PDF (s)   PDF/window\n");
  for (int r = 0; r < rounds; ++r) {
    // The three take turns in a rotating order, so that none always meets a
    // warm or a cold cache or the same neighbour.
    double cliSeconds = 0, pdfSeconds = 0;
    WindowRun run;
    for (int turn = 0; turn < 3; ++turn) {
      switch ((turn + r) % 3) {
        case 0: {
          const Clock::time_point start = Clock::now();
          if (corpus.Check(2) != 0) {
            std::fprintf(stderr, "ravelin-cli did not report every telegram intact\n");
            return 1;
          }
          cliSeconds = Seconds(Clock::now() - start);
          break;
        }
        case 1: {
          const long before = ResidentKiB();
          run = CheckInWindow(window, dialogs);
          if (!run.allIntact) {
            std::fprintf(stderr, "the window did not report every telegram intact\n");
            return 1;
          }
          if (r == 0) rowsKiB = ResidentKiB() - before;
          break;
        }
        case 2: {
          // The window's own PDF job: the document made and painted on its thread.
          const PdfRun made = PdfInWindow(job, pdf, facts, window.Model().Results());
          if (!made.ok) {
            std::fprintf(stderr, "the PDF was not written\n");
            return 1;
          }
          pdfSeconds = made.seconds;
          pdfCpu.push_back(made.cpu);
          pdfPlanned.push_back(made.planned);
          pages = made.pages;
          break;
        }
      }
    }
    cli.push_back(cliSeconds);
    gui.push_back(run.seconds);
    pauses.push_back(run.longestPause * 1000);
    pdfs.push_back(pdfSeconds);
    std::printf("%5d   %12.3f   %10.3f   %5.2f   %16d   %18.1f   %7.3f   %10.2f\n", r + 1, cliSeconds, run.seconds,
                run.seconds / cliSeconds, run.updates, run.longestPause * 1000, pdfSeconds, pdfSeconds / run.seconds);
  }
  std::printf("median  %12.3f   %10.3f   %5.2f   %16s   %18.1f   %7.3f   %10.2f\n", Median(cli), Median(gui),
              Median(gui) / Median(cli), "", Median(pauses), Median(pdfs), Median(pdfs) / Median(gui));
  std::printf("longest pause between progress updates over all rounds: %.1f ms\n",
              *std::max_element(pauses.begin(), pauses.end()));
  std::printf("resident memory after the first counted check, beyond the listed files: %ld KiB (%.0f bytes per row)\n",
              rowsKiB, rowsKiB * 1024.0 / count);

  const std::vector<BatchResult> results = window.Model().Results();
  std::vector<double> htmlTimes;
  std::size_t htmlBytes = 0;
  for (int r = 0; r < 3; ++r) {
    const Clock::time_point htmlStart = Clock::now();
    htmlBytes = ReportHtml(facts, results).size();
    htmlTimes.push_back(Seconds(Clock::now() - htmlStart));
  }
  std::printf("report of %zu rows: HTML %.3f s (%zu bytes), PDF %.3f s (%d pages, %.3f s of CPU time)\n",
              results.size(), Median(htmlTimes), htmlBytes, Median(pdfs), pages, Median(pdfCpu));
  std::printf("PDF against the window's check of the same files: %.3f s / %.3f s = %.2f\n", Median(pdfs),
              Median(gui), Median(pdfs) / Median(gui));
  std::printf("PDF: measuring and planning %.3f s, painting the pages %.3f s (medians)\n", Median(pdfPlanned),
              Median(pdfs) - Median(pdfPlanned));
  std::printf("limits: PDF at most 2 s: %s (wall), %s (CPU time); at most 5 times the check: %s\n",
              Median(pdfs) <= 2 ? "met" : "missed", Median(pdfCpu) <= 2 ? "met" : "missed",
              Median(pdfs) <= 5 * Median(gui) ? "met" : "missed");
  // The last PDF kept for a look at its pages, where asked.
  if (const char* keep = std::getenv("RAVELIN_BENCH_KEEP_PDF")) {
    std::error_code failed;
    std::filesystem::copy_file(pdf.toStdString(), keep, std::filesystem::copy_options::overwrite_existing, failed);
    if (failed) std::fprintf(stderr, "could not keep the PDF as %s: %s\n", keep, failed.message().c_str());
  }
  return 0;
}

// SPDX-License-Identifier: Apache-2.0
// The batch window against ravelin-cli on 10,000 example-sized telegrams:
// the window (offscreen, shown, its table filling as results come) checks
// them from the click on "Prüfen" to its end, and `ravelin-cli check -j 2`
// checks the same files as a process; the two take turns, so that the load
// of other processes falls on both alike. Prints each round, the medians,
// their ratio, the longest pause between two updates of the progress bar and
// the memory the window's rows take, and how long the HTML and the PDF of the
// report take, the PDF beside the window's check of the same files.
//
//   build/bin/bench_batch_window [rounds (5)] [telegrams (10000)]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "forms/ReportPdf.h"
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

  std::vector<double> cli, gui, pauses;
  long rowsKiB = 0;
  std::printf("round   cli -j 2 (s)   window (s)   ratio   progress updates   longest pause (ms)\n");
  for (int r = 0; r < rounds; ++r) {
    // Alternate which goes first, so that neither always meets a warm or a cold cache.
    double cliSeconds = 0;
    WindowRun run;
    const long before = ResidentKiB();
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == (r % 2 == 0)) {
        const Clock::time_point start = Clock::now();
        if (corpus.Check(2) != 0) {
          std::fprintf(stderr, "ravelin-cli did not report every telegram intact\n");
          return 1;
        }
        cliSeconds = Seconds(Clock::now() - start);
      } else {
        run = CheckInWindow(window, dialogs);
        if (!run.allIntact) {
          std::fprintf(stderr, "the window did not report every telegram intact\n");
          return 1;
        }
      }
    }
    if (r == 0) rowsKiB = ResidentKiB() - before;
    cli.push_back(cliSeconds);
    gui.push_back(run.seconds);
    pauses.push_back(run.longestPause * 1000);
    std::printf("%5d   %12.3f   %10.3f   %5.2f   %16d   %18.1f\n", r + 1, cliSeconds, run.seconds,
                run.seconds / cliSeconds, run.updates, run.longestPause * 1000);
  }
  std::printf("median  %12.3f   %10.3f   %5.2f   %16s   %18.1f\n", Median(cli), Median(gui), Median(gui) / Median(cli),
              "", Median(pauses));
  std::printf("longest pause between progress updates over all rounds: %.1f ms\n",
              *std::max_element(pauses.begin(), pauses.end()));
  std::printf("resident memory after the first check, beyond the listed files: %ld KiB (%.0f bytes per row)\n",
              rowsKiB, rowsKiB * 1024.0 / count);

  // The record of the same check: its HTML and its PDF, each taken three
  // times; the PDF's median set against the median of the window's check.
  const std::vector<BatchResult> results = window.Model().Results();
  ReportFacts facts;
  facts.checkedAt = CheckTimeText(std::time(nullptr));
  facts.program = "bench_batch_window";
  std::vector<double> htmlTimes, pdfTimes;
  std::size_t htmlBytes = 0;
  int pages = 0;
  bool saved = true;
  const std::string pdf = (corpus.dir / "report.pdf").string();
  for (int r = 0; r < 3; ++r) {
    const Clock::time_point htmlStart = Clock::now();
    htmlBytes = ReportHtml(facts, results).size();
    htmlTimes.push_back(Seconds(Clock::now() - htmlStart));
    PdfProgress progress;
    const Clock::time_point pdfStart = Clock::now();
    saved = SaveReportPdf(QString::fromStdString(pdf), MakeReport(facts, results), &progress) && saved;
    pdfTimes.push_back(Seconds(Clock::now() - pdfStart));
    pages = progress.pages;
  }
  std::printf("report of %zu rows: HTML %.3f s (%zu bytes), PDF %.3f s (%d pages, %s)\n", results.size(),
              Median(htmlTimes), htmlBytes, Median(pdfTimes), pages, saved ? "written" : "FAILED");
  std::printf("PDF against the window's check of the same files: %.3f s / %.3f s = %.2f\n", Median(pdfTimes),
              Median(gui), Median(pdfTimes) / Median(gui));
  return saved ? 0 : 1;
}

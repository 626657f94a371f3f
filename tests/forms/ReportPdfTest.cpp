// SPDX-License-Identifier: Apache-2.0
// The PDF of a long record, painted by one painter beside the window: one
// sound document with every page numbered of the whole, its progress, and a
// painter stopped before it starts and while it paints.
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include "GuiTestSupport.h"
#include "forms/BatchExport.h"
#include "forms/ReportPdf.h"

using namespace ravelin;
using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

// A month of a network's readouts: stations sharing bus addresses, a FALSCH
// row, rows without key and unreadable ones among the intact.
std::vector<BatchResult> NetworkMonth(int count) {
  const char* stations[][2] = {{"B", "MRG-Station-Nord"}, {"B", "MRG-Station-Süd"}, {"C", "Zähler West"}};
  std::vector<BatchResult> results(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    BatchResult& r = results[static_cast<std::size_t>(i)];
    const auto& station = stations[i % 3];
    r.path = "archiv/2026-11/" + std::string(station[1]) + "/telegramm-" + std::to_string(i) + ".DSfG";
    r.read = i % 97 != 5;
    r.sender = station[0];
    r.identification = station[1];
    r.signedAt = "02.11.2026 14:30:05";
    r.records = 96;
    r.fileCrc = 0x1000u + static_cast<uint32_t>(i);
    r.fileSha256 = Sha256Digest{};
    if (i % 89 == 7) {
      r.verdict = Verdict::Falsch;
      r.message = "Crypt: Signatur wurde überprüft und als FALSCH erkannt";
      r.key = "keys/nord.csv:2 · 10AB47B80F257869";
    } else if (i % 3 == 2) {
      r.verdict = Verdict::NotCheckable;
      r.noKey = true;
      r.message = "Analyse der Schlüssel: Keine passenden Schlüssel gefunden";
      r.key = "kein Schlüssel für C, Kennung „Zähler West“";
    } else {
      r.verdict = Verdict::Intact;
      r.message = "Signatur überprüft: DSfG Telegramm unversehrt";
      r.key = i % 3 == 0 ? "keys/nord.csv:2 · 10AB47B80F257869" : "keys/sued.csv:5 · 632FD98F51CDD4CA";
    }
  }
  return results;
}

ReportDocument MonthReport(int rows) {
  ReportFacts facts;
  facts.checkedAt = "01.12.2026 08:15:00 +01:00";
  facts.checker = "A. Prüfer";
  return MakeReport(facts, NetworkMonth(rows));
}

// What `program` says of the PDF `bytes` (standard output and error), and whether it ended with 0.
bool RunOn(const QString& program, const QStringList& arguments, const std::string& bytes, QString& said) {
  QTemporaryFile file;
  if (!file.open()) return false;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  file.flush();
  QProcess process;
  process.start(program, QStringList(arguments) << file.fileName());
  if (!process.waitForFinished(60000)) return false;
  said = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

class ReportPdfTest : public QObject {
  Q_OBJECT

 private slots:
  // A report of many pages is one sound document, every page numbered of
  // the whole, each row once and in list order under "Alle Telegramme".
  void aLongReportIsOneSoundDocument() {
    const PaintedPdf painted = PaintPdf(MonthReport(900));
    QVERIFY(painted.ok);
    const std::string& pdf = painted.pdf;
    const int pages = painted.pages;
    QVERIFY2(pages >= 40, qPrintable(QString::number(pages)));
    QCOMPARE(painted.pagesDone, pages);

    QString said;
    QVERIFY2(RunOn(QStringLiteral("qpdf"), {QStringLiteral("--check")}, pdf, said), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("No syntax or stream encoding errors")), qPrintable(said));
    QVERIFY(RunOn(QStringLiteral("pdfinfo"), {}, pdf, said));
    QVERIFY2(said.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(pages))), qPrintable(said));
    QVERIFY(said.contains(QStringLiteral("Title:           Prüfprotokoll")));
    QVERIFY2(!said.contains(QStringLiteral("Syntax Error")), qPrintable(said));

    const QStringList text = PdfPages(QByteArray::fromStdString(pdf));
    QCOMPARE(text.size(), pages);
    for (int k = 0; k < pages; ++k) {
      QVERIFY2(text[k].contains(QStringLiteral("Seite %1 von %2").arg(k + 1).arg(pages)), qPrintable(QString::number(k)));
      QVERIFY(text[k].contains(QStringLiteral("Prüfung am 01.12.2026 08:15:00 +01:00")));
    }
    const QString all = text.join(QString());
    qsizetype at = all.indexOf(QStringLiteral("Alle Telegramme"));
    QVERIFY(at > all.indexOf(QStringLiteral("Auffälligkeiten")));
    for (int i = 0; i < 900; ++i) {
      const QString name = QStringLiteral("telegramm-%1.DSfG").arg(i);
      const qsizetype found = all.indexOf(name, at);
      QVERIFY2(found > at, qPrintable(name));
      QCOMPARE(all.indexOf(name, found + 1), qsizetype(-1));  // once under "Alle Telegramme"
      at = found;
    }
    QVERIFY(all.indexOf(QStringLiteral("Unterschrift:"), at) > at);
  }

  // Stopped before the painter starts, nothing is written and no page painted.
  void aReportStoppedBeforeItStartsWritesNothing() {
    const PaintedPdf painted = PaintPdf(MonthReport(900), true);
    QVERIFY(!painted.ok);
    QVERIFY(painted.pdf.empty());
    QCOMPARE(painted.pagesDone, 0);
  }

  // Stopped while painted: the window's job is cancelled once its painter has
  // painted a page; the painter ends before the last page, the job reports
  // failure, and neither the file nor a temporary one is left.
  void aReportStoppedWhilePaintedLeavesNoFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("protokoll.pdf"));
    PdfJob job;
    int pages = 0, lastDone = 0;
    bool cancelled = false;
    connect(&job, &PdfJob::Progressed, this, [&](int done, int planned) {
      pages = planned;
      lastDone = done;
      if (done >= 1 && !cancelled) {
        cancelled = true;
        job.Cancel();
      }
    });
    QSignalSpy finished(&job, &PdfJob::Finished);
    ReportFacts facts;
    facts.checkedAt = "01.12.2026 08:15:00 +01:00";
    job.Start(path, facts, NetworkMonth(3000));
    QVERIFY(job.IsRunning());
    QVERIFY(finished.wait(120000));
    QVERIFY(!job.IsRunning());
    QVERIFY(cancelled);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(finished.at(0).at(1).toString(), path);
    QVERIFY2(pages > 100, qPrintable(QString::number(pages)));
    QVERIFY2(lastDone >= 1 && lastDone < pages, qPrintable(QStringLiteral("%1 of %2").arg(lastDone).arg(pages)));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // The same job writes the next report whole.
    QSignalSpy again(&job, &PdfJob::Finished);
    job.Start(path, facts, NetworkMonth(30));
    QVERIFY(again.wait(60000));
    QCOMPARE(again.at(0).at(0).toBool(), true);
    QVERIFY(QFileInfo(path).size() > 0);
  }
};

RAVELIN_GUI_TEST_MAIN(ReportPdfTest)
#include "ReportPdfTest.moc"

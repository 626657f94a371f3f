// SPDX-License-Identifier: Apache-2.0
// The PDF of a long record, painted in two halves at once and joined into
// one document, and the joiner's refusal of files it does not know.
#include <optional>
#include <string>
#include <vector>

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include "GuiTestSupport.h"
#include "forms/PdfJoin.h"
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

std::string Pdf(const ReportDocument& document, PdfProgress& progress) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!WriteReportPdf(document, buffer, &progress)) return {};
  return buffer.data().toStdString();
}

// The number behind "startxref".
qsizetype TableOffset(const std::string& pdf) {
  const std::size_t at = pdf.rfind("startxref");
  return at == std::string::npos ? -1 : std::stoll(pdf.substr(at + 10));
}

// `pdf` with the first page's contents pointing to an object that is not
// there: the number's digits all made 9, so that no offset moves.
std::string NoSuchContents(std::string pdf) {
  std::size_t at = pdf.find("/Contents ");
  if (at == std::string::npos) qFatal("no page contents in the PDF");
  for (at += 10; at < pdf.size() && pdf[at] >= '0' && pdf[at] <= '9'; ++at) pdf[at] = '9';
  return pdf;
}

}  // namespace

class ReportPdfTest : public QObject {
  Q_OBJECT

 private slots:
  // A report of many pages is painted by two painters at once and joined:
  // the result is one sound document, every page numbered of the whole, each
  // row once and in list order under "Alle Telegramme".
  void aLongReportIsOneDocumentPaintedInTwoHalves() {
    const ReportDocument document = MonthReport(900);
    PdfProgress progress;
    const std::string pdf = Pdf(document, progress);
    QVERIFY(!pdf.empty());
    const int pages = progress.pages.load();
    QVERIFY2(pages >= 40, qPrintable(QString::number(pages)));
    QCOMPARE(progress.pagesDone.load(), pages);
    // Both halves' fonts are there, tagged apart.
    QVERIFY(pdf.find("/BaseFont /RVLAAA+DejaVuSans") != std::string::npos);
    QVERIFY(pdf.find("/BaseFont /RVLAAB+DejaVuSans") != std::string::npos);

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

  // Stopped while the halves are painted, nothing is written and both painters end.
  void aStoppedLongReportWritesNothing() {
    const ReportDocument document = MonthReport(900);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PdfProgress progress;
    progress.stop = true;
    QVERIFY(!WriteReportPdf(document, buffer, &progress));
    QCOMPARE(buffer.data().size(), qsizetype(0));
    QCOMPARE(progress.pagesDone.load(), 0);
  }

  // Parts of one document, one, two or three of them, join into one with all their pages.
  void partsJoinWithAllTheirPages() {
    PdfProgress a, b, c;
    const std::string one = Pdf(MonthReport(5), a);
    const std::string two = Pdf(MonthReport(40), b);
    const std::string three = Pdf(MonthReport(8), c);
    QVERIFY(a.pages.load() < 16 && c.pages.load() < 16);  // painted in one piece each
    const std::vector<std::vector<std::string>> cases = {{one}, {one, two}, {one, two, three}};
    for (const std::vector<std::string>& parts : cases) {
      const std::optional<std::string> joined = JoinPdfParts(parts);
      QVERIFY(joined.has_value());
      QString said;
      QVERIFY2(RunOn(QStringLiteral("qpdf"), {QStringLiteral("--check")}, *joined, said), qPrintable(said));
      int expected = 0;
      for (const std::string& part : parts) expected += PdfPages(QByteArray::fromStdString(part)).size();
      QCOMPARE(PdfPages(QByteArray::fromStdString(*joined)).size(), expected);
    }
  }

  // What is not laid out as Qt's writer lays it out is refused, so that the
  // report is painted in one piece instead.
  void theJoinRefusesWhatItDoesNotKnow() {
    PdfProgress progress;
    const std::string good = Pdf(MonthReport(5), progress);
    QVERIFY(JoinPdfParts({good, good}).has_value());
    const qsizetype table = TableOffset(good);
    QVERIFY(table > 0);
    auto replaced = [&](const std::string& from, const std::string& to) {
      std::string bytes = good;
      const std::size_t at = bytes.find(from);
      if (at == std::string::npos) qFatal("%s is not in the PDF", from.c_str());
      bytes.replace(at, from.size(), to);
      return bytes;
    };
    const struct {
      const char* what;
      std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no PDF", "Hallo"},
        {"cut off", good.substr(0, good.size() / 2)},
        {"table elsewhere", good.substr(0, good.rfind("startxref")) + "startxref\n" + std::to_string(table - 5) + "\n%%EOF\n"},
        {"continues an older file", replaced("/Root", "/Prev 1 0 R\n/Root")},
        {"encrypted", replaced("/Root", "/Encrypt 1 0 R\n/Root")},
        {"object not where the table says", replaced("\n6 0 obj", "\n6 1 obj")},
        {"reference to no object", NoSuchContents(good)},
    };
    for (const auto& c : cases) {
      QVERIFY2(!JoinPdfParts({good, c.bytes}).has_value(), c.what);
      QVERIFY2(!JoinPdfParts({c.bytes, good}).has_value(), c.what);
    }
    QVERIFY(!JoinPdfParts({}).has_value());
  }
};

RAVELIN_GUI_TEST_MAIN(ReportPdfTest)
#include "ReportPdfTest.moc"

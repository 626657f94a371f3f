// SPDX-License-Identifier: Apache-2.0
#include "GuiTestSupport.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QBuffer>
#include <QFuture>
#include <QProcess>
#include <QPromise>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>
#include <QUrl>

#include "forms/ReportPdf.h"
#include "tools/fixture/TelegramFixture.h"

namespace ravelin::forms::testing {

// The function-local static is built on first call and lives until the program exits, so the
// application and every harness share one dialog script.
ScriptedDialogs& ApplicationDialogs() {
  static ScriptedDialogs dialogs;
  return dialogs;
}

// Test mode points QStandardPaths at separate test locations. The application object is built
// before qExec because widgets need one, and it outlives every test.
int RunGuiTests(QObject& tests, int argc, char** argv) {
  // Nothing a test does reaches a developer's own settings or files.
  QStandardPaths::setTestModeEnabled(true);
  TApplication application(argc, argv, ApplicationDialogs());
  return QTest::qExec(&tests, argc, argv);
}

// The MIME data carries the paths both as local-file URLs and as newline-joined text, as a
// platform drag does. The drop is sent only when the enter event was accepted, matching Qt's rule
// that refused drags get no drop, and the result is whether the drop was accepted.
bool DropFiles(QWidget* target, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  data.setText(paths.join(QLatin1Char('\n')));
  // The point is in the target's own coordinates; its center keeps it inside the widget's rect.
  const QPoint where = target->rect().center();
  QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

// Writes a small file named "ravelin" into the temporary directory; the path is returned even when
// the file could not be opened.
QString Harness::DefaultProgramFile(QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("ravelin"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write("123456789");
  return path;
}

// Both shorter constructors pass empty strings, which select the default program file and a
// settings file inside the temporary directory.
Harness::Harness() : Harness(QString()) {}

Harness::Harness(const QString& programFile) : Harness(programFile, QString()) {}

// dir and dialogs are used while windows is built, so they must be declared before windows in the
// class to be constructed first.
Harness::Harness(const QString& programFile, const QString& settingsFile)
    : windows(CreateWindows(dialogs, programFile.isEmpty() ? DefaultProgramFile(dir) : programFile,
                            settingsFile.isEmpty() ? dir.filePath(QStringLiteral("ravelin.conf")) : settingsFile)) {}

QLineEdit* Harness::Field(const char* name) { return Main().findChild<QLineEdit*>(QLatin1String(name)); }
QPushButton* Harness::Button(const char* name) { return Main().findChild<QPushButton*>(QLatin1String(name)); }
QAction* Harness::Action(const char* name) { return Main().findChild<QAction*>(QLatin1String(name)); }
QLabel* Harness::Label(const char* name) { return Main().findChild<QLabel*>(QLatin1String(name)); }
QString Harness::Status() { return Label("L_StatusZeile")->text(); }

// Writes the bytes exactly, without any text conversion; a failed open or a short write stops the
// run. The name may hold a subdirectory, which must already exist.
QString Harness::WriteFile(const QString& name, const std::string& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

// The path is queued before the command runs, so the file dialog the command asks for is answered
// with it.
void Harness::Open(const QString& path) {
  dialogs.QueueFile(path);
  Main().DSfG_OeffnenClick();
}

void Harness::OpenKeys(const QString& path) {
  dialogs.QueueFile(path);
  Main().SchluesselDateiOeffnenClick();
}

void Harness::Check() { Button("Bt_CheckSignatur")->click(); }

QString Harness::OpenDefaultTelegram() {
  const QString path = WriteFile(QStringLiteral("default.DSfG"), fixture::BuildTelegram(fixture::TelegramParts()));
  Open(path);
  return path;
}

// keyClicks sends one key event per character, so the field's own input handling applies as it
// would to typing.
void Harness::Type(QLineEdit* field, const QString& text) { QTest::keyClicks(field, text); }

void Harness::TypeKey(const std::string& x, const std::string& y) {
  Type(Field("Ed_PublicKey_X"), QString::fromStdString(x));
  Type(Field("Ed_PublicKey_Y"), QString::fromStdString(y));
}

// The PDF is written to a temporary file and converted by the external pdftotext tool to UTF-8 on
// standard output. A form feed ends each page, so the empty piece after the last one is dropped.
// An empty list means the file could not be opened, the tool failed, or it ran longer than 60
// seconds.
QStringList PdfPages(const QByteArray& pdf) {
  QTemporaryFile file;
  if (!file.open()) return {};
  file.write(pdf);
  file.flush();
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file.fileName(),
                                                 QStringLiteral("-")});
  if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) return {};
  QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// The promise is started and, for a cancelled run, cancelled before writing, so WriteReportPdf
// sees the cancellation from its first check. Progress maximum and value are read before finish,
// as the page count and the pages done.
PaintedPdf PaintPdf(const ReportDocument& document, bool cancelled) {
  QPromise<bool> promise;
  QFuture<bool> future = promise.future();
  promise.start();
  if (cancelled) future.cancel();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  PaintedPdf painted;
  painted.ok = WriteReportPdf(document, buffer, &promise);
  painted.pdf = buffer.data().toStdString();
  painted.pages = future.progressMaximum();
  painted.pagesDone = future.progressValue();
  promise.finish();
  return painted;
}

}  // namespace ravelin::forms::testing

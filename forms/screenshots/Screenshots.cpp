// SPDX-License-Identifier: Apache-2.0
// Drives the real windows of ravelin through one complete check, with the
// file dialogs answered from the command line, and saves a picture of each
// window with the window manager's frame: main.png, data.png, info.png,
// help.png, the verdict's box check.png, and desktop.png, the whole screen
// with the help beside the main window; then opens a second telegram and
// saves the data window's chart as chart.png. Then it checks every telegram
// of the first telegram's folder in the batch window (batch.png, its page
// "Vollständigkeit" as completeness.png) and, with a report file named,
// saves the report of that check as PDF. Used by scripts/screenshots.sh; the
// program itself has no such hook.
//
//   ravelin-screenshots <program file> <telegram> <key file> <folder> <chart telegram> [<report.pdf>|- [<telegram>...]]
// (the telegrams behind the report are checked in the batch beside the
// examples: a telegram without key, say, so that the report shows each kind
// of row; "-" instead of the report checks them without writing one)
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "forms/FBatch.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/Verlauf.h"
#include "forms/FRavelin.h"
#include "forms/F_Hilfe.h"
#include "forms/F_Info.h"
#include "forms/RavelinApp.h"
#include "forms/ScriptedDialogs.h"
#include "forms/UiDialogs.h"

namespace {

using namespace ravelin::forms;

void Settle() {
  for (int round = 0; round < 10; ++round) {
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
}

// The window as the screen shows it, frame and title bar included; the
// screen without a frame where no window manager runs.
QPixmap Picture(QWidget* window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!window) return screen->grabWindow(0);
  const QRect frame = window->frameGeometry();
  return screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

// Waits, at most five seconds, until the window manager has put `window` on
// the screen: a window grabbed before that gives no picture.
void WaitUntilShown(QWidget* window) {
  for (int waited = 0; waited < 5000; waited += 20) {
    if (window->windowHandle() && window->windowHandle()->isExposed()) return;
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
}

bool Save(QWidget* window, const QDir& folder, const QString& name) {
  if (window) WaitUntilShown(window);
  Settle();
  const QString path = folder.filePath(name);
  if (!Picture(window).save(path)) {
    const QRect frame = window ? window->frameGeometry() : QRect();
    std::fprintf(stderr, "%s konnte nicht gespeichert werden (Rahmen %d,%d %dx%d)\n", qPrintable(path), frame.x(),
                 frame.y(), frame.width(), frame.height());
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// Runs `start` and waits, at most a minute, until `finished` is emitted.
template <typename Signal>
void RunUntil(TFrmBatch& batch, Signal finished, const std::function<void()>& start) {
  QEventLoop loop;
  QObject::connect(&batch, finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  start();
  loop.exec();
}

// The batch window after a check of every telegram beside `telegram`, with
// the key file the main window offers, and the report of that check as PDF
// when `reportPdf` names one.
bool TakeBatch(TFrmMain& main, ScriptedDialogs& dialogs, const QString& telegram, const QDir& folder,
               const QString& reportPdf, const QStringList& more) {
  const std::size_t shownBefore = dialogs.messages.size();
  main.ShowBatchWindow(QStringList{QFileInfo(telegram).path()} + more);
  TFrmBatch& batch = *main.BatchWindow();
  batch.move(main.screen()->availableGeometry().topLeft());
  RunUntil(batch, &TFrmBatch::CheckFinished,
           [&] { batch.findChild<QPushButton*>(QStringLiteral("Bt_Pruefen"))->click(); });
  if (batch.IsRunning() || dialogs.messages.size() != shownBefore) {
    std::fprintf(stderr, "die Prüfung mehrerer Telegramme ist nicht fertig geworden\n");
    return false;
  }
  bool ok = Save(&batch, folder, QStringLiteral("batch.png"));
  if (auto* pages = batch.findChild<QTabWidget*>(QStringLiteral("Tab_Seiten"))) {
    pages->setCurrentIndex(1);
    ok = Save(&batch, folder, QStringLiteral("completeness.png")) && ok;
    pages->setCurrentIndex(0);
  } else {
    std::fprintf(stderr, "die Seite \"Vollständigkeit\" fehlt\n");
    ok = false;
  }
  if (reportPdf.isEmpty()) return ok;
  bool written = false;
  QObject::connect(&batch, &TFrmBatch::PdfWritten, [&](bool done) { written = done; });
  dialogs.QueueSaveFile(reportPdf);
  RunUntil(batch, &TFrmBatch::PdfWritten, [&] { batch.findChild<QPushButton*>(QStringLiteral("Bt_Pdf"))->click(); });
  if (!written) {
    std::fprintf(stderr, "%s konnte nicht geschrieben werden\n", qPrintable(reportPdf));
    for (const ScriptedDialogs::ShownMessage& message : dialogs.messages)
      std::fprintf(stderr, "%s: %s\n", qPrintable(message.caption), qPrintable(message.text));
    return false;
  }
  std::printf("%s\n", qPrintable(reportPdf));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr,
                 "Aufruf: ravelin-screenshots <Programmdatei> <Telegramm> <Schlüsseldatei> <Ordner> "
                 "<Telegramm für den Verlauf> [<Protokoll.pdf>|- [<Telegramm>...]]\n");
    return 2;
  }
  ScriptedDialogs dialogs;
  int qtArgc = 1;
  TApplication application(qtArgc, argv, dialogs);
  const QString programFile = QString::fromLocal8Bit(argv[1]);
  const QString telegram = QString::fromLocal8Bit(argv[2]);
  const QString keyFile = QString::fromLocal8Bit(argv[3]);
  const QDir folder(QString::fromLocal8Bit(argv[4]));
  const QString chartTelegram = QString::fromLocal8Bit(argv[5]);
  QString reportPdf = argc >= 7 ? QString::fromLocal8Bit(argv[6]) : QString();
  if (reportPdf == QLatin1String("-")) reportPdf.clear();
  QStringList more;
  for (int i = 7; i < argc; ++i) more << QString::fromLocal8Bit(argv[i]);

  // Pictures never depend on, or change, the settings of whoever takes them.
  QTemporaryDir scratch;
  RavelinWindows windows = CreateWindows(dialogs, programFile, scratch.filePath(QStringLiteral("ravelin.conf")));
  TFrmMain& main = *windows.FrmMain;
  main.move(main.screen()->availableGeometry().topLeft());
  main.show();
  Settle();

  bool ok = true;
  // The verdict's box is shown for real, once, so that it can be pictured too.
  dialogs.onMessage = [&](const ScriptedDialogs::ShownMessage& message) {
    std::unique_ptr<QMessageBox> box = CreateMessageBox(&main, message.caption, message.text);
    box->show();
    ok = Save(box.get(), folder, QStringLiteral("check.png")) && ok;
  };

  dialogs.QueueFile(telegram);
  main.DSfG_OeffnenClick();
  dialogs.QueueFile(keyFile);
  main.SchluesselDateiOeffnenClick();
  if (!dialogs.messages.empty()) {
    std::fprintf(stderr, "unerwartete Meldung: %s\n", qPrintable(dialogs.messages.back().text));
    return 1;
  }
  main.Bt_CheckSignaturClick();
  dialogs.onMessage = nullptr;
  ok = Save(&main, folder, QStringLiteral("main.png")) && ok;

  windows.DSfG_Nutzdaten->show();
  ok = Save(windows.DSfG_Nutzdaten, folder, QStringLiteral("data.png")) && ok;
  windows.DSfG_Nutzdaten->hide();

  windows.FrmInfo->show();
  ok = Save(windows.FrmInfo, folder, QStringLiteral("info.png")) && ok;
  windows.FrmInfo->hide();

  main.Bt_HilfeClick();
  ok = Save(windows.FHilfe, folder, QStringLiteral("help.png")) && ok;
  ok = Save(nullptr, folder, QStringLiteral("desktop.png")) && ok;
  windows.FHilfe->hide();

  // The chart of a day of values of several channels, on the data window's second page.
  const std::size_t shownBefore = dialogs.messages.size();
  dialogs.QueueFile(chartTelegram);
  main.DSfG_OeffnenClick();
  if (dialogs.messages.size() != shownBefore) {
    std::fprintf(stderr, "unerwartete Meldung: %s\n", qPrintable(dialogs.messages.back().text));
    return 1;
  }
  // 900 x 560 where the screen has room, with its frame on the screen's usable area.
  const QRect available = windows.DSfG_Nutzdaten->screen()->availableGeometry();
  windows.DSfG_Nutzdaten->resize(std::min(900, available.width() - 16), std::min(560, available.height() - 48));
  windows.DSfG_Nutzdaten->move(available.topLeft());
  windows.DSfG_Nutzdaten->findChild<QTabWidget*>(QStringLiteral("Tab_Nutzdaten"))->setCurrentIndex(1);
  windows.DSfG_Nutzdaten->show();
  // Every channel ticked: the first two units get an axis each, a third is hidden with its note.
  if (auto* verlauf = windows.DSfG_Nutzdaten->findChild<TVerlauf*>(QStringLiteral("Verlauf"))) {
    std::vector<std::size_t> all(verlauf->Data().series.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    verlauf->Choose(all);
  }
  ok = Save(windows.DSfG_Nutzdaten, folder, QStringLiteral("chart.png")) && ok;
  windows.DSfG_Nutzdaten->hide();

  ok = TakeBatch(main, dialogs, telegram, folder, reportPdf, more) && ok;
  return ok ? 0 : 1;
}

// SPDX-License-Identifier: Apache-2.0
// Opening a large telegram in the main window, as a user does it: the open
// command reads the file and builds the table, then the data window comes up
// on its "Tabelle" page and the grid is painted. One open per process, so
// that scripts/open_window.sh can alternate two builds of this program and
// measure each process's peak memory from outside.
//
//   bench_open_window write RECORDS FILE   writes a signed telegram of RECORDS records
//   bench_open_window open FILE            opens it once; prints the seconds taken
//
// Uses only the windows' public commands, so that the same file builds
// against older trees too (the "before" of a comparison).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/FDSfG_Nutzdaten.h"
#include "forms/FRavelin.h"
#include "forms/RavelinApp.h"
#include "forms/ScriptedDialogs.h"
#include "tools/fixture/TelegramFixture.h"

namespace {

using namespace ravelin;
using namespace ravelin::forms;

// The user data of `count` records like a month of quarter-hour values
// from two channels of one station: some 40 bytes each.
std::string UserData(long count) {
  std::string data;
  data.reserve(static_cast<std::size_t>(count) * 42);
  char record[96];
  for (long i = 0; i < count; ++i) {
    const unsigned stamp = 0x47F3A1C0u + 900u * static_cast<unsigned>(i / 2);
    const int length = std::snprintf(record, sizeof record, "%s\x1f%06ld.%ld\x1f%08X\x1f%07ld\x1f%d\x1f%04lX%c",
                                     i % 2 ? "caaae" : "caaad", i % 999999, i % 10, stamp, i, i % 97 == 0 ? 1 : 0,
                                     i & 0xFFFF, i + 1 == count ? '\x1c' : '\x1d');
    data.append(record, static_cast<std::size_t>(length));
  }
  return data;
}

int Write(long records, const char* path) {
  fixture::TelegramParts parts;
  parts.userData = UserData(records);
  const std::string bytes = fixture::BuildTelegram(parts);
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  return 0;
}

int Open(const char* path) {
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
  RavelinWindows windows =
      CreateWindows(dialogs, dir.filePath(QStringLiteral("ravelin")), dir.filePath(QStringLiteral("ravelin.conf")));
  TDSfG_Nutzdaten* data = windows.DSfG_Nutzdaten;
  data->resize(900, 560);
  if (auto* tabs = data->findChild<QTabWidget*>(QStringLiteral("Tab_Nutzdaten"))) tabs->setCurrentIndex(0);
  windows.FrmMain->show();
  QCoreApplication::processEvents();

  QElapsedTimer timer;
  timer.start();
  windows.FrmMain->OpenTelegramFile(QString::fromLocal8Bit(path));
  data->show();
  QCoreApplication::processEvents();
  data->repaint();
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  if (!dialogs.messages.empty()) {
    std::fprintf(stderr, "%s\n", qPrintable(dialogs.messages.back().text));
    return 1;
  }
  if (!windows.FrmMain->IsTelegrammGeladen()) {
    std::fprintf(stderr, "not opened\n");
    return 1;
  }
  std::printf("%.4f\n", seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "write" && argc == 4) return Write(std::atol(argv[2]), argv[3]);
  if (command == "open" && argc == 3) {
    QApplication app(argc, argv);
    return Open(argv[2]);
  }
  std::fprintf(stderr, "usage: %s write RECORDS FILE | open FILE\n", argv[0]);
  return 2;
}

// SPDX-License-Identifier: Apache-2.0
// The main window and the files around it: files dropped on it, the files
// named on the command line, and what it remembers across runs (the dialogs'
// folders, the last key file, the "Zuletzt geöffnet" menu).
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "check/Keys.h"
#include "forms/FRavelin.h"
#include "forms/QtConvert.h"
#include "forms/Settings.h"

namespace ravelin::forms {

namespace {

enum class DropTarget { Telegram, KeyFile, Batch };

// A single file that holds no STX and a valid key line is a key file wherever
// it lands; any other single file is a telegram; several files or a folder
// are a batch.
DropTarget RouteDrop(const QStringList& paths) {
  if (paths.size() != 1 || QFileInfo(paths.front()).isDir()) return DropTarget::Batch;
  return IsKeyFile(LocalPath(paths.front()), FileOrigin::Chosen) ? DropTarget::KeyFile
                                                                                       : DropTarget::Telegram;
}

QString ExistingOrEmpty(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path) ? path : QString(); }

}  // namespace

void TFrmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedLocalPaths(event->mimeData()).isEmpty())
    event->acceptProposedAction();
  else
    event->ignore();
}

void TFrmMain::dropEvent(QDropEvent* event) {
  const QStringList paths = DroppedLocalPaths(event->mimeData());
  if (paths.isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Run once the drop is over, so that a message box does not hold up the
  // program the files came from.
  QTimer::singleShot(0, this, [this, paths] {
    switch (RouteDrop(paths)) {
      case DropTarget::Telegram: OpenTelegramFile(paths.front()); break;
      case DropTarget::KeyFile: OpenKeyFile(paths.front()); break;
      case DropTarget::Batch: OpenBatch(paths); break;
    }
  });
}

// The batch window takes the files (a folder's telegrams) from BatchRequested.
void TFrmMain::OpenBatch(const QStringList& paths) { emit BatchRequested(paths); }

void TFrmMain::OpenStartFiles(const QString& telegram, const QString& keyFile) {
  if (telegram.isEmpty()) return;
  OpenTelegramFile(telegram, FileOrigin::Named);
  if (document_.IsTelegrammGeladen() && !keyFile.isEmpty()) OpenKeyFile(keyFile, FileOrigin::Named);
}

QString TFrmMain::TelegramDialogStart() const { return ExistingOrEmpty(settings_->TelegramFolder()); }

// The last key file, selected, is offered first; it is loaded only when the
// user takes it. Without one, the last key folder, else the telegram's folder.
QString TFrmMain::KeyDialogStart() const {
  QString start = ExistingOrEmpty(settings_->LastKeyFile());
  if (start.isEmpty()) start = ExistingOrEmpty(settings_->KeyFolder());
  if (start.isEmpty() && !TelegrammPfad.isEmpty()) start = QFileInfo(TelegrammPfad).absolutePath();
  return start;
}

// The dialog's folder is remembered even when the file chosen there fails to open.
void TFrmMain::RememberTelegramFolder(const QString& path) {
  settings_->SetTelegramFolder(QFileInfo(path).absolutePath());
}

void TFrmMain::RememberTelegram(const QString& path) {
  const QFileInfo file(path);
  TelegrammPfad = file.absoluteFilePath();
  settings_->SetTelegramFolder(file.absolutePath());
  settings_->AddRecentTelegram(TelegrammPfad);
  UpdateRecentMenu();
}

// A telegram that no longer opens leaves the menu.
void TFrmMain::ForgetTelegram(const QString& path) {
  TelegrammPfad.clear();
  settings_->RemoveRecentTelegram(QFileInfo(path).absoluteFilePath());
  UpdateRecentMenu();
}

void TFrmMain::RememberKeyFile(const QString& path) {
  const QFileInfo file(path);
  settings_->SetKeyFolder(file.absolutePath());
  settings_->SetLastKeyFile(file.absoluteFilePath());
}

void TFrmMain::UpdateRecentMenu() {
  ZuletztGeoeffnet->clear();
  const QStringList paths = settings_->RecentTelegrams();
  int number = 0;
  for (const QString& path : paths) {
    ++number;
    // "&1" .. "&8" as mnemonics; an "&" in the path is shown as it is.
    QString caption = QString(path).replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* entry = ZuletztGeoeffnet->addAction(QStringLiteral("&%1 %2").arg(number).arg(caption));
    entry->setObjectName(QStringLiteral("ZuletztGeoeffnet%1").arg(number));
    entry->setData(path);
    connect(entry, &QAction::triggered, this, [this, path] { OpenTelegramFile(path); });
  }
  if (!paths.isEmpty()) {
    ZuletztGeoeffnet->addSeparator();
    QAction* clear = ZuletztGeoeffnet->addAction(QStringLiteral("Liste &leeren"));
    clear->setObjectName(QStringLiteral("ZuletztGeoeffnetLeeren"));
    connect(clear, &QAction::triggered, this, [this] {
      settings_->ClearRecentTelegrams();
      UpdateRecentMenu();
    });
  }
  ZuletztGeoeffnet->setEnabled(!paths.isEmpty());
}

}  // namespace ravelin::forms

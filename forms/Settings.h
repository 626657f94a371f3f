// SPDX-License-Identifier: Apache-2.0
// What the desktop program remembers across runs, in an INI file in the
// user's configuration folder: the folders the file dialogs start in, the
// last key file and the telegrams opened last.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ravelin::forms {

class Settings {
 public:
  // The most telegrams the "Zuletzt geöffnet" menu lists.
  static constexpr int kMaxRecentTelegrams = 8;

  // The settings in `file`; a missing file is an empty one, written on the first change.
  explicit Settings(const QString& file);

  // "ravelin/ravelin.conf" in the user's configuration folder (QStandardPaths,
  // so tests in its test mode never touch a developer's own settings).
  static QString DefaultFile();

  QString TelegramFolder() const;
  void SetTelegramFolder(const QString& folder);
  QString KeyFolder() const;
  void SetKeyFolder(const QString& folder);
  // The folder of the chart's "Bild speichern…".
  QString PictureFolder() const;
  void SetPictureFolder(const QString& folder);
  // The folder the batch window's reports and exports were last saved in.
  QString ReportFolder() const;
  void SetReportFolder(const QString& folder);
  QString LastKeyFile() const;
  void SetLastKeyFile(const QString& path);
  // The name typed as "Prüfer" in the batch window, offered again next time.
  QString Checker() const;
  void SetChecker(const QString& name);
  // The batch window's key register: its key files and folders in their
  // order, and whether the folders' subfolders are read too.
  QStringList BatchKeySources() const;
  void SetBatchKeySources(const QStringList& paths);
  bool BatchKeySubfolders() const;
  void SetBatchKeySubfolders(bool subfolders);
  // How the batch window shares its height between the key register and the
  // results (QSplitter::saveState); empty when never changed.
  QByteArray BatchSplitter() const;
  void SetBatchSplitter(const QByteArray& state);

  // Newest first, no path twice, at most kMaxRecentTelegrams.
  QStringList RecentTelegrams() const;
  // Puts `path` first (moving it there when it is listed already).
  void AddRecentTelegram(const QString& path);
  void RemoveRecentTelegram(const QString& path);
  void ClearRecentTelegrams();

 private:
  void SetRecentTelegrams(const QStringList& paths);
  void Store(const QString& key, const QVariant& value);

  QSettings settings_;
};

}  // namespace ravelin::forms

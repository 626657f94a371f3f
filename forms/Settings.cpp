// SPDX-License-Identifier: Apache-2.0
#include "forms/Settings.h"

#include <QDir>
#include <QStandardPaths>

namespace ravelin::forms {

namespace {
// The keys of the INI file. The part before "/" becomes the section in the file, so the values
// fall into the groups Dialoge, Pruefprotokoll, Stapel and ZuletztGeoeffnet. Renaming a key here
// loses whatever earlier runs stored under the old name.
const QString kTelegramFolder = QStringLiteral("Dialoge/TelegrammOrdner");
const QString kKeyFolder = QStringLiteral("Dialoge/SchluesselOrdner");
const QString kPictureFolder = QStringLiteral("Dialoge/BildOrdner");
const QString kReportFolder = QStringLiteral("Dialoge/ProtokollOrdner");
const QString kLastKeyFile = QStringLiteral("Dialoge/LetzteSchluesselDatei");
const QString kChecker = QStringLiteral("Pruefprotokoll/Pruefer");
const QString kBatchKeySources = QStringLiteral("Stapel/Schluessel");
const QString kBatchKeySubfolders = QStringLiteral("Stapel/SchluesselUnterordner");
const QString kBatchSplitter = QStringLiteral("Stapel/Aufteilung");
const QString kRecent = QStringLiteral("ZuletztGeoeffnet/Telegramme");
}  // namespace

// IniFormat with an explicit file name gives the same INI text on every platform, the registry
// included, and lets tests pass a file of their own.
Settings::Settings(const QString& file) : settings_(file, QSettings::IniFormat) {}

QString Settings::DefaultFile() {
  // GenericConfigLocation does not depend on the organisation or application name set on
  // QCoreApplication. The subfolder "ravelin" keeps the file apart from other programs'.
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("ravelin/ravelin.conf"));
}

// A key that was never stored reads as an empty string, which the dialogs take as "start where you
// like".
QString Settings::TelegramFolder() const { return settings_.value(kTelegramFolder).toString(); }
void Settings::SetTelegramFolder(const QString& folder) { Store(kTelegramFolder, folder); }
QString Settings::KeyFolder() const { return settings_.value(kKeyFolder).toString(); }
void Settings::SetKeyFolder(const QString& folder) { Store(kKeyFolder, folder); }
QString Settings::PictureFolder() const { return settings_.value(kPictureFolder).toString(); }
void Settings::SetPictureFolder(const QString& folder) { Store(kPictureFolder, folder); }
QString Settings::ReportFolder() const { return settings_.value(kReportFolder).toString(); }
void Settings::SetReportFolder(const QString& folder) { Store(kReportFolder, folder); }
QString Settings::LastKeyFile() const { return settings_.value(kLastKeyFile).toString(); }
void Settings::SetLastKeyFile(const QString& path) { Store(kLastKeyFile, path); }
QString Settings::Checker() const { return settings_.value(kChecker).toString(); }
void Settings::SetChecker(const QString& name) { Store(kChecker, name); }

// Drops empty paths and repeated ones; the first occurrence keeps its place. For example, a stored
// list "a", "", "b", "a" reads as "a", "b".
QStringList Settings::BatchKeySources() const {
  QStringList paths;
  for (const QString& path : settings_.value(kBatchKeySources).toStringList())
    if (!path.isEmpty() && !paths.contains(path)) paths << path;
  return paths;
}
void Settings::SetBatchKeySources(const QStringList& paths) { Store(kBatchKeySources, paths); }
// The default false means only a folder's own files are read until the option is turned on.
bool Settings::BatchKeySubfolders() const { return settings_.value(kBatchKeySubfolders, false).toBool(); }
void Settings::SetBatchKeySubfolders(bool subfolders) { Store(kBatchKeySubfolders, subfolders); }
// An empty array when the key was never stored.
QByteArray Settings::BatchSplitter() const { return settings_.value(kBatchSplitter).toByteArray(); }
void Settings::SetBatchSplitter(const QByteArray& state) { Store(kBatchSplitter, state); }

// Cleaned as BatchKeySources is, and also cut at kMaxRecentTelegrams. A hand-edited file with
// twelve entries therefore lists only its first eight distinct non-empty paths.
QStringList Settings::RecentTelegrams() const {
  QStringList paths;
  for (const QString& path : settings_.value(kRecent).toStringList())
    if (!path.isEmpty() && !paths.contains(path) && paths.size() < kMaxRecentTelegrams) paths << path;
  return paths;
}

// Starts from the cleaned list, so duplicates in the file vanish on the next addition. With eight
// paths listed and a new one added, the new path goes first and mid drops the oldest. A path
// already listed is moved to the front, and the count stays the same.
void Settings::AddRecentTelegram(const QString& path) {
  QStringList paths = RecentTelegrams();
  paths.removeAll(path);
  paths.prepend(path);
  SetRecentTelegrams(paths.mid(0, kMaxRecentTelegrams));
}

// Also rewrites the stored value in its cleaned, capped form, even when `path` was not listed.
void Settings::RemoveRecentTelegram(const QString& path) {
  QStringList paths = RecentTelegrams();
  paths.removeAll(path);
  SetRecentTelegrams(paths);
}

// An empty list, so RecentTelegrams then reads none.
void Settings::ClearRecentTelegrams() { SetRecentTelegrams({}); }

void Settings::SetRecentTelegrams(const QStringList& paths) { Store(kRecent, paths); }

// Written at once, so that another window or run sees it and a crash loses nothing.
void Settings::Store(const QString& key, const QVariant& value) {
  settings_.setValue(key, value);
  // sync writes the file now instead of when the QSettings object is destroyed. It also takes in
  // changes that another process wrote meanwhile.
  settings_.sync();
}

}  // namespace ravelin::forms

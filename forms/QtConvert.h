// SPDX-License-Identifier: Apache-2.0
// Paths and texts between Qt and the core. The core takes paths as the bytes
// the file system spells them and texts as UTF-8; telegram and key files hold
// Windows-1252 bytes, which are decoded here for display only.
#pragma once

#include <string>

#include <QByteArray>
#include <QFile>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "core/Text.h"

namespace ravelin::forms {

// A path from a dialog, a drop or the command line as the file system spells it.
inline std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A path from the core (a folder scan, the program file) for the window.
inline QString FromLocalPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

// The local files and folders a drag or a paste carries, in its order, as
// paths for the window; empty when it carries none (or no data at all).
// Links to other places than the local file system are left out.
inline QStringList DroppedLocalPaths(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

// One of the core's own texts (UTF-8: messages, headings, verdicts).
inline QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Bytes from a telegram or key file (Windows-1252), decoded for display only.
inline QString FromFile(const std::string& bytes) { return Text(Cp1252ToUtf8(bytes)); }

}  // namespace ravelin::forms

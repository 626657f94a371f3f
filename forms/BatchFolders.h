// SPDX-License-Identifier: Apache-2.0
// Where the batch window's dialogs start: each kind of file (telegrams, key
// files, reports) where the last dialog of its kind ended. With settings the
// folders are those the main window's dialogs share and are remembered
// across runs; without, while the window lives.
#pragma once

#include <QFileInfo>
#include <QString>

#include "forms/Settings.h"

namespace ravelin::forms {

class BatchFolders {
 public:
  enum class Kind { Telegrams, Keys, Reports };

  // `settings` outlives the window; none: the folders are kept here only.
  void UseSettings(Settings* settings) { settings_ = settings; }

  // The folder a dialog of `kind` starts in; empty when there is none or it is gone.
  QString Start(Kind kind) const {
    QString folder;
    switch (kind) {
      case Kind::Telegrams: folder = settings_ ? settings_->TelegramFolder() : telegrams_; break;
      case Kind::Keys: folder = settings_ ? settings_->KeyFolder() : keys_; break;
      case Kind::Reports: folder = settings_ ? settings_->ReportFolder() : reports_; break;
    }
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
  }

  void Remember(Kind kind, const QString& folder) {
    switch (kind) {
      case Kind::Telegrams:
        telegrams_ = folder;
        if (settings_) settings_->SetTelegramFolder(folder);
        break;
      case Kind::Keys:
        keys_ = folder;
        if (settings_) settings_->SetKeyFolder(folder);
        break;
      case Kind::Reports:
        reports_ = folder;
        if (settings_) settings_->SetReportFolder(folder);
        break;
    }
  }

 private:
  Settings* settings_ = nullptr;
  QString telegrams_, keys_, reports_;
};

}  // namespace ravelin::forms

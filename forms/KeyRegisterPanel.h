// SPDX-License-Identifier: Apache-2.0
// The batch window's group "Öffentlicher Schlüssel": the key register (key
// files and folders in their order, read afresh at every change and every
// check, its summary and details) or the key typed in the main window, and
// the choice between them. Remembers the register's list in the settings.
#pragma once

#include <functional>
#include <string>

#include <QGroupBox>
#include <QString>
#include <QStringList>

#include "check/KeyRegister.h"
#include "check/CheckRun.h"
#include "check/Keys.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ravelin::forms {

class BatchFolders;
class Settings;
class UiDialogs;

class KeyRegisterPanel : public QGroupBox {
  Q_OBJECT

 public:
  // What the main window offers: its last key file and its typed key parts
  // (as bytes, as its check would use them).
  struct MainKeys {
    QString keyFile;
    std::string x, y;
  };

  // Messages go through `dialogs` with `caption`; the key dialogs start where
  // `folders` says. Both outlive the panel.
  KeyRegisterPanel(UiDialogs& dialogs, const QString& caption, BatchFolders& folders, QWidget* parent = nullptr);

  // Asked now, whenever the window is shown and when a check starts.
  void SetMainKeys(std::function<MainKeys()> source);
  // Offers what the main window has now: its key file, unless a register was
  // chosen here, and its typed key.
  void RefreshMainKeys();

  // Takes the list remembered in `settings` and remembers changes there.
  void UseSettings(Settings* settings);

  QStringList KeySources() const;
  void SetKeySources(const QStringList& paths);
  // Appends the files and folders not yet listed and chooses the register.
  void AddKeySources(const QStringList& paths);
  // The register as last read.
  const KeyRegister& Register() const { return register_; }
  // Reads the register's files afresh, so that its summary says what a check would take.
  void ReadRegister();

  // The keys of a check as the check run reads them (ReadRunKeys): the typed
  // key, or the register's files and folders read again. False, after telling
  // the user why (the run's refusals), when they cannot serve a check.
  bool ChooseKeys(RunKeys& keys);

  // Nothing can be changed while a check runs.
  void SetRunning(bool running);

 private:
  void CreateWidgets();
  void Bt_SchluesselDateiClick();
  void Bt_SchluesselOrdnerClick();
  void Bt_SchluesselEntfernenClick();
  void Bt_RegisterDetailsClick();
  void StoreKeySources();
  QString RegisterDetails() const;
  void UpdateStates();
  void Message(const QString& text);

  UiDialogs& dialogs_;
  const QString caption_;
  BatchFolders& folders_;
  Settings* settings_ = nullptr;
  std::function<MainKeys()> mainKeys_;
  MainKeys offered_;
  KeyRegister register_;
  bool running_ = false;

  QRadioButton* Rb_SchluesselDatei = nullptr;
  QListWidget* Lw_Schluessel = nullptr;
  QPushButton* Bt_SchluesselDatei = nullptr;
  QPushButton* Bt_SchluesselOrdner = nullptr;
  QCheckBox* Cb_SchluesselUnterordner = nullptr;
  QPushButton* Bt_SchluesselEntfernen = nullptr;
  QLabel* L_Register = nullptr;
  QPushButton* Bt_RegisterDetails = nullptr;
  QRadioButton* Rb_Hauptfenster = nullptr;
  QLabel* L_Hauptfenster = nullptr;
};

}  // namespace ravelin::forms

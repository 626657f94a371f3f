// SPDX-License-Identifier: Apache-2.0
// The info window: the program's name and version, its address, logo and
// rights notice, and its identity (version, source, build date, the SHA-256
// of its file) as text to select or to copy with "Kopieren". Shown in front
// of the main window until OK closes it.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;

namespace ravelin::forms {

class TFrmMain;

class TFrmInfo : public QDialog {
  Q_OBJECT

 public:
  // Reads the version from `frmMain`, which therefore exists first.
  explicit TFrmInfo(const TFrmMain& frmMain, QWidget* parent = nullptr);

 public slots:
  void Bt_OKClick();
  // Puts the identity text on the clipboard.
  void Bt_KopierenClick();

 protected:
  // The program file's SHA-256 is taken when the window is first shown, not
  // at start-up.
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* L_Info1 = nullptr;
  QLabel* L_Info3 = nullptr;
  QPlainTextEdit* Mm_Norvak = nullptr;
  QLabel* Norvak_Logo = nullptr;
  QPlainTextEdit* Mm_Rechte = nullptr;
  QPushButton* Bt_OK = nullptr;
  QPlainTextEdit* Mm_Identitaet = nullptr;
  QPushButton* Bt_Kopieren = nullptr;
  const TFrmMain& frmMain_;
};

}  // namespace ravelin::forms

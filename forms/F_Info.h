// SPDX-License-Identifier: Apache-2.0
// The info window: the program's name and version, its address, logo and
// rights notice. Shown in front of the main window until OK closes it.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ravelin::forms {

class TFrmMain;

class TFrmInfo : public QDialog {
  Q_OBJECT

 public:
  // Reads the version from `frmMain`, which therefore exists first.
  explicit TFrmInfo(const TFrmMain& frmMain, QWidget* parent = nullptr);

 public slots:
  void Bt_OKClick();

 private:
  QLabel* L_Info1 = nullptr;
  QLabel* L_Info3 = nullptr;
  QPlainTextEdit* Mm_Norvak = nullptr;
  QLabel* Norvak_Logo = nullptr;
  QPlainTextEdit* Mm_Rechte = nullptr;
  QPushButton* Bt_OK = nullptr;
};

}  // namespace ravelin::forms

// SPDX-License-Identifier: Apache-2.0
// Start-up of the desktop program: the application object, which shows an
// error that no command caught instead of ending the program, and the
// creation of the four windows in their fixed order.
#pragma once

#include <memory>

#include <QApplication>
#include <QString>

namespace ravelin::forms {

class TDSfG_Nutzdaten;
class TFHilfe;
class TFrmInfo;
class TFrmMain;
class UiDialogs;

class TApplication : public QApplication {
  Q_OBJECT

 public:
  // `dialogs` shows the errors that escape a handler; it must outlive the application.
  TApplication(int& argc, char** argv, UiDialogs& dialogs);

  bool notify(QObject* receiver, QEvent* event) override;

  // The box of an error that no command caught.
  void ShowUncaughtError(const QString& text);

 private:
  UiDialogs& dialogs_;
};

// The four windows. The main window owns the other three, which live as
// long as it does and are hidden, not destroyed, when closed. The help
// window is a window of its own, not tied to the main window.
struct RavelinWindows {
  std::unique_ptr<TFrmMain> FrmMain;
  TDSfG_Nutzdaten* DSfG_Nutzdaten = nullptr;
  TFrmInfo* FrmInfo = nullptr;
  TFHilfe* FHilfe = nullptr;
};

// Creates the windows in the order main window, user-data window, info
// window (which reads the main window's version), help window. Shows none.
// `settingsFile` holds what the main window remembers across runs.
RavelinWindows CreateWindows(UiDialogs& dialogs, const QString& programFile, const QString& settingsFile);

// German texts for Qt's own dialogs and buttons.
void InstallGermanQtTexts(QApplication& application);

}  // namespace ravelin::forms

// SPDX-License-Identifier: Apache-2.0
#include "forms/RavelinApp.h"

#include <exception>

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "forms/Art.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/ScreenFit.h"
#include "core/Version.h"
#include "forms/FRavelin.h"
#include "forms/F_Hilfe.h"
#include "forms/F_Info.h"
#include "forms/UiDialogs.h"

namespace ravelin::forms {

namespace {
// The caption of the box for an error that no handler caught.
const QString kUncaughtErrorCaption = QStringLiteral("Ravelin");
}  // namespace

TApplication::TApplication(int& argc, char** argv, UiDialogs& dialogs) : QApplication(argc, argv), dialogs_(dialogs) {
  setApplicationName(QStringLiteral("ravelin"));
  // No display name: Qt would append " — <display name>" to every window
  // title on X11, so the main title would no longer end with its checksum and
  // the window manager would cut the message boxes' captions.
  setApplicationVersion(QLatin1String(kVersionText));
  // Ties the windows to the desktop entry named "ravelin".
  setDesktopFileName(QStringLiteral("ravelin"));
  setWindowIcon(RavelinIcon());
  InstallGermanQtTexts(*this);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // An exception from any event handler ends here: it is shown, the event counts as unhandled, and
  // the event loop goes on.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowUncaughtError(QString::fromUtf8(error.what()));
  } catch (...) {
    // An exception that is not a std::exception has no text to show, so the box gets an empty one.
    ShowUncaughtError(QString());
  }
  return false;
}

void TApplication::ShowUncaughtError(const QString& text) {
  try {
    // The box goes over the window that has focus, if there is one.
    dialogs_.Message(activeWindow(), kUncaughtErrorCaption, text);
  } catch (...) {
    // Nothing more can be shown; the program goes on.
  }
}

RavelinWindows CreateWindows(UiDialogs& dialogs, const QString& programFile, const QString& settingsFile) {
  RavelinWindows windows;
  windows.FrmMain = std::make_unique<TFrmMain>(dialogs, programFile, settingsFile);
  // With the main window as parent, Qt deletes this window together with it.
  windows.DSfG_Nutzdaten = new TDSfG_Nutzdaten(dialogs, windows.FrmMain.get());
  windows.DSfG_Nutzdaten->UseSettings(settingsFile);
  // The info window gets a reference to the main window, so that window must already exist.
  windows.FrmInfo = new TFrmInfo(*windows.FrmMain, windows.FrmMain.get());
  // Without a parent, this window is not deleted along with the main window.
  windows.FHilfe = new TFHilfe();
  // The main window is told of the other three only once all of them exist.
  windows.FrmMain->SetWindows(windows.DSfG_Nutzdaten, windows.FrmInfo, windows.FHilfe);
  for (QWidget* window : {static_cast<QWidget*>(windows.FrmMain.get()), static_cast<QWidget*>(windows.DSfG_Nutzdaten),
                          static_cast<QWidget*>(windows.FrmInfo), static_cast<QWidget*>(windows.FHilfe)})
    FitToScreenWhenShown(*window);
  return windows;
}

void InstallGermanQtTexts(QApplication& application) {
  // With the application as parent, Qt deletes the translator along with it; when loading fails it
  // is deleted at once and Qt's English texts remain.
  auto* translator = new QTranslator(&application);
  // Looks for "qtbase_" files for German (Germany) in Qt's own translations folder.
  if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace ravelin::forms

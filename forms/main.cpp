// SPDX-License-Identifier: Apache-2.0
// The desktop program ravelin: creates the windows, shows the main window,
// opens the telegram and key file named on the command line and runs until
// the main window is closed.
#include <cstdio>
#include <exception>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "forms/CommandLine.h"
#include "forms/FRavelin.h"
#include "forms/QtConvert.h"
#include "forms/RavelinApp.h"
#include "forms/Settings.h"
#include "record/ProgramIdentity.h"
#include "forms/UiDialogs.h"

namespace {

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

// A file name as the user gave it, made absolute against the folder the
// program was started in: the status line and the recent menu show full paths.
QString FullPath(const QString& name) { return name.isEmpty() ? name : QFileInfo(name).absoluteFilePath(); }

}  // namespace

int main(int argc, char** argv) {
  // Qt sees the program's name only, so no option given on the command line changes it.
  static int qtArgc = 1;
  static char* qtArgv[] = {argv[0], nullptr};
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << ravelin::forms::FromLocalPath(argv[i]);
  const ravelin::forms::StartRequest request = ravelin::forms::ParseCommandLine(arguments);
  switch (request.kind) {
    case ravelin::forms::StartRequest::Kind::Help:
      Print(stdout, ravelin::forms::UsageText());
      return 0;
    case ravelin::forms::StartRequest::Kind::Version: {
      // Qt finds the running program's file; no window is opened.
      QCoreApplication core(qtArgc, qtArgv);
      std::fputs(ravelin::IdentityText("ravelin", ravelin::forms::LocalPath(QCoreApplication::applicationFilePath()))
                     .c_str(),
                 stdout);
      return 0;
    }
    case ravelin::forms::StartRequest::Kind::Error:
      Print(stderr, QStringLiteral("ravelin: %1\nHilfe: ravelin --help\n").arg(request.error));
      return 2;
    case ravelin::forms::StartRequest::Kind::Run:
      break;
  }
  for (const QString& option : request.ignoredOptions)
    Print(stderr, QStringLiteral("ravelin: Option %1 wird nicht ausgewertet\n").arg(option));

  ravelin::forms::QtDialogs dialogs;
  ravelin::forms::TApplication application(qtArgc, qtArgv, dialogs);
  try {
    ravelin::forms::RavelinWindows windows = ravelin::forms::CreateWindows(
        dialogs, QCoreApplication::applicationFilePath(), ravelin::forms::Settings::DefaultFile());
    windows.FrmMain->show();
    // Opened from the running loop, so that a message box stands over the shown window.
    const QString telegram = FullPath(request.telegram);
    const QString keyFile = FullPath(request.keyFile);
    QTimer::singleShot(0, windows.FrmMain.get(),
                       [&windows, telegram, keyFile] { windows.FrmMain->OpenStartFiles(telegram, keyFile); });
    application.exec();
  } catch (const std::exception& error) {
    application.ShowUncaughtError(QString::fromUtf8(error.what()));
  } catch (...) {
    application.ShowUncaughtError(QString());
  }
  return 0;
}

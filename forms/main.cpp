// The desktop program ravelin: creates the windows, shows the main window and
// runs until it is closed. Reads no command line, environment or settings.
#include <exception>

#include <QCoreApplication>

#include "forms/FRavelin.h"
#include "forms/RavelinApp.h"
#include "forms/UiDialogs.h"

int main(int, char** argv) {
  // Qt sees the program's name only, so no option given on the command line changes it.
  static int qtArgc = 1;
  static char* qtArgv[] = {argv[0], nullptr};
  ravelin::forms::QtDialogs dialogs;
  ravelin::forms::TApplication application(qtArgc, qtArgv, dialogs);
  try {
    ravelin::forms::RavelinWindows windows =
        ravelin::forms::CreateWindows(dialogs, QCoreApplication::applicationFilePath());
    windows.FrmMain->show();
    application.exec();
  } catch (const std::exception& error) {
    application.ShowUncaughtError(QString::fromUtf8(error.what()));
  } catch (...) {
    application.ShowUncaughtError(QString());
  }
  return 0;
}

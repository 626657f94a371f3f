// SPDX-License-Identifier: Apache-2.0
// Shared pieces of the window tests: the application object, and a harness
// that creates the real windows with scripted dialogs and writes fixture
// files into a temporary folder.
#pragma once

#include <string>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "forms/FRavelin.h"
#include "forms/RavelinApp.h"
#include "forms/ScriptedDialogs.h"
#include "record/ReportModel.h"

namespace ravelin::forms::testing {

// The dialogs of the application object: they show errors no command caught.
ScriptedDialogs& ApplicationDialogs();

// Runs the test object's functions under a TApplication.
int RunGuiTests(QObject& tests, int argc, char** argv);

// Drags `paths` onto `target` and drops them in its middle; the URLs come
// with their paths as text, as file managers offer them. Returns whether the
// drag was accepted.
bool DropFiles(QWidget* target, const QStringList& paths);

// The text of each page of a PDF, as pdftotext reads it (in reading order,
// without layout); empty when pdftotext is missing or refuses the file.
QStringList PdfPages(const QByteArray& pdf);

// A report painted as the window's PDF job paints it, through a promise:
// the PDF (empty when the painter failed or stopped), the pages planned (the
// promise's progress range) and painted (its progress value).
struct PaintedPdf {
  bool ok = false;
  std::string pdf;
  int pages = 0;
  int pagesDone = 0;
};
// With `cancelled`, the promise is cancelled before the painter starts.
PaintedPdf PaintPdf(const ReportDocument& document, bool cancelled = false);

class Harness {
 public:
  // Creates the four windows; the title's checksum is taken of a small
  // program file named "ravelin" that holds "123456789".
  // Each harness remembers its settings in its own temporary folder, so that
  // tests never share them; a test of what is remembered across runs gives
  // two harnesses one settings file.
  Harness();
  explicit Harness(const QString& programFile);
  Harness(const QString& programFile, const QString& settingsFile);

  TFrmMain& Main() { return *windows.FrmMain; }

  QLineEdit* Field(const char* name);
  QPushButton* Button(const char* name);
  QAction* Action(const char* name);
  QLabel* Label(const char* name);
  QString Status();

  // Writes `bytes` into the temporary folder; returns the full path.
  QString WriteFile(const QString& name, const std::string& bytes);

  // The open and key-file commands, with the dialog answering `path`.
  void Open(const QString& path);
  void OpenKeys(const QString& path);
  // The check as the button runs it.
  void Check();

  // Opens a telegram with the default fixture parts (sender B, key 1) and
  // returns its path.
  QString OpenDefaultTelegram();

  // Types `text` into a field as a user would.
  void Type(QLineEdit* field, const QString& text);
  // Types the key parts X and Y into their fields.
  void TypeKey(const std::string& x, const std::string& y);

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  RavelinWindows windows;

 private:
  static QString DefaultProgramFile(QTemporaryDir& dir);
};

}  // namespace ravelin::forms::testing

#define RAVELIN_GUI_TEST_MAIN(TestClass)                                   \
  int main(int argc, char** argv) {                                        \
    TestClass tests;                                                       \
    return ravelin::forms::testing::RunGuiTests(tests, argc, argv);        \
  }

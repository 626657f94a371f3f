// SPDX-License-Identifier: Apache-2.0
// The one door through which the windows ask the user for a file or show a
// message: the program uses the Qt dialogs, the tests answer from a script.
#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

class QMessageBox;
class QWidget;

namespace ravelin::forms {

class UiDialogs {
 public:
  virtual ~UiDialogs() = default;

  // Asks for an existing file. `filter` is written as "Name|*.ext|Name|*.*";
  // `start` is the folder the dialog starts in, or a file it starts with
  // selected (empty: the dialog's own choice). Returns the full path, or none
  // when the user cancels.
  virtual std::optional<QString> OpenFile(QWidget* parent, const QString& title, const QString& filter,
                                          const QString& start) = 0;

  // Asks for one or more existing files, starting as OpenFile does; an empty
  // list when the user cancels.
  virtual QStringList OpenFiles(QWidget* parent, const QString& title, const QString& filter,
                                const QString& start) = 0;

  // Asks for an existing folder, starting in `start` (empty: the dialog's own
  // choice); none when the user cancels.
  virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;

  // Asks for the name of a file to write, in the same filter syntax; a name
  // typed without an extension gets the first entry's. `start` is the folder
  // the dialog starts in, or the file name it proposes. The user has already
  // agreed to replace an existing file. Returns the full path, or none when
  // the user cancels.
  virtual std::optional<QString> SaveFile(QWidget* parent, const QString& title, const QString& filter,
                                          const QString& start) = 0;

  // A modal box with `caption`, the plain `text` (line feeds kept), an OK
  // button only and no icon; returns when the user has closed it.
  virtual void Message(QWidget* parent, const QString& caption, const QString& text) = 0;

  // A modal question with `caption`, the plain `text` and the buttons "Ja"
  // and "Nein", "Nein" the default (Return and Escape answer it); true for "Ja".
  virtual bool Ask(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// The dialogs of the desktop program.
class QtDialogs : public UiDialogs {
 public:
  std::optional<QString> OpenFile(QWidget* parent, const QString& title, const QString& filter,
                                  const QString& start) override;
  QStringList OpenFiles(QWidget* parent, const QString& title, const QString& filter, const QString& start) override;
  std::optional<QString> ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
  std::optional<QString> SaveFile(QWidget* parent, const QString& title, const QString& filter,
                                  const QString& start) override;
  void Message(QWidget* parent, const QString& caption, const QString& text) override;
  bool Ask(QWidget* parent, const QString& caption, const QString& text) override;
};

// The program's message box, not yet shown: caption, plain text, an OK
// button only, no icon anywhere.
std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* parent, const QString& caption, const QString& text);

// The filters of the dialogs that ask for telegram files and key files.
QString DSfGFileFilter();
QString KeyFileFilter();

// "DSfG-Datei|*.DSfG|Alle Dateien|*.*" becomes "DSfG-Datei (*.DSfG);;Alle
// Dateien (*)": Qt's filter syntax, where "*.*" would hide files without a
// dot, so it is written "*" for "all files".
QString QtFileFilter(const QString& pipeFilter);

}  // namespace ravelin::forms

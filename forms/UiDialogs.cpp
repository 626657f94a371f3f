// SPDX-License-Identifier: Apache-2.0
#include "forms/UiDialogs.h"

#include <QFileDialog>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace ravelin::forms {

// Written in pipe syntax, as name and pattern in turn; QtFileFilter converts it for the Qt
// dialogs.
QString DSfGFileFilter() { return QStringLiteral("DSfG-Datei|*.DSfG|Alle Dateien|*.*"); }

// The CSV entry comes first, so the dialogs preselect it.
QString KeyFileFilter() { return QStringLiteral("Comma Separated Values|*.csv|Alle Dateien|*.*"); }

// Reads the parts in pairs of name and patterns. A trailing name with no patterns is dropped, and
// an empty filter gives an empty result. For example, "Bilder|*.png; *.jpg;" splits into the name
// and "*.png; *.jpg;", whose trimmed patterns give "Bilder (*.png *.jpg)".
QString QtFileFilter(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList entries;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // SkipEmptyParts keeps a trailing ";" from putting an empty pattern into the parentheses.
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
  }
  return entries.join(QStringLiteral(";;"));
}

std::optional<QString> QtDialogs::OpenFile(QWidget* parent, const QString& title, const QString& filter,
                                           const QString& start) {
  const QString qtFilter = QtFileFilter(filter);
  // The first entry of the filter is the one preselected.
  const QString first = qtFilter.section(QStringLiteral(";;"), 0, 0);
  // getOpenFileName takes the selected filter as the one to preselect and writes the user's choice
  // back into it; that choice is not used afterwards.
  QString selected = first;
  const QString path = QFileDialog::getOpenFileName(parent, title, start, qtFilter, &selected);
  // The Qt dialog signals a cancel with an empty string.
  if (path.isEmpty()) return std::nullopt;
  return path;
}

QStringList QtDialogs::OpenFiles(QWidget* parent, const QString& title, const QString& filter, const QString& start) {
  const QString qtFilter = QtFileFilter(filter);
  // Preselected as in OpenFile. An empty list from Qt already means "cancelled", as the interface
  // requires.
  QString selected = qtFilter.section(QStringLiteral(";;"), 0, 0);
  return QFileDialog::getOpenFileNames(parent, title, start, qtFilter, &selected);
}

std::optional<QString> QtDialogs::ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
  const QString path = QFileDialog::getExistingDirectory(parent, title, start);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> QtDialogs::SaveFile(QWidget* parent, const QString& title, const QString& filter,
                                          const QString& start) {
  const QString qtFilter = QtFileFilter(filter);
  // A dialog object is used rather than the static call, because only the object accepts a default
  // suffix.
  QFileDialog dialog(parent, title, start, qtFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // "*.png" of the first entry: a name typed without an extension gets ".png".
  const QString firstPattern = filter.section(QLatin1Char('|'), 1, 1).section(QLatin1Char(';'), 0, 0).trimmed();
  // The pattern is taken from the pipe filter, before "*.*" becomes "*". "*.*" and anything that
  // is not "*.ext" give no suffix. For example, "PNG-Bild|*.png" gives the suffix "png".
  if (firstPattern.startsWith(QLatin1String("*.")) && firstPattern != QLatin1String("*.*"))
    dialog.setDefaultSuffix(firstPattern.mid(2));
  // In AcceptSave mode QFileDialog asks before replacing an existing file, as the interface
  // promises. An accepted dialog with no selection counts as a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* parent, const QString& caption, const QString& text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);  // file paths and telegram texts may hold "<"
  box->button(QMessageBox::Ok)->setIcon(QIcon());  // some styles put a picture on the button
  return box;
}

void QtDialogs::Message(QWidget* parent, const QString& caption, const QString& text) {
  // The box belongs to the unique_ptr and is destroyed at the end of this statement, after exec
  // returns.
  CreateMessageBox(parent, caption, text)->exec();
}

bool QtDialogs::Ask(QWidget* parent, const QString& caption, const QString& text) {
  // NoButton, so that only the two German buttons added below appear, whatever translation Qt has
  // loaded.
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  // The "&" gives the buttons Alt+J and Alt+N as shortcuts.
  QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  // A pointer comparison: every way of closing other than the "Ja" button gives false.
  return box.clickedButton() == yes;
}

}  // namespace ravelin::forms

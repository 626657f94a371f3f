// The help window: the steps of a check and the key file's format, read-only.
// Shown beside the main window, not in front of it.
#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace ravelin::forms {

class TFHilfe : public QWidget {
  Q_OBJECT

 public:
  explicit TFHilfe(QWidget* parent = nullptr);

  // The help text, line by line.
  static QStringList HelpLines();

 private:
  QPlainTextEdit* Memo1 = nullptr;
};

}  // namespace ravelin::forms

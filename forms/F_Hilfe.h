// SPDX-License-Identifier: Apache-2.0
// The help window: the steps of a check, the key file's format, the batch
// window, the keys of many stations, completeness and the chart, read-only.
// A window of its own, not tied to the main window: either can be in front,
// and the help does not hide the key fields while the user types them.
// Escape or the close box closes it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace ravelin::forms {

class TFHilfe : public QWidget {
  Q_OBJECT

 public:
  explicit TFHilfe(QWidget* parent = nullptr);

  // The help text, line by line: the first lines, then a section each on the
  // batch window, the keys of many stations, completeness and the chart.
  static QStringList HelpLines();
  // The help's first lines, on a single check and the key file.
  static QStringList FirstHelpLines();

  // Shows the window; when it was hidden, first places it beside `main`
  // (HelpWindowPosition). An open window is only brought to the front.
  void ShowBeside(const QWidget& main);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPlainTextEdit* Memo1 = nullptr;
};

// Where the help window's frame (of size `helpFrame`) goes: right of the
// main window's frame `mainFrame` when the screen's `available` area has room
// there, else left of it, else at the right edge of the screen, covering as
// little of the main window's left part (the view and the key fields' start)
// as the screen allows. Always as high as the main window's frame where the
// screen allows, and never off the screen when the window fits on it.
QPoint HelpWindowPosition(const QRect& mainFrame, const QSize& helpFrame, const QRect& available);

}  // namespace ravelin::forms

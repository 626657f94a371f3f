// SPDX-License-Identifier: Apache-2.0
// A one-line label that keeps its whole text (what the program wrote and
// what a reader of text() gets) but draws it elided in the middle with "…"
// where the label is too narrow, so that both the start and the end of a
// long path or message stay visible. Whoever sets a long text also makes it
// the tool tip; the label only draws.
#pragma once

#include <QLabel>
#include <QString>

namespace ravelin::forms {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  // The text as drawn at the label's present width: the whole text when it
  // fits, else its start, "…" and its end.
  QString DisplayedText() const;

  // The label may become narrower than its text.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ravelin::forms

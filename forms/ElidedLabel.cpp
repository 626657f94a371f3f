// SPDX-License-Identifier: Apache-2.0
#include "forms/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace ravelin::forms {

// The Ignored horizontal policy lets layouts shrink the label below its text width. Plain text
// without wrapping matches the single line paintEvent draws.
ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

namespace {

// The contents rect inset by margin() on all four sides. DisplayedText and paintEvent both use it,
// so the width elided for is the width drawn into.
QRect TextArea(const QLabel& label) {
  const int m = label.margin();
  return label.contentsRect().adjusted(m, m, -m, -m);
}

}  // namespace

QString ElidedLabel::DisplayedText() const {
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextArea(*this).width());
}

QSize ElidedLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

// Replaces QLabel's painting. It draws the frame, then DisplayedText in one line, with the
// alignment mirrored for right-to-left layouts.
void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect area = TextArea(*this);
  const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine;
  style()->drawItemText(&painter, area, flags, palette(), isEnabled(), DisplayedText(), foregroundRole());
}

}  // namespace ravelin::forms

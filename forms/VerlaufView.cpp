// SPDX-License-Identifier: Apache-2.0
#include "forms/VerlaufView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace ravelin::forms {

namespace {
constexpr double kWheelStep = 0.8;  // one notch of the wheel shows 80 % of the span
constexpr double kKeyStep = 0.1;    // an arrow key moves by a tenth of the span
constexpr int kSmallestBand = 4;    // a narrower rectangle is a click, not a zoom
}  // namespace

// The rubber band is a child of the viewport, so Qt deletes it with the view; the view keeps only
// the pointer.
TVerlaufView::TVerlaufView(QChart* chart, QValueAxis* timeAxis, QWidget* parent)
    : QChartView(chart, parent), timeAxis_(timeAxis) {
  setRenderHint(QPainter::Antialiasing);
  setRubberBand(QChartView::NoRubberBand);  // the view draws its own, for the time axis only
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
}

void TVerlaufView::SetFullRange(double from, double to, double minimumSpan) {
  fullFrom_ = from;
  // The full range is never narrower than the minimum span, so the clamps in ShowRange always get
  // a lower bound no greater than the upper one; e.g. from 100, to 100, minimumSpan 60 gives
  // 100..160.
  fullTo_ = std::max(to, from + minimumSpan);
  minimumSpan_ = minimumSpan;
}

void TVerlaufView::ShowRange(double from, double to) {
  // The span is held between the minimum span and the full width, and the middle is kept while the
  // start is pushed back inside the full range; e.g. full 0..1000, minimum 10, ShowRange(950,
  // 1150) gives span 200, middle 1050, start clamp(950, 0, 800) = 800, so 800..1000.
  const double span = std::clamp(to - from, minimumSpan_, fullTo_ - fullFrom_);
  const double middle = (from + to) / 2;
  from = std::clamp(middle - span / 2, fullFrom_, fullTo_ - span);
  timeAxis_->setRange(from, from + span);
}

void TVerlaufView::ShowAll() { timeAxis_->setRange(fullFrom_, fullTo_); }

double TVerlaufView::PlotLeft() const { return mapFromScene(chart()->plotArea().topLeft()).x(); }

// At least one pixel, so TimeAt and panning never divide by zero before the plot area has a size.
double TVerlaufView::PlotWidth() const { return std::max(1.0, chart()->plotArea().width()); }

double TVerlaufView::TimeAt(double x) const {
  // A linear map from the plot area to the axis; e.g. axis 0..100, plot left 50, width 200, x 150
  // gives 50.
  return timeAxis_->min() + (x - PlotLeft()) / PlotWidth() * (timeAxis_->max() - timeAxis_->min());
}

void TVerlaufView::wheelEvent(QWheelEvent* event) {
  // Each notch is 120 units of angleDelta; smaller deltas round to zero notches and the event is
  // passed on unhandled.
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0) {
    event->ignore();
    return;
  }
  // The time under the mouse stays where it is.
  const double anchor = TimeAt(event->position().x());
  // A forward notch gives 0.8 (zoom in), a backward one 1.25 (zoom out); e.g. axis 0..100, anchor
  // 25, one notch forward gives 5..85.
  const double factor = std::pow(kWheelStep, notches);
  const double from = anchor - (anchor - timeAxis_->min()) * factor, to = anchor + (timeAxis_->max() - anchor) * factor;
  if (to - from < minimumSpan_) {
    // Below the minimum span, a window of exactly that span is built with the anchor at the same
    // fraction, so ShowRange does not recentre it.
    const double share = (anchor - from) / (to - from);
    ShowRange(anchor - share * minimumSpan_, anchor + (1 - share) * minimumSpan_);
  } else {
    ShowRange(from, to);
  }
  event->accept();
}

void TVerlaufView::mousePressEvent(QMouseEvent* event) {
  // The band spans the plot's full height, since only the time is chosen.
  const QRectF plot(mapFromScene(chart()->plotArea().topLeft()), mapFromScene(chart()->plotArea().bottomRight()));
  if (event->button() == Qt::LeftButton) {
    banding_ = true;
    bandOrigin_ = event->position().toPoint();
    band_->setGeometry(QRect(bandOrigin_.x(), static_cast<int>(plot.top()), 0, static_cast<int>(plot.height())));
    band_->show();
    // The hover text is dropped while a button is held.
    emit pointerLeft();
  } else if (event->button() == Qt::RightButton) {
    panning_ = true;
    panOrigin_ = event->position().toPoint();
    // The range at the press is kept, so each move shifts from it instead of adding up small
    // steps.
    panFrom_ = timeAxis_->min();
    panTo_ = timeAxis_->max();
    viewport()->setCursor(Qt::ClosedHandCursor);
    emit pointerLeft();
  }
  event->accept();
}

void TVerlaufView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  if (banding_) {
    const QRect old = band_->geometry();
    band_->setGeometry(QRect(std::min(bandOrigin_.x(), position.x()), old.top(),
                             std::abs(position.x() - bandOrigin_.x()), old.height()));
  } else if (panning_) {
    // Dragging right moves the window to earlier times; e.g. axis 0..100, plot width 200, a drag
    // of 50 px gives shift 25 and -25..75 before ShowRange clamps it.
    const double shift = (position.x() - panOrigin_.x()) / PlotWidth() * (panTo_ - panFrom_);
    ShowRange(panFrom_ - shift, panTo_ - shift);
  } else {
    emit pointerMoved(position);
  }
  event->accept();
}

void TVerlaufView::mouseReleaseEvent(QMouseEvent* event) {
  if (banding_ && event->button() == Qt::LeftButton) {
    banding_ = false;
    band_->hide();
    const QRect band = band_->geometry();
    // QRect::right() is left + width − 1, hence the + 1.
    if (band.width() >= kSmallestBand) ShowRange(TimeAt(band.left()), TimeAt(band.right() + 1));
  } else if (panning_ && event->button() == Qt::RightButton) {
    panning_ = false;
    viewport()->unsetCursor();
  }
  event->accept();
}

void TVerlaufView::mouseDoubleClickEvent(QMouseEvent* event) {
  // A band begun by the double click's press is dropped, so the release after it does not zoom.
  banding_ = false;
  band_->hide();
  ShowAll();
  event->accept();
}

void TVerlaufView::keyPressEvent(QKeyEvent* event) {
  const double span = timeAxis_->max() - timeAxis_->min();
  switch (event->key()) {
    case Qt::Key_Left:
      ShowRange(timeAxis_->min() - kKeyStep * span, timeAxis_->max() - kKeyStep * span);
      break;
    case Qt::Key_Right:
      ShowRange(timeAxis_->min() + kKeyStep * span, timeAxis_->max() + kKeyStep * span);
      break;
    case Qt::Key_Plus:
      // Plus and Minus zoom about the middle by one wheel notch; with span 100, Plus trims 10 on
      // each side and Minus adds 12.5 on each side.
      ShowRange(timeAxis_->min() + span * (1 - kWheelStep) / 2, timeAxis_->max() - span * (1 - kWheelStep) / 2);
      break;
    case Qt::Key_Minus:
      ShowRange(timeAxis_->min() - span * (1 / kWheelStep - 1) / 2, timeAxis_->max() + span * (1 / kWheelStep - 1) / 2);
      break;
    case Qt::Key_Home:
      ShowAll();
      break;
    default:
      // Other keys go to the base class and return before being accepted here.
      QChartView::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TVerlaufView::leaveEvent(QEvent* event) {
  emit pointerLeft();
  QChartView::leaveEvent(event);
}

}  // namespace ravelin::forms

// SPDX-License-Identifier: Apache-2.0
// The view of the "Verlauf" chart: it zooms and moves the time axis as the
// user asks (mouse wheel, a dragged rectangle, dragging with the right
// button, the arrow keys, a double click for everything) and reports where
// the mouse rests. The axis' range is all it changes; the chart redraws
// itself when that range changes.
#pragma once

#include <QChartView>
#include <QPoint>

class QRubberBand;
class QValueAxis;

namespace ravelin::forms {

class TVerlaufView : public QChartView {
  Q_OBJECT

 public:
  // `timeAxis` belongs to `chart`; the view does not own either.
  TVerlaufView(QChart* chart, QValueAxis* timeAxis, QWidget* parent = nullptr);

  // The widest range the time axis may show, and the narrowest span a zoom reaches.
  void SetFullRange(double from, double to, double minimumSpan);
  // Shows [from, to] on the time axis, narrowed or moved to lie within the full range.
  void ShowRange(double from, double to);
  // Shows the full range.
  void ShowAll();

  // The time under the horizontal position `x` of the view.
  double TimeAt(double x) const;

 signals:
  // The mouse rests at `position` (view coordinates) without a button held.
  void pointerMoved(QPoint position);
  void pointerLeft();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // The plot area's left edge and width in view coordinates.
  double PlotLeft() const;
  double PlotWidth() const;

  QValueAxis* timeAxis_;
  double fullFrom_ = 0, fullTo_ = 1, minimumSpan_ = 1;
  QRubberBand* band_ = nullptr;
  bool banding_ = false;
  QPoint bandOrigin_;
  bool panning_ = false;
  QPoint panOrigin_;
  double panFrom_ = 0, panTo_ = 0;
};

}  // namespace ravelin::forms

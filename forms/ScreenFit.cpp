// SPDX-License-Identifier: Apache-2.0
#include "forms/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ravelin::forms {

namespace {

// A frame as most window managers draw it, for a window never shown beside
// another: borders of a few pixels and a title bar.
const QMargins kGuessedFrame(4, 28, 4, 4);

// What the window manager adds around `window`: its own frame when it has
// one, else that of another visible window of the program.
QMargins FrameMargins(const QWidget& window) {
  const auto margins = [](const QWidget& w) {
    const QRect frame = w.frameGeometry(), client = w.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
  };
  if (window.isVisible() && window.frameGeometry() != window.geometry()) return margins(window);
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other->isVisible() && other->frameGeometry() != other->geometry()) return margins(*other);
  return kGuessedFrame;
}

class FitOnShow : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) FitToScreen(*static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace

QRect FitFrame(const QRect& frame, const QSize& minimum, const QRect& available) {
  const QSize size = frame.size().boundedTo(available.size()).expandedTo(minimum);
  const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - size.width()));
  const int y = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - size.height()));
  return QRect(QPoint(x, y), size);
}

void FitToScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QMargins margins = FrameMargins(window);
  const QSize decoration(margins.left() + margins.right(), margins.top() + margins.bottom());
  // A window not yet placed by the window manager stands where the program put it.
  const QRect frame(window.pos(), window.size() + decoration);
  const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint().boundedTo(window.maximumSize()));
  const QRect fitted = FitFrame(frame, minimum + decoration, screen->availableGeometry());
  if (fitted.size() != frame.size()) window.resize(fitted.size() - decoration);
  if (fitted.topLeft() != frame.topLeft()) window.move(fitted.topLeft());
}

void FitToScreenWhenShown(QWidget& window) { window.installEventFilter(new FitOnShow(&window)); }

}  // namespace ravelin::forms

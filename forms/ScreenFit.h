// SPDX-License-Identifier: Apache-2.0
// Every window of the program fits the screen's available area when it is
// shown: on a 1024 × 768 screen, or at 200 % on 2560 × 1440, no button lies
// beyond the screen's edge or under a panel.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace ravelin::forms {

// Where a window whose frame (window manager's decoration included) is
// `frame` goes within `available`: no larger than `available` (and no
// smaller than `minimum`, the frame of the window's smallest size), and
// moved no more than needed to lie wholly inside it. A frame too large even
// at its smallest size keeps its top left corner in the area, so that the
// title bar and the first buttons stay reachable.
QRect FitFrame(const QRect& frame, const QSize& minimum, const QRect& available);

// Fits the window `window` (a top-level widget) to the available area of its
// screen now: its size and position as FitFrame gives them for its frame.
// Before a window's first showing the window manager's frame is not known;
// it is taken from another visible window of the program, or guessed.
void FitToScreen(QWidget& window);

// Fits `window` each time it is shown, before it appears: an event filter
// owned by the window.
void FitToScreenWhenShown(QWidget& window);

}  // namespace ravelin::forms

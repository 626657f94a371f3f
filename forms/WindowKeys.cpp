// SPDX-License-Identifier: Apache-2.0
#include "forms/WindowKeys.h"

#include <QAbstractItemView>
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace ravelin::forms {

void AddPageKeys(QTabWidget& pages) {
  const auto turn = [&pages](int step) {
    const int count = pages.count();
    // Adding count keeps the operand non-negative for step −1: page 0 of 3 gives (0 − 1 + 3) % 3 =
    // 2. With one page or none nothing happens.
    if (count > 1) pages.setCurrentIndex((pages.currentIndex() + step + count) % count);
  };
  // Ctrl+Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift, so both are bound.
  const struct {
    QKeySequence keys;
    int step;
  } bindings[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                  {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                  {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
  for (const auto& binding : bindings) {
    auto* shortcut = new QShortcut(binding.keys, &pages);
    // The shortcuts are children of `pages` and fire whenever focus is inside it.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &pages, [turn, step = binding.step] { turn(step); });
  }
}

void OpenOnReturn(QAbstractItemView& view, std::function<void(const QModelIndex&)> open) {
  for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(key), &view);
    // Only when the view itself has focus; the lambda uses `view` by reference and the connection
    // goes away with it.
    shortcut->setContext(Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &view, [&view, open] {
      if (view.currentIndex().isValid()) open(view.currentIndex());
    });
  }
}

}  // namespace ravelin::forms

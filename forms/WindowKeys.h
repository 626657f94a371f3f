// SPDX-License-Identifier: Apache-2.0
// Keys that people expect of windows and that Qt leaves to the program.
#pragma once

#include <functional>

class QAbstractItemView;
class QModelIndex;
class QTabWidget;

namespace ravelin::forms {

// Ctrl+Tab and Ctrl+PgDn show the next page of `pages`, Ctrl+Shift+Tab and
// Ctrl+PgUp the previous one, from the last page round to the first and back,
// wherever the keyboard focus is inside `pages` (a table, a chart or a list
// would otherwise take the keys for themselves).
void AddPageKeys(QTabWidget& pages);

// Return and Enter on a row of `view` do what a double click does: `open`
// is called with the current index, when there is one.
void OpenOnReturn(QAbstractItemView& view, std::function<void(const QModelIndex&)> open);

}  // namespace ravelin::forms

// SPDX-License-Identifier: Apache-2.0
// A single-line field that never hands its text to a clipboard: the copy and
// cut keys do nothing, its context menu has no copy or cut, selected text
// cannot be dragged out, and selecting leaves the X11 primary selection as it
// was. Typing and pasting work as in any field; every way of pasting (the
// paste keys, the context menu, the middle button, dropped text) inserts what
// Pasted() makes of the text, or nothing when Pasted() dealt with it.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <optional>

class QMenu;

namespace ravelin::forms {

class BlockCutCopyEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit BlockCutCopyEdit(QWidget* parent = nullptr);

  // The field's context menu: undo, redo, paste, delete and select all as far
  // as they apply; no entry that copies or cuts. The caller owns the menu.
  QMenu* CreateBlockedContextMenu();

  // Inserts the text of the clipboard or of the X11 primary selection at the
  // cursor, in place of any selection, as Pasted() makes it; one undo step.
  void PasteFrom(QClipboard::Mode mode);

 protected:
  // What a paste or drop of `text` inserts: here the text as it is; none
  // when the text was put elsewhere and nothing is to be inserted.
  virtual std::optional<QString> Pasted(const QString& text);

  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

// A key field: a pasted or dropped key loses its blanks, no-break spaces,
// tabs and line breaks (a key copied from a mail or a web page, in groups or
// broken over lines) before the field's 48-character limit cuts it. A text
// that names both parts ("X;Y" or a key-file line) is not inserted but
// handed to keyPairPasted, for both fields.
class KeyEdit : public BlockCutCopyEdit {
  Q_OBJECT

 public:
  using BlockCutCopyEdit::BlockCutCopyEdit;

 signals:
  void keyPairPasted(const QString& x, const QString& y);

 protected:
  std::optional<QString> Pasted(const QString& text) override;
};

}  // namespace ravelin::forms

// SPDX-License-Identifier: Apache-2.0
// A single-line field that never hands its text to a clipboard: the copy and
// cut keys do nothing, its context menu has no copy or cut, selected text
// cannot be dragged out, and selecting leaves the X11 primary selection as it
// was. Typing and pasting work as in any field; every way of pasting (the
// paste keys, the context menu, the middle button, dropped text) inserts what
// Pasted() makes of the text.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>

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
  // What a paste or drop of `text` inserts: here the text as it is.
  virtual QString Pasted(const QString& text) const;

  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

// A key field: a pasted or dropped key loses the blanks and line breaks
// around it (a key copied from a mail or a web page) before the field's
// 48-character limit cuts it.
class KeyEdit : public BlockCutCopyEdit {
  Q_OBJECT

 public:
  using BlockCutCopyEdit::BlockCutCopyEdit;

 protected:
  QString Pasted(const QString& text) const override;
};

}  // namespace ravelin::forms

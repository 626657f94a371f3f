// A single-line field that never hands its text to a clipboard: the copy and
// cut keys do nothing, its context menu has no copy or cut, selected text
// cannot be dragged out, and selecting leaves the X11 primary selection as it
// was. Typing and pasting work as in any field.
#pragma once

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

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace ravelin::forms

// SPDX-License-Identifier: Apache-2.0
#include "forms/BlockCutCopyEdit.h"

#include "check/KeyEntry.h"
#include "forms/QtConvert.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace ravelin::forms {

namespace {

// QLineEdit copies its selection into the X11 primary selection after a key
// or mouse event that leaves text selected, and offers no switch to stop it.
// The guard notes the primary selection before such an event and puts it back
// afterwards when the field took it over.
class PrimarySelectionGuard {
 public:
  explicit PrimarySelectionGuard(bool needed) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    active_ = needed && clipboard->supportsSelection();
    if (!active_) return;
    ownedBefore_ = clipboard->ownsSelection();
    textBefore_ = clipboard->text(QClipboard::Selection);
  }

  ~PrimarySelectionGuard() {
    if (!active_) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsSelection()) return;  // another program holds it: we took nothing
    if (ownedBefore_ && clipboard->text(QClipboard::Selection) == textBefore_) return;
    if (textBefore_.isEmpty())
      clipboard->clear(QClipboard::Selection);
    else
      clipboard->setText(textBefore_, QClipboard::Selection);
  }

  PrimarySelectionGuard(const PrimarySelectionGuard&) = delete;
  PrimarySelectionGuard& operator=(const PrimarySelectionGuard&) = delete;

 private:
  bool active_ = false;
  bool ownedBefore_ = false;
  QString textBefore_;
};

// Whether a key may leave text selected: a selection is already there, or the
// key extends or makes one (Shift with a movement, select all).
bool MaySelect(const QLineEdit& field, QKeyEvent* event) {
  return field.hasSelectedText() || (event->modifiers() & Qt::ShiftModifier) ||
         event->matches(QKeySequence::SelectAll);
}

QString WithShortcut(const QString& text, QKeySequence::StandardKey key) {
  const QKeySequence sequence(key);
  if (sequence.isEmpty()) return text;
  return text + QLatin1Char('\t') + sequence.toString(QKeySequence::NativeText);
}

bool HasLocalFiles(const QMimeData* data) { return !DroppedLocalPaths(data).isEmpty(); }

// The middle button pastes the X11 primary selection where it was pressed:
// the press places the cursor, the release pastes.
bool PastesSelection(const QLineEdit& field, const QMouseEvent* event) {
  return event->button() == Qt::MiddleButton && !field.isReadOnly() &&
         QGuiApplication::clipboard()->supportsSelection();
}

}  // namespace

BlockCutCopyEdit::BlockCutCopyEdit(QWidget* parent) : QLineEdit(parent) {
  setDragEnabled(false);  // selected text cannot be dragged out
}

std::optional<QString> BlockCutCopyEdit::Pasted(const QString& text) { return text; }

std::optional<QString> KeyEdit::Pasted(const QString& text) {
  const PastedKey key = CleanPastedKey(text.toStdString());
  if (!key.y) return QString::fromStdString(key.text);
  emit keyPairPasted(QString::fromStdString(key.text), QString::fromStdString(*key.y));
  return std::nullopt;
}

void BlockCutCopyEdit::PasteFrom(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const std::optional<QString> text = Pasted(QGuiApplication::clipboard()->text(mode));
  if (!text || (text->isEmpty() && !hasSelectedText())) return;
  insert(*text);
}

void BlockCutCopyEdit::keyPressEvent(QKeyEvent* event) {
  // Dropping the request is all: neither clipboard nor field changes.
  if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    PasteFrom(QClipboard::Clipboard);
    event->accept();
    return;
  }
  PrimarySelectionGuard guard(MaySelect(*this, event));
  QLineEdit::keyPressEvent(event);
}

void BlockCutCopyEdit::mousePressEvent(QMouseEvent* event) {
  if (PastesSelection(*this, event)) {
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void BlockCutCopyEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (PastesSelection(*this, event)) {
    deselect();
    PasteFrom(QClipboard::Selection);
    event->accept();
    return;
  }
  PrimarySelectionGuard guard(event->button() == Qt::LeftButton && hasSelectedText());
  QLineEdit::mouseReleaseEvent(event);
}

QMenu* BlockCutCopyEdit::CreateBlockedContextMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("BlockedContextMenu"));
  const bool editable = !isReadOnly();
  if (editable) {
    QAction* undoAction = menu->addAction(WithShortcut(QStringLiteral("&Rückgängig"), QKeySequence::Undo), this,
                                          &QLineEdit::undo);
    undoAction->setObjectName(QStringLiteral("edit-undo"));
    undoAction->setEnabled(isUndoAvailable());
    QAction* redoAction = menu->addAction(WithShortcut(QStringLiteral("&Wiederherstellen"), QKeySequence::Redo),
                                          this, &QLineEdit::redo);
    redoAction->setObjectName(QStringLiteral("edit-redo"));
    redoAction->setEnabled(isRedoAvailable());
    menu->addSeparator();
    QAction* pasteAction = menu->addAction(WithShortcut(QStringLiteral("&Einfügen"), QKeySequence::Paste), this,
                                           [this] { PasteFrom(QClipboard::Clipboard); });
    pasteAction->setObjectName(QStringLiteral("edit-paste"));
    pasteAction->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    QAction* deleteAction = menu->addAction(QStringLiteral("&Löschen"), this, &QLineEdit::del);
    deleteAction->setObjectName(QStringLiteral("edit-delete"));
    deleteAction->setEnabled(hasSelectedText());
    menu->addSeparator();
  }
  QAction* selectAllAction = menu->addAction(WithShortcut(QStringLiteral("&Alles auswählen"), QKeySequence::SelectAll),
                                             this, &QLineEdit::selectAll);
  selectAllAction->setObjectName(QStringLiteral("select-all"));
  selectAllAction->setEnabled(!text().isEmpty());
  return menu;
}

void BlockCutCopyEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateBlockedContextMenu();
  PrimarySelectionGuard guard(true);
  menu->exec(event->globalPos());
  delete menu;
}

// A file dragged onto the field is meant for the window (open a telegram),
// not as text for the field: leave such drags to the parent.
void BlockCutCopyEdit::dragEnterEvent(QDragEnterEvent* event) {
  if (HasLocalFiles(event->mimeData())) {
    event->ignore();
    return;
  }
  QLineEdit::dragEnterEvent(event);
}

void BlockCutCopyEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (HasLocalFiles(event->mimeData())) {
    event->ignore();
    return;
  }
  QLineEdit::dragMoveEvent(event);
}

void BlockCutCopyEdit::dropEvent(QDropEvent* event) {
  if (HasLocalFiles(event->mimeData())) {
    event->ignore();
    return;
  }
  const QMimeData* data = event->mimeData();
  if (!data || !data->hasText() || isReadOnly()) {
    QLineEdit::dropEvent(event);
    return;
  }
  // QLineEdit places and inserts the text; it gets the text as Pasted() makes it.
  const std::optional<QString> text = Pasted(data->text());
  if (!text) {
    event->acceptProposedAction();
    return;
  }
  QMimeData pasted;
  pasted.setText(*text);
  QDropEvent inner(event->position(), event->possibleActions(), &pasted, event->buttons(), event->modifiers(),
                   event->type());
  inner.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&inner);
  event->setDropAction(inner.dropAction());
  event->setAccepted(inner.isAccepted());
}

}  // namespace ravelin::forms

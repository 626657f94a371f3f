// SPDX-License-Identifier: Apache-2.0
// The four long fields never hand their text to a clipboard: not by the copy
// and cut keys, not by their context menu, not by selecting (the X11 primary
// selection). Pasting into the key fields works and stops at 48 characters.
// Runs on the offscreen platform and, where an X server is at hand, on xcb.
#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include "GuiTestSupport.h"
#include "forms/BlockCutCopyEdit.h"

using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

const QString kBefore = QStringLiteral("vorher im Zwischenspeicher");
const QString kKey = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

// A window whose four long fields hold text: R and S from a telegram, X and Y typed.
void Prepare(Harness& h) {
  h.OpenDefaultTelegram();
  h.Field("Ed_PublicKey_X")->setText(kKey);
  h.Field("Ed_PublicKey_Y")->setText(kKey);
  h.Main().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Main()));
}

}  // namespace

class ClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  void copyAndCutKeysLeaveClipboardAndField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char* field : {"Ed_PublicKey_X", "Ed_PublicKey_Y", "Ed_Telegramm_Sign_Teil1", "Ed_Telegramm_Sign_Teil2"}) {
      QTest::addRow("%s Ctrl+C", field) << field << int(Qt::Key_C) << int(Qt::ControlModifier);
      QTest::addRow("%s Ctrl+X", field) << field << int(Qt::Key_X) << int(Qt::ControlModifier);
      QTest::addRow("%s Ctrl+Insert", field) << field << int(Qt::Key_Insert) << int(Qt::ControlModifier);
      QTest::addRow("%s Shift+Delete", field) << field << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
      QTest::addRow("%s Copy key", field) << field << int(Qt::Key_Copy) << int(Qt::NoModifier);
      QTest::addRow("%s Cut key", field) << field << int(Qt::Key_Cut) << int(Qt::NoModifier);
    }
  }
  void copyAndCutKeysLeaveClipboardAndField() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Harness h;
    Prepare(h);
    QLineEdit* edit = h.Field(field.toLatin1().constData());
    const QString text = edit->text();
    QVERIFY(!text.isEmpty());
    Clipboard()->setText(kBefore);
    edit->setFocus();
    edit->selectAll();
    // Sent as the platform delivers them: the shortcut check first, then the key.
    QKeyEvent shortcut(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(edit, &shortcut);
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(edit, &release);
    QCOMPARE(Clipboard()->text(), kBefore);
    QCOMPARE(edit->text(), text);
  }

  // Only the four long fields are filtered: the other fields of the view copy as any field does.
  void otherViewFieldsStillCopy() {
    Harness h;
    Prepare(h);
    const char* const filtered[] = {"Ed_PublicKey_X", "Ed_PublicKey_Y", "Ed_Telegramm_Sign_Teil1", "Ed_Telegramm_Sign_Teil2"};
    for (QLineEdit* edit : h.Main().findChildren<QLineEdit*>()) {
      const bool isFiltered = std::find_if(std::begin(filtered), std::end(filtered), [edit](const char* name) {
                                return edit->objectName() == QLatin1String(name);
                              }) != std::end(filtered);
      QCOMPARE(qobject_cast<BlockCutCopyEdit*>(edit) != nullptr, isFiltered);
    }
    QLineEdit* sender = h.Field("Ed_Telegramm_Absender");
    QCOMPARE(sender->text(), QStringLiteral("B"));
    Clipboard()->setText(kBefore);
    sender->setFocus();
    sender->selectAll();
    QTest::keyClick(sender, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard()->text(), QStringLiteral("B"));
  }

  // Every entry of the menu, run with text selected, leaves the clipboard alone.
  void contextMenuOffersNoCopyOrCut() {
    Harness h;
    Prepare(h);
    for (const char* name : {"Ed_PublicKey_X", "Ed_Telegramm_Sign_Teil1"}) {
      auto* edit = qobject_cast<BlockCutCopyEdit*>(h.Field(name));
      QVERIFY(edit);
      Clipboard()->setText(kBefore);
      edit->selectAll();
      QMenu* menu = edit->CreateBlockedContextMenu();
      QStringList entries;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        entries << action->objectName();
        if (action->objectName() == QLatin1String("edit-paste")) continue;  // tested below
        edit->selectAll();
        action->trigger();
        QCOMPARE(Clipboard()->text(), kBefore);
      }
      delete menu;
      QVERIFY2(!entries.isEmpty(), name);
    }
  }

  void selectedTextCannotBeDraggedOut() {
    Harness h;
    for (const char* name : {"Ed_PublicKey_X", "Ed_PublicKey_Y", "Ed_Telegramm_Sign_Teil1", "Ed_Telegramm_Sign_Teil2"})
      QVERIFY2(!h.Field(name)->dragEnabled(), name);
  }

  void pasteWorksAndStopsAt48Characters() {
    Harness h;
    Prepare(h);
    QLineEdit* x = h.Field("Ed_PublicKey_X");
    x->clear();
    Clipboard()->setText(kKey + QStringLiteral("FFFF\n"));
    x->setFocus();
    QTest::keyClick(x, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(x->text(), kKey);

    // Pasting into a field that already holds text adds only what fits.
    QLineEdit* y = h.Field("Ed_PublicKey_Y");
    y->setText(QStringLiteral("AB"));
    y->end(false);
    Clipboard()->setText(kKey);
    QTest::keyClick(y, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(y->text(), QStringLiteral("AB") + kKey.left(46));

    // The context menu's paste does the same.
    auto* edit = qobject_cast<BlockCutCopyEdit*>(x);
    x->clear();
    QMenu* menu = edit->CreateBlockedContextMenu();
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(paste);
    QVERIFY(paste->isEnabled());
    paste->trigger();
    delete menu;
    QCOMPARE(x->text(), kKey);
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
  }

  // Selecting with keys or the mouse must not make the text pasteable by a
  // middle click. A plain QLineEdit under the same steps shows that the
  // steps would hand it over.
  void selectingLeavesThePrimarySelection() {
    if (!Clipboard()->supportsSelection()) QSKIP("this platform has no primary selection");
    Harness h;
    Prepare(h);

    QLineEdit plain;
    plain.setText(kKey);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    Clipboard()->setText(kBefore, QClipboard::Selection);
    SelectByKeys(&plain);
    QCOMPARE(Clipboard()->text(QClipboard::Selection), kKey);  // the steps do copy in a plain field
    Clipboard()->setText(kBefore, QClipboard::Selection);
    plain.deselect();
    SelectByMouse(&plain);
    QVERIFY(plain.hasSelectedText());
    QCOMPARE(Clipboard()->text(QClipboard::Selection), plain.selectedText());

    for (const char* name : {"Ed_PublicKey_X", "Ed_PublicKey_Y", "Ed_Telegramm_Sign_Teil1", "Ed_Telegramm_Sign_Teil2"}) {
      QLineEdit* edit = h.Field(name);
      Clipboard()->setText(kBefore, QClipboard::Selection);
      SelectByKeys(edit);
      QVERIFY2(edit->hasSelectedText(), name);
      QCOMPARE(Clipboard()->text(QClipboard::Selection), kBefore);

      edit->deselect();
      SelectByMouse(edit);
      QVERIFY2(edit->hasSelectedText(), name);
      QCOMPARE(Clipboard()->text(QClipboard::Selection), kBefore);
    }
  }

 private:
  static void SelectByMouse(QLineEdit* edit) {
    const int y = edit->height() / 2;
    QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(8, y));
    QTest::mouseMove(edit, QPoint(edit->width() / 2, y));
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, y));
  }

  static void SelectByKeys(QLineEdit* edit) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
  }
};

RAVELIN_GUI_TEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"

// SPDX-License-Identifier: Apache-2.0
// A key copied from a mail or a web page comes with blanks and line breaks
// around it. Every way of pasting it into a key field (Ctrl+V, Shift+Insert,
// the context menu, the middle button, dropping the text) trims them before
// the 48-character limit applies. Runs on the offscreen platform and, for the
// middle button's X11 primary selection, on xcb.
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "GuiTestSupport.h"
#include "forms/BlockCutCopyEdit.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin;
using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

const fixture::TestKey kKey = fixture::MakeKey(1);

enum class Way { CtrlV, ShiftInsert, ContextMenu, MiddleButton, DroppedText };

// Pastes `text` into `field` the way a user would.
void PasteInto(BlockCutCopyEdit* field, Way way, const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  field->setFocus();
  switch (way) {
    case Way::CtrlV:
      clipboard->setText(text);
      QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      break;
    case Way::ShiftInsert:
      clipboard->setText(text);
      QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Way::ContextMenu: {
      clipboard->setText(text);
      QMenu* menu = field->CreateBlockedContextMenu();
      QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
      QVERIFY(paste);
      paste->trigger();
      delete menu;
      break;
    }
    case Way::MiddleButton:
      clipboard->setText(text, QClipboard::Selection);
      QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, QPoint(field->width() - 4, field->height() / 2));
      break;
    case Way::DroppedText: {
      QMimeData data;
      data.setText(text);
      const QPointF where(field->width() - 4, field->height() / 2);
      QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(field, &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(field, &drop);
      QVERIFY(drop.isAccepted());
      break;
    }
  }
}

bool Available(Way way) { return way != Way::MiddleButton || QGuiApplication::clipboard()->supportsSelection(); }

}  // namespace

Q_DECLARE_METATYPE(Way)

class PasteTest : public QObject {
  Q_OBJECT

 private slots:
  void pastedKeyLosesBlanksAndLineBreaksAroundIt_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    const QString x = QString::fromStdString(kKey.x);
    const struct {
      const char* name;
      QString pasted;
      QString expected;
    } texts[] = {
        {"blank before, line break after", QStringLiteral(" ") + x + QStringLiteral("\n"), x},
        {"tabs and CR LF", QStringLiteral("\t\t") + x + QStringLiteral("  \r\n"), x},
        {"no-break spaces from a web page", QChar(0xA0) + x + QChar(0xA0), x},
        {"the key as it is", x, x},
        {"longer than 48 after trimming: cut at 48", QStringLiteral(" ") + x + QStringLiteral("FF\n"), x},
        {"blanks inside stay", QStringLiteral(" 29 75\n"), QStringLiteral("29 75")},
    };
    const struct {
      const char* name;
      Way way;
    } ways[] = {{"Ctrl+V", Way::CtrlV},
                {"Shift+Insert", Way::ShiftInsert},
                {"context menu", Way::ContextMenu},
                {"middle button", Way::MiddleButton},
                {"dropped text", Way::DroppedText}};
    for (const auto& way : ways)
      for (const auto& text : texts)
        QTest::addRow("%s, %s", way.name, text.name) << way.way << text.pasted << text.expected;
  }
  void pastedKeyLosesBlanksAndLineBreaksAroundIt() {
    QFETCH(Way, way);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    if (!Available(way)) QSKIP("no X11 primary selection on this platform; the xcb run covers it");
    Harness h;
    h.Main().show();
    h.Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.Main()));
    h.OpenDefaultTelegram();
    auto* x = qobject_cast<BlockCutCopyEdit*>(h.Field("Ed_PublicKey_X"));
    QVERIFY(x);
    PasteInto(x, way, pasted);
    QCOMPARE(x->text(), expected);
  }

  // Both parts pasted from a mail make the check possible, and it succeeds.
  void keysPastedFromAMailCheckIntact() {
    Harness h;
    h.Main().show();
    h.Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.Main()));
    h.OpenDefaultTelegram();
    PasteInto(qobject_cast<BlockCutCopyEdit*>(h.Field("Ed_PublicKey_X")), Way::CtrlV,
              QStringLiteral("  ") + QString::fromStdString(kKey.x) + QStringLiteral("\r\n"));
    PasteInto(qobject_cast<BlockCutCopyEdit*>(h.Field("Ed_PublicKey_Y")), Way::ContextMenu,
              QStringLiteral("\n") + QString::fromStdString(kKey.y) + QStringLiteral(" \n"));
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
    h.Check();
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Signatur überprüft: DSfG Telegramm unversehrt"));
  }

  // A paste replaces the selected text and is one step of undo.
  void pasteReplacesTheSelectionAndUndoes() {
    Harness h;
    h.Main().show();
    h.Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.Main()));
    h.OpenDefaultTelegram();
    QLineEdit* x = h.Field("Ed_PublicKey_X");
    h.Type(x, QStringLiteral("0011"));
    x->setSelection(1, 2);
    PasteInto(qobject_cast<BlockCutCopyEdit*>(x), Way::CtrlV, QStringLiteral(" AB\n"));
    QCOMPARE(x->text(), QStringLiteral("0AB1"));
    x->undo();
    QCOMPARE(x->text(), QStringLiteral("0011"));
  }

  // The signature fields are read-only: no way of pasting changes them.
  void signatureFieldsTakeNoPaste() {
    Harness h;
    h.Main().show();
    h.Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.Main()));
    h.OpenDefaultTelegram();
    auto* r = qobject_cast<BlockCutCopyEdit*>(h.Field("Ed_Telegramm_Sign_Teil1"));
    const QString before = r->text();
    QGuiApplication::clipboard()->setText(QStringLiteral("FF"));
    r->setFocus();
    QTest::keyClick(r, Qt::Key_V, Qt::ControlModifier);
    r->PasteFrom(QClipboard::Clipboard);
    QCOMPARE(r->text(), before);
  }
};

RAVELIN_GUI_TEST_MAIN(PasteTest)
#include "PasteTest.moc"

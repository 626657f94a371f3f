// SPDX-License-Identifier: Apache-2.0
// A key copied from a mail or a web page comes with blanks and line breaks
// around and inside it. Every way of pasting it into a key field (Ctrl+V,
// Shift+Insert, the context menu, the middle button, dropping the text)
// removes them before the 48-character limit applies; "X;Y" and a key-file
// line fill both fields. Runs on the offscreen platform and, for the
// middle button's X11 primary selection, on xcb.
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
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
      // The menu is deleted here once its paste action has run. The action is found by its object
      // name, and QVERIFY returns only from this helper: the failure is still recorded, and the
      // caller's comparisons then see an unchanged field.
      QMenu* menu = field->CreateBlockedContextMenu();
      QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
      QVERIFY(paste);
      paste->trigger();
      delete menu;
      break;
    }
    case Way::MiddleButton:
      // The middle button reads the Selection clipboard, not the main one. The click point, 4 px
      // inside the right edge at mid-height, lies within the field for any width above 4.
      clipboard->setText(text, QClipboard::Selection);
      QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, QPoint(field->width() - 4, field->height() / 2));
      break;
    case Way::DroppedText: {
      // The drag-enter must be accepted before the drop is sent, as in a real drag. Both events
      // point at this one QMimeData, which lives until the end of the block.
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

// True for every way but the middle button, which needs a clipboard with a selection mode; where
// there is none, those rows are skipped rather than failed.
bool Available(Way way) { return way != Way::MiddleButton || QGuiApplication::clipboard()->supportsSelection(); }

}  // namespace

// Lets Way serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Way)

class PasteTest : public QObject {
  Q_OBJECT

 private slots:
  // Five ways times eleven texts give 55 rows, each named "way, text".
  void pastedKeyLosesBlanksAndLineBreaks_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expectedX");
    QTest::addColumn<QString>("expectedY");
    const QString x = QString::fromStdString(kKey.x), y = QString::fromStdString(kKey.y);
    QString groups;  // X in groups of four, as a mail shows it
    // X split into blocks of four joined by single blanks; a 48-character X gives 12 blocks and 11
    // blanks, 59 characters in all.
    for (int i = 0; i < x.size(); i += 4) groups += (i ? QStringLiteral(" ") : QString()) + x.mid(i, 4);
    const QString nbsp(QChar(0xA0));
    const struct {
      const char* name;
      const char* field;
      QString pasted;
      QString x, y;
    } texts[] = {
        {"blank before, line break after", "X", QStringLiteral(" ") + x + QStringLiteral("\n"), x, QString()},
        {"tabs and CR LF", "X", QStringLiteral("\t\t") + x + QStringLiteral("  \r\n"), x, QString()},
        {"no-break spaces from a web page", "X", nbsp + x + nbsp, x, QString()},
        {"the key as it is", "X", x, x, QString()},
        {"longer than 48 after cleaning: cut at 48", "X", QStringLiteral(" ") + x + QStringLiteral("FF\n"), x,
         QString()},
        {"blanks inside go", "X", QStringLiteral(" 29 75\n"), QStringLiteral("2975"), QString()},
        {"in groups of four", "X", groups, x, QString()},
        {"in groups with no-break spaces, broken over lines", "Y",
         QString(groups).replace(QLatin1Char(' '), nbsp).insert(25, QStringLiteral("\r\n")), QString(), x},
        {"X;Y into X", "X", x + QStringLiteral(";") + y, x, y},
        {"X;Y into Y", "Y", x + QStringLiteral(" ; ") + y + QStringLiteral(";\n"), x, y},
        {"a key-file line", "X",
         QStringLiteral("B;MRG-Station-Nord;") + x + QStringLiteral(";") + y + QStringLiteral(";\r\n"), x, y},
    };
    const struct {
      const char* name;
      Way way;
    } ways[] = {{"Ctrl+V", Way::CtrlV},
                {"Shift+Insert", Way::ShiftInsert},
                {"context menu", Way::ContextMenu},
                {"middle button", Way::MiddleButton},
                {"dropped text", Way::DroppedText}};
    // The outer loop over ways keeps each way's rows together in the run.
    for (const auto& way : ways)
      for (const auto& text : texts)
        QTest::addRow("%s, %s", way.name, text.name)
            << way.way << QString::fromLatin1(text.field) << text.pasted << text.x << text.y;
  }
  void pastedKeyLosesBlanksAndLineBreaks() {
    QFETCH(Way, way);
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, expectedX);
    QFETCH(QString, expectedY);
    if (!Available(way)) QSKIP("no X11 primary selection on this platform; the xcb run covers it");
    Harness h;
    h.Main().show();
    h.Main().activateWindow();
    // The window must be active before the paste, or setFocus in PasteInto gives the field no
    // keyboard focus and the key clicks would not paste.
    QVERIFY(QTest::qWaitForWindowActive(&h.Main()));
    h.OpenDefaultTelegram();
    // The field column only picks the target; both fields are compared afterwards, so a one-part
    // paste must also leave the other field empty.
    auto* target = qobject_cast<BlockCutCopyEdit*>(h.Field(field == QLatin1String("X") ? "Ed_PublicKey_X" : "Ed_PublicKey_Y"));
    QVERIFY(target);
    PasteInto(target, way, pasted);
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), expectedX);
    QCOMPARE(h.Field("Ed_PublicKey_Y")->text(), expectedY);
  }

  // The line under the key fields says why a field is not a key part yet;
  // the status line and the check's own message stay as they were.
  void theHintUnderTheKeyFields() {
    Harness h;
    h.Main().show();
    h.OpenDefaultTelegram();
    const QString status = h.Status();
    QLabel* hint = h.Label("L_KeyHinweis");
    QVERIFY(hint);
    QCOMPARE(hint->text(), QString());
    const QString x = QString::fromStdString(kKey.x), y = QString::fromStdString(kKey.y);
    // 47 of the 48 characters typed: the hint counts them.
    h.Type(h.Field("Ed_PublicKey_X"), x.left(47));
    QCOMPARE(hint->text(), QStringLiteral("Teil 1 (X): 47 von 48 Zeichen"));
    // The 48th character completes X, and the hint empties.
    h.Type(h.Field("Ed_PublicKey_X"), x.right(1));
    QCOMPARE(hint->text(), QString());
    QString wrong = y;
    // Index 16 is the 17th character, hence "Zeichen 17" in the hint, which counts from 1.
    wrong[16] = QLatin1Char('G');
    h.Type(h.Field("Ed_PublicKey_Y"), wrong);
    QCOMPARE(hint->text(), QStringLiteral("Teil 2 (Y): Zeichen 17 ist keine Hexadezimalziffer"));
    QCOMPARE(h.Status(), status);
    // The faulty Y does not keep the check from running; it ends in exactly one message.
    h.Check();
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Öffentlicher Schlüssel Teil 2 (Y) fehlerhaft"));
    // setText, not typing, also clears the hint.
    h.Field("Ed_PublicKey_Y")->setText(y);
    QCOMPARE(hint->text(), QString());
  }

  // Both parts pasted from a mail make the check possible, and it succeeds.
  void keysPastedFromAMailCheckIntact() {
    Harness h;
    h.Main().show();
    h.Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.Main()));
    h.OpenDefaultTelegram();
    // X arrives by Ctrl+V and Y through the context menu, so two different ways must clean alike
    // for the signature check to pass.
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
    // Selecting from index 1 with length 2 marks "01". The paste cleans " AB\n" to "AB" and gives
    // "0" + "AB" + "1" = "0AB1".
    h.Type(x, QStringLiteral("0011"));
    x->setSelection(1, 2);
    PasteInto(qobject_cast<BlockCutCopyEdit*>(x), Way::CtrlV, QStringLiteral(" AB\n"));
    QCOMPARE(x->text(), QStringLiteral("0AB1"));
    // One undo brings back "0011", so cleaning and replacing form a single undo step.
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
    // Ctrl+V goes through key handling; the direct PasteFrom call below does not, and neither may
    // change the field.
    QTest::keyClick(r, Qt::Key_V, Qt::ControlModifier);
    r->PasteFrom(QClipboard::Clipboard);
    QCOMPARE(r->text(), before);
  }
};

RAVELIN_GUI_TEST_MAIN(PasteTest)
#include "PasteTest.moc"

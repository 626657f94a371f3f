// SPDX-License-Identifier: Apache-2.0
// The main window at the keyboard: where the focus rests, the shortcuts of
// the commands, the key labels' mnemonics, Return in a key field; and the
// help window, a window of its own that Escape closes and that opens beside
// the main window.
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "GuiTestSupport.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/F_Hilfe.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin;
using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// A key as the platform delivers it to the widget that has the focus, so
// that shortcuts get their turn first.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  QVERIFY(target);
  QTest::keyClick(target, Qt::Key(key), modifiers);
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Wherever the check is disabled and the focus had to move, it rests on
  // "Hilfe", never on "Abbrechen", where one Space would end the program.
  void focusRestsOnHelpWhileTheCheckIsDisabled_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("start") << "start";
    QTest::newRow("failed open from a key field") << "failed open";
    QTest::newRow("failed open from the check button") << "failed open from check";
    QTest::newRow("other sender from the check button") << "other sender";
    QTest::newRow("failed key file from the check button") << "failed key file";
  }
  void focusRestsOnHelpWhileTheCheckIsDisabled() {
    QFETCH(QString, situation);
    Harness h;
    QVERIFY(ShowActive(h.Main()));
    const fixture::TestKey key = fixture::MakeKey(1);
    if (situation != QLatin1String("start")) {
      h.OpenDefaultTelegram();
      if (situation == QLatin1String("failed open")) {
        h.Field("Ed_PublicKey_X")->setFocus();
      } else {
        h.TypeKey(key.x, key.y);
        QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
        h.Button("Bt_CheckSignatur")->setFocus();
      }
      QCOMPARE(QApplication::focusWidget()->objectName(), situation == QLatin1String("failed open")
                                                              ? QStringLiteral("Ed_PublicKey_X")
                                                              : QStringLiteral("Bt_CheckSignatur"));
      if (situation.startsWith(QLatin1String("failed open"))) {
        h.Open(h.WriteFile(QStringLiteral("kaputt.DSfG"), "kein Telegramm"));
        QVERIFY(!h.Main().IsTelegrammGeladen());
      } else if (situation == QLatin1String("other sender")) {
        fixture::TelegramParts parts;
        parts.sender = 'C';
        h.Open(h.WriteFile(QStringLiteral("c.DSfG"), fixture::BuildTelegram(parts)));
        QVERIFY(h.Main().IsTelegrammGeladen());
      } else {
        h.OpenKeys(h.WriteFile(QStringLiteral("k.csv"), fixture::KeyFileLine('C', "", key)));
      }
      QVERIFY(!h.Button("Bt_CheckSignatur")->isEnabled());
    }
    QCOMPARE(h.Main().focusWidget(), h.Button("Bt_Hilfe"));
    QCOMPARE(QApplication::focusWidget(), h.Button("Bt_Hilfe"));

    // Space now opens the help and leaves the program running.
    Press(Qt::Key_Space);
    QVERIFY(h.Main().isVisible());
    QVERIFY(h.windows.FHilfe->isVisible());
  }

  void ctrlOOpensTheTelegramDialog() {
    Harness h;
    QVERIFY(ShowActive(h.Main()));
    const QString path = h.WriteFile(QStringLiteral("b.DSfG"), fixture::BuildTelegram(fixture::TelegramParts()));
    h.dialogs.QueueFile(path);
    Press(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(h.dialogs.requests.size(), std::size_t(1));
    QCOMPARE(h.dialogs.requests[0].title, QStringLiteral("DSfG-Datei öffnen"));
    QVERIFY(h.Main().IsTelegrammGeladen());
  }

  void ctrlKOpensTheKeyFileDialogOnlyOnceATelegramIsOpen() {
    Harness h;
    QVERIFY(ShowActive(h.Main()));
    Press(Qt::Key_K, Qt::ControlModifier);
    QVERIFY(h.dialogs.requests.empty());
    QVERIFY(h.dialogs.messages.empty());

    h.OpenDefaultTelegram();
    h.dialogs.QueueFile(h.WriteFile(QStringLiteral("k.csv"), fixture::KeyFileLine('B', "", fixture::MakeKey(1))));
    Press(Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(h.dialogs.requests.size(), std::size_t(2));
    QCOMPARE(h.dialogs.requests[1].title, QStringLiteral("Schlüssel-Datei öffnen"));
    QVERIFY(h.Main().IsSchluesselAusDatei());
  }

  void f1ShowsTheHelpWithoutBlocking() {
    Harness h;
    QVERIFY(ShowActive(h.Main()));
    Press(Qt::Key_F1);
    QVERIFY(h.windows.FHilfe->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void ctrlQEndsTheProgram() {
    Harness h;
    QVERIFY(ShowActive(h.Main()));
    Press(Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!h.Main().isVisible());
    QVERIFY(h.dialogs.messages.empty());
  }

  void shortcutsStandInTheMenu_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("open") << "DSfG_Oeffnen" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("key file") << "SchluesselDateiOeffnen" << QKeySequence(Qt::CTRL | Qt::Key_K);
    QTest::newRow("end") << "beenden1" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    QTest::newRow("help") << "AllgHilfe1" << QKeySequence(Qt::Key_F1);
  }
  void shortcutsStandInTheMenu() {
    QFETCH(QString, action);
    QFETCH(QKeySequence, shortcut);
    Harness h;
    QCOMPARE(h.Action(action.toLatin1().constData())->shortcut(), shortcut);
  }

  // Return (or Enter on the keypad) in either key field checks, once the check is possible.
  void returnInAKeyFieldChecks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("X, Return") << "Ed_PublicKey_X" << int(Qt::Key_Return);
    QTest::newRow("Y, Enter") << "Ed_PublicKey_Y" << int(Qt::Key_Enter);
  }
  void returnInAKeyFieldChecks() {
    QFETCH(QString, field);
    QFETCH(int, key);
    Harness h;
    QVERIFY(ShowActive(h.Main()));
    h.OpenDefaultTelegram();
    const fixture::TestKey right = fixture::MakeKey(1);
    QLineEdit* edit = h.Field(field.toLatin1().constData());

    // Only X typed: the check is not possible yet, and Return does nothing.
    h.Type(h.Field("Ed_PublicKey_X"), QString::fromStdString(right.x));
    edit->setFocus();
    Press(key);
    QVERIFY(h.dialogs.messages.empty());

    h.Type(h.Field("Ed_PublicKey_Y"), QString::fromStdString(right.y));
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
    edit->setFocus();
    Press(key);
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, QStringLiteral("Überprüfung der Signatur"));
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Signatur überprüft: DSfG Telegramm unversehrt"));
  }

  // Alt+X and Alt+Y move the focus to their field once the key entry is enabled.
  void keyLabelMnemonicsMoveTheFocus_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");
    QTest::newRow("Alt+X") << int(Qt::Key_X) << "Ed_PublicKey_X";
    QTest::newRow("Alt+Y") << int(Qt::Key_Y) << "Ed_PublicKey_Y";
  }
  void keyLabelMnemonicsMoveTheFocus() {
    QFETCH(int, key);
    QFETCH(QString, field);
    Harness h;
    QVERIFY(ShowActive(h.Main()));
    QCOMPARE(h.Label(field == QLatin1String("Ed_PublicKey_X") ? "L_PublicKey_X" : "L_PublicKey_Y")->buddy(),
             h.Field(field.toLatin1().constData()));
    Press(key, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), h.Button("Bt_Hilfe"));  // key entry still disabled

    h.OpenDefaultTelegram();
    Press(key, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), h.Field(field.toLatin1().constData()));
  }

  // The help is a window of its own: no parent, no owner the window manager
  // would keep it above, and the main window stays usable beside it.
  // Ctrl+Tab and Ctrl+PgDn show the data window's next page, Ctrl+Shift+Tab
  // and Ctrl+PgUp the previous one, wherever the focus rests in the window.
  void pageKeysSwitchTheDataWindowsPages() {
    Harness h;
    h.Main().show();
    h.OpenDefaultTelegram();
    QDialog* data = h.windows.DSfG_Nutzdaten;
    auto* pages = data->findChild<QTabWidget*>(QStringLiteral("Tab_Nutzdaten"));
    QVERIFY(pages);
    data->show();
    data->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(data));
    pages->setCurrentIndex(0);
    QWidget* table = pages->currentWidget();
    table->setFocus();
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int page;
    } steps[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                 {Qt::Key_Tab, Qt::ControlModifier, 0},
                 {Qt::Key_PageDown, Qt::ControlModifier, 1},
                 {Qt::Key_PageDown, Qt::ControlModifier, 0},
                 {Qt::Key_PageUp, Qt::ControlModifier, 1},
                 {Qt::Key_PageUp, Qt::ControlModifier, 0},
                 {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1}};
    for (const auto& step : steps) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus && data->isAncestorOf(focus));
      QTest::keyClick(focus, step.key, step.modifiers);
      QCOMPARE(pages->currentIndex(), step.page);
    }
    // On the chart page the keys work from the chart and from the list of DELs too.
    for (const char* name : {"Chart_Verlauf", "Lst_Reihen"}) {
      pages->setCurrentIndex(1);
      QWidget* inner = pages->currentWidget()->findChild<QWidget*>(QLatin1String(name));
      QVERIFY(inner);
      inner->setFocus();
      QTest::keyClick(inner, Qt::Key_PageDown, Qt::ControlModifier);
      QCOMPARE(pages->currentIndex(), 0);
    }
    data->close();
  }

  void helpIsAnIndependentWindow() {
    Harness h;
    QVERIFY(ShowActive(h.Main()));
    h.Button("Bt_Hilfe")->click();
    TFHilfe* help = h.windows.FHilfe;
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->parentWidget(), nullptr);
    QCOMPARE(help->windowType(), Qt::Window);
    QVERIFY(help->windowHandle());
    QCOMPARE(help->windowHandle()->transientParent(), nullptr);
    QCOMPARE(help->windowTitle(), QStringLiteral("Hilfe"));

    QVERIFY(ShowActive(h.Main()));
    QVERIFY(help->isVisible());
    h.OpenDefaultTelegram();
    QVERIFY(h.Main().IsTelegrammGeladen());
  }

  void escapeClosesTheHelp_data() {
    QTest::addColumn<bool>("memoFocused");
    QTest::newRow("window") << false;
    QTest::newRow("text clicked first") << true;
  }
  void escapeClosesTheHelp() {
    QFETCH(bool, memoFocused);
    Harness h;
    QVERIFY(ShowActive(h.Main()));
    h.Action("AllgHilfe1")->trigger();
    TFHilfe* help = h.windows.FHilfe;
    QVERIFY(QTest::qWaitForWindowActive(help));
    auto* memo = help->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    if (memoFocused) {
      QTest::mouseClick(memo->viewport(), Qt::LeftButton);
      QCOMPARE(QApplication::focusWidget(), memo);
    }
    Press(Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    QVERIFY(h.Main().isVisible());

    // Shown again, it is the same window with the same text.
    h.Action("AllgHilfe1")->trigger();
    QVERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), TFHilfe::HelpLines());
  }

  // Frames as the window manager draws them; the screen's usable area.
  void helpWindowGoesBesideTheMainWindow_data() {
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    // The help window's frame is 663 x 623 in every row.
    QTest::newRow("right has room") << QRect(10, 20, 835, 560) << QRect(0, 0, 1920, 1080) << QPoint(853, 20);
    QTest::newRow("left has room") << QRect(1000, 50, 835, 560) << QRect(0, 0, 1920, 1080) << QPoint(329, 50);
    QTest::newRow("neither: right edge of the screen") << QRect(200, 30, 835, 560) << QRect(0, 0, 1280, 1024)
                                                       << QPoint(617, 30);
    QTest::newRow("main low on the screen: help moves up") << QRect(0, 700, 835, 560) << QRect(0, 0, 1920, 1080)
                                                           << QPoint(843, 457);
    QTest::newRow("panel on top: not under it") << QRect(0, 0, 835, 560) << QRect(0, 32, 1920, 1048)
                                                << QPoint(843, 32);
    QTest::newRow("second screen right of the first") << QRect(1930, 10, 835, 560) << QRect(1920, 0, 1920, 1080)
                                                      << QPoint(2773, 10);
    QTest::newRow("screen smaller than the help") << QRect(0, 0, 835, 560) << QRect(0, 0, 640, 480)
                                                  << QPoint(0, 0);
  }
  void helpWindowGoesBesideTheMainWindow() {
    QFETCH(QRect, mainFrame);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(HelpWindowPosition(mainFrame, QSize(663, 623), available), expected);
  }

  // Opened from the window, the help sits beside it where the screen has room.
  void helpOpensBesideTheMainWindowOnItsScreen() {
    Harness h;
    QVERIFY(ShowActive(h.Main()));
    h.Main().move(0, 0);
    h.Button("Bt_Hilfe")->click();
    TFHilfe* help = h.windows.FHilfe;
    QVERIFY(QTest::qWaitForWindowExposed(help));
    const QRect screen = h.Main().screen()->availableGeometry();
    const QSize helpFrame = help->size() + (h.Main().frameGeometry().size() - h.Main().geometry().size());
    QCOMPARE(help->pos(), HelpWindowPosition(h.Main().frameGeometry(), helpFrame, screen));
    QVERIFY(screen.contains(help->frameGeometry().topLeft()));
  }
};

RAVELIN_GUI_TEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"

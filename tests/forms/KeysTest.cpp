// SPDX-License-Identifier: Apache-2.0
// The key-file command and the key fields' rule: what each outcome shows in
// the status line and the box, and which controls it leaves enabled.
#include <QTest>

#include "GuiTestSupport.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin::forms;
using namespace ravelin::forms::testing;
namespace fixture = ravelin::fixture;

namespace {

// Caption shared by the key-file dialog request and every box the command shows; the tests compare
// both against this one value.
const QString kCaption = QStringLiteral("Schlüssel-Datei öffnen");

// Reads both the button and the menu item. If they ever differ, qFatal aborts the whole test
// process rather than failing one case, so every call also checks that the two are switched
// together.
bool CheckEnabled(Harness& h) {
  const bool button = h.Button("Bt_CheckSignatur")->isEnabled();
  const bool menu = h.Action("Menu_Signatur_pruefen")->isEnabled();
  if (button != menu) qFatal("button and menu item disagree");
  return button;
}

// A window with the default telegram (sender B) and a key typed by hand.
void OpenWithTypedKey(Harness& h) {
  // Both parts are 48 characters long, the length at which typing enables the check (47 is not
  // enough; see typingBothKeyPartsEnablesTheCheck). Because the key is typed, IsSchluesselAusDatei
  // stays false.
  h.OpenDefaultTelegram();
  h.Type(h.Field("Ed_PublicKey_X"), QString(48, QLatin1Char('A')));
  h.Type(h.Field("Ed_PublicKey_Y"), QString(48, QLatin1Char('B')));
}

}  // namespace

class KeysTest : public QObject {
  Q_OBJECT

 private slots:
  void keyOfTheSenderIsTakenFromTheFile() {
    Harness h;
    h.OpenDefaultTelegram();
    const fixture::TestKey keyB = fixture::MakeKey(1);
    const fixture::TestKey keyC = fixture::MakeKey(2);
    // A header line, then sender C's key before sender B's. Taking the first line would fill keyC,
    // so the fields showing keyB proves the line is chosen by the telegram's sender B; the count
    // of 2 shows the header is not counted.
    const QString path = h.WriteFile(
        QStringLiteral("keys.csv"), "EADR;Absenderkennung;Key_x;Key_y;\r\n" + fixture::KeyFileLine('C', "Sued", keyC) +
                                        fixture::KeyFileLine('B', "Nord", keyB));
    h.OpenKeys(path);

    QCOMPARE(h.dialogs.requests.back().title, kCaption);
    QCOMPARE(h.dialogs.requests.back().filter, QStringLiteral("Comma Separated Values|*.csv|Alle Dateien|*.*"));
    QVERIFY(h.dialogs.messages.empty());
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), QString::fromStdString(keyB.x));
    QCOMPARE(h.Field("Ed_PublicKey_Y")->text(), QString::fromStdString(keyB.y));
    QCOMPARE(h.Status(), QStringLiteral("Schlüssel-Datei <%1> geöffnet").arg(path));
    QCOMPARE(h.Main().SchluesselAnzahl(), 2);
    QVERIFY(h.Main().IsSchluesselAusDatei());
    QVERIFY(CheckEnabled(h));
  }

  // The sender "[" shows as "Ä", but the key line must name the byte "[".
  void keySelectionComparesTheAddressByte() {
    Harness h;
    fixture::TelegramParts parts;
    parts.sender = '[';
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
    QCOMPARE(h.Field("Ed_Telegramm_Absender")->text(), QStringLiteral("Ä"));
    const fixture::TestKey key = fixture::MakeKey(5);
    // The first line names byte 0xC4, the Latin-1 code of the shown "Ä". A lookup by the displayed
    // text would pick MakeKey(6); the fields must instead hold key 5 from the "[" line.
    h.OpenKeys(h.WriteFile(QStringLiteral("keys.csv"),
                           fixture::KeyFileLine('\xC4', "", fixture::MakeKey(6)) + fixture::KeyFileLine('[', "", key)));
    QVERIFY(h.dialogs.messages.empty());
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), QString::fromStdString(key.x));
  }

  void failuresClearTheKeysAndDisableTheCheck_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // Sender B has no line here: 'C' is another sender, and lowercase 'b' must not match 'B'. This
    // row therefore expects the no-match message, not the no-valid-keys one.
    const std::string otherSenders = fixture::KeyFileLine('C', "", fixture::MakeKey(2)) +
                                     fixture::KeyFileLine('b', "", fixture::MakeKey(3));
    // The only line for B holds short key parts and gets the same message as an empty file.
    QTest::newRow("no valid lines") << QByteArray("EADR;Absenderkennung;Key_x;Key_y;\r\nB;;123;456;\r\n")
                                    << "Schlüsseldatei enthält keine gültigen Schlüssel";
    QTest::newRow("empty file") << QByteArray() << "Schlüsseldatei enthält keine gültigen Schlüssel";
    QTest::newRow("no key for the sender") << QByteArray::fromStdString(otherSenders)
                                           << "Analyse der Schlüssel: Keine passenden Schlüssel gefunden";
  }
  void failuresClearTheKeysAndDisableTheCheck() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    Harness h;
    OpenWithTypedKey(h);
    QVERIFY(CheckEnabled(h));
    // The keys are cleared and the check disabled before the status line and the box.
    QString statusWhileBoxShown;
    bool clearedWhileBoxShown = false;
    h.dialogs.onMessage = [&](const ScriptedDialogs::ShownMessage&) {
      statusWhileBoxShown = h.Status();
      clearedWhileBoxShown = h.Field("Ed_PublicKey_X")->text().isEmpty() &&
                             h.Field("Ed_PublicKey_Y")->text().isEmpty() && !CheckEnabled(h) &&
                             !h.Main().IsSchluesselAusDatei();
    };
    h.OpenKeys(h.WriteFile(QStringLiteral("keys.csv"), content.toStdString()));

    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, kCaption);
    QCOMPARE(h.dialogs.messages[0].text, message);
    QCOMPARE(statusWhileBoxShown, message);
    QVERIFY(clearedWhileBoxShown);
    QCOMPARE(h.Status(), message);
    VerifyKeysCleared(h);
    // A failed key file touches only the keys: the telegram stays loaded and the fields stay open
    // for typing.
    QVERIFY(h.Main().IsTelegrammGeladen());
    QVERIFY(h.Field("Ed_PublicKey_X")->isEnabled());
  }

  // The status line and the box word this failure differently.
  void unreadableFileHasItsOwnTexts() {
    Harness h;
    OpenWithTypedKey(h);
    QString statusWhileBoxShown;
    h.dialogs.onMessage = [&](const ScriptedDialogs::ShownMessage&) { statusWhileBoxShown = h.Status(); };
    // This name is never written into the temporary folder, so opening it fails.
    h.OpenKeys(h.dir.filePath(QStringLiteral("fehlt.csv")));
    QCOMPARE(statusWhileBoxShown, QStringLiteral("Fehler beim Öffnen der Schlüssel-Datei"));
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, kCaption);
    // The box and the status line differ by one word; each text is pinned as it stands.
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Fehler beim Öffnen des Schlüssel-Datei"));
    QCOMPARE(h.Status(), QStringLiteral("Fehler beim Öffnen der Schlüssel-Datei"));
    VerifyKeysCleared(h);
  }

  void withoutTelegramNoDialogIsShown() {
    Harness h;
    // A file is queued, but the command returns before asking for one, so no request is recorded.
    h.dialogs.QueueFile(h.WriteFile(QStringLiteral("keys.csv"), fixture::KeyFileLine('B', "", fixture::MakeKey(1))));
    h.Main().SchluesselDateiOeffnenClick();
    QVERIFY(h.dialogs.requests.empty());
    const QString text = QStringLiteral("Es liegt noch kein DSfG-Telegramm vor, bitte erst DSfG-Telegramm öffnen");
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, kCaption);
    QCOMPARE(h.dialogs.messages[0].text, text);
    QCOMPARE(h.Status(), text);
    VerifyKeysCleared(h);
    // Without a telegram the key fields stay disabled.
    QVERIFY(!h.Field("Ed_PublicKey_X")->isEnabled());
  }

  void cancelChangesNothing() {
    Harness h;
    OpenWithTypedKey(h);
    const QString status = h.Status();
    // Answering with nullopt cancels the dialog. The second request is this command's; the first
    // came from OpenDefaultTelegram.
    h.dialogs.QueueFile(std::nullopt);
    h.Main().SchluesselDateiOeffnenClick();
    QCOMPARE(h.dialogs.requests.size(), std::size_t(2));
    QVERIFY(h.dialogs.messages.empty());
    QCOMPARE(h.Status(), status);
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), QString(48, QLatin1Char('A')));
    QCOMPARE(h.Field("Ed_PublicKey_Y")->text(), QString(48, QLatin1Char('B')));
    QVERIFY(CheckEnabled(h));
    QVERIFY(!h.Main().IsSchluesselAusDatei());
  }

  void typingBothKeyPartsEnablesTheCheck() {
    Harness h;
    h.OpenDefaultTelegram();
    h.Type(h.Field("Ed_PublicKey_X"), QString(48, QLatin1Char('1')));
    h.Type(h.Field("Ed_PublicKey_Y"), QString(47, QLatin1Char('2')));
    QVERIFY(!CheckEnabled(h));
    // Brings Y to 48 characters; only now are both parts long enough.
    h.Type(h.Field("Ed_PublicKey_Y"), QStringLiteral("2"));  // the 48th character
    QVERIFY(CheckEnabled(h));
    // The rule never disables: a shortened key part leaves the check enabled.
    QTest::keyClick(h.Field("Ed_PublicKey_Y"), Qt::Key_Backspace);
    QCOMPARE(h.Field("Ed_PublicKey_Y")->text().size(), 47);
    QVERIFY(CheckEnabled(h));
    h.Field("Ed_PublicKey_X")->clear();
    QVERIFY(CheckEnabled(h));
  }

  void keyRuleRefusesWithoutTelegram() {
    Harness h;
    // The fields are disabled; a program that fills them anyway gains nothing.
    h.Field("Ed_PublicKey_X")->setText(QString(48, QLatin1Char('1')));
    h.Field("Ed_PublicKey_Y")->setText(QString(48, QLatin1Char('2')));
    h.Main().CheckKeys();
    QVERIFY(!CheckEnabled(h));
  }

  void keysSetByAProgramRunTheRule() {
    Harness h;
    h.OpenDefaultTelegram();
    // setText, not typing, is enough to run the rule: X alone leaves the check off, and Y
    // completes it.
    h.Field("Ed_PublicKey_X")->setText(QString(48, QLatin1Char('1')));
    QVERIFY(!CheckEnabled(h));
    h.Field("Ed_PublicKey_Y")->setText(QString(48, QLatin1Char('2')));
    QVERIFY(CheckEnabled(h));
  }

 private:
  // QCOMPARE and QVERIFY return only from this helper on failure; QTest still records the failure
  // for the calling test.
  static void VerifyKeysCleared(Harness& h) {
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), QString());
    QCOMPARE(h.Field("Ed_PublicKey_Y")->text(), QString());
    QVERIFY(!h.Main().IsSchluesselAusDatei());
    QVERIFY(!CheckEnabled(h));
  }
};

// Expands to main, which runs these slots through RunGuiTests.
RAVELIN_GUI_TEST_MAIN(KeysTest)
#include "KeysTest.moc"

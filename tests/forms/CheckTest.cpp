// SPDX-License-Identifier: Apache-2.0
// The check command: its verdicts in the status line and the box, with
// telegrams and keys from the OpenSSL-based fixtures.
#include <QSignalSpy>
#include <QTest>

#include "GuiTestSupport.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin::forms;
using namespace ravelin::forms::testing;
namespace fixture = ravelin::fixture;

namespace {

// The caption every check box in these tests carries; kIntact is both the box text and the whole
// status line after a check that verifies.
const QString kCaption = QStringLiteral("Überprüfung der Signatur");
const QString kIntact = QStringLiteral("Signatur überprüft: DSfG Telegramm unversehrt");
const QString kFalse = QStringLiteral(
    "Crypt: Signatur wurde überprüft und als FALSCH erkannt,\n\n - entweder ist das Telegramm beschädigt oder\n"
    " - oder es wurde der falsche Schlüssel gewählt");

// Telegram parts left at their defaults except for two records of DEL caaad; the tests sign and
// check them with parts.key, the key these default parts carry.
fixture::TelegramParts PartsWithRecords() {
  fixture::TelegramParts parts;
  parts.records = {{"caaad", "4711815.27", "47F3A1C0", "1021", "0", "8F3A"},
                   {"caaad", "4711871.90", "47F3A4FC", "1022", "0", "13C7"}};
  return parts;
}

}  // namespace

class CheckTest : public QObject {
  Q_OBJECT

 private slots:
  // The same key must verify whether its hex digits are typed in upper or lower case.
  void keysOfTheSignerGiveIntact_data() {
    QTest::addColumn<bool>("lowerCase");
    QTest::newRow("upper case") << false;
    QTest::newRow("lower case") << true;
  }
  void keysOfTheSignerGiveIntact() {
    QFETCH(bool, lowerCase);
    Harness h;
    const fixture::TelegramParts parts = PartsWithRecords();
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
    QString x = QString::fromStdString(parts.key.x);
    QString y = QString::fromStdString(parts.key.y);
    if (lowerCase) {
      x = x.toLower();
      y = y.toLower();
    }
    h.Type(h.Field("Ed_PublicKey_X"), x);
    h.Type(h.Field("Ed_PublicKey_Y"), y);
    QString statusWhileBoxShown;
    // The callback runs while the box is shown, so statusWhileBoxShown captures the status line at
    // that moment; matching kIntact shows the status is written before the box appears.
    h.dialogs.onMessage = [&](const ScriptedDialogs::ShownMessage&) { statusWhileBoxShown = h.Status(); };

    // Each round must add exactly one message (size run + 1) with the same verdict, so a second
    // check does not depend on the first.
    for (int run = 0; run < 2; ++run) {  // a second check gives the same
      h.Check();
      QCOMPARE(h.dialogs.messages.size(), std::size_t(run + 1));
      QCOMPARE(h.dialogs.messages.back().caption, kCaption);
      QCOMPARE(h.dialogs.messages.back().text, kIntact);
      QCOMPARE(statusWhileBoxShown, kIntact);
      QCOMPARE(h.Status(), kIntact);
    }
    // The check leaves everything as it was.
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), x);
    // The check does not disable its own button, so it can be run again at once.
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
  }

  void keyFromAKeyFileGivesIntact() {
    Harness h;
    h.OpenDefaultTelegram();
    // A key file line for sender 'B', station "Nord", holding MakeKey(1); the test expects the
    // default telegram to verify with it.
    h.OpenKeys(h.WriteFile(QStringLiteral("keys.csv"), fixture::KeyFileLine('B', "Nord", fixture::MakeKey(1))));
    h.Check();
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].text, kIntact);
  }

  // A header naming another station than the key file's line: the box keeps
  // its text, the status line tells the Auffälligkeit behind it; typed keys name no station.
  void aHeaderNamingAnotherStationIsToldInTheStatusLine() {
    Harness h;
    fixture::TelegramParts parts = PartsWithRecords();
    // The header's identification differs from the station named in the key file line: the verdict
    // stays intact, and only the status line gains the note.
    parts.identification = "MRG-Station-West";
    h.Open(h.WriteFile(QStringLiteral("west.DSfG"), fixture::BuildTelegram(parts)));
    h.OpenKeys(h.WriteFile(QStringLiteral("keys.csv"), fixture::KeyFileLine('B', "MRG-Station-Nord", parts.key)));
    h.Check();
    QCOMPARE(h.dialogs.messages.back().text, kIntact);
    // The note is kIntact followed by " – Kennung im Kopf „…“, Schlüssel von „…“", with the
    // header's identification first and the key line's station second.
    QCOMPARE(h.Status(), kIntact + QStringLiteral(" – Kennung im Kopf „MRG-Station-West“, Schlüssel von „MRG-Station-Nord“"));
    // The same key typed in lower case is still the line's key.
    h.TypeKey(QString::fromStdString(parts.key.x).toLower().toStdString(),
              QString::fromStdString(parts.key.y).toLower().toStdString());
    // Typed in lower case, the key still counts as the loaded line's key, so the note naming the
    // line's station remains.
    h.Check();
    QCOMPARE(h.Status(), kIntact + QStringLiteral(" – Kennung im Kopf „MRG-Station-West“, Schlüssel von „MRG-Station-Nord“"));

    // A fresh harness without a key file: a typed key has no station, so there is nothing to
    // compare against and the status is plain kIntact.
    Harness typed;
    typed.Open(typed.WriteFile(QStringLiteral("west.DSfG"), fixture::BuildTelegram(parts)));
    typed.TypeKey(parts.key.x, parts.key.y);
    typed.Check();
    QCOMPARE(typed.Status(), kIntact);
  }

  void anotherKeyGivesFalseOnOneStatusLine() {
    Harness h;
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(PartsWithRecords())));
    // MakeKey(2) is not the key the telegram was signed with.
    const fixture::TestKey other = fixture::MakeKey(2);
    h.TypeKey(other.x, other.y);
    QString statusWhileBoxShown;
    h.dialogs.onMessage = [&](const ScriptedDialogs::ShownMessage&) { statusWhileBoxShown = h.Status(); };
    h.Check();
    QCOMPARE(statusWhileBoxShown, h.Status());  // written before the box
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, kCaption);
    QCOMPARE(h.dialogs.messages[0].text, kFalse);
    // The status line is the box text on one line, each "\n" turned into a blank: "erkannt,\n\n -
    // entweder" becomes "erkannt," plus three blanks plus "- entweder", and "oder\n - oder"
    // becomes "oder  - oder".
    QCOMPARE(h.Status(), QStringLiteral("Crypt: Signatur wurde überprüft und als FALSCH erkannt,   - entweder ist "
                                        "das Telegramm beschädigt oder  - oder es wurde der falsche Schlüssel gewählt"));
  }

  // User data signed as they were before one byte changed.
  void changedUserDataGiveFalse() {
    Harness h;
    fixture::TelegramParts parts = PartsWithRecords();
    const std::string original = fixture::BuildUserData(parts);
    std::string changed = original;
    // Byte 8 is switched between '1' and '2', so it differs whatever it held, while the signature
    // still covers the unchanged data.
    changed[8] = changed[8] == '1' ? '2' : '1';
    const fixture::SignatureHex signature = fixture::SignUserData(original, parts.key);
    parts.userData = changed;
    parts.r = signature.r;
    parts.s = signature.s;
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
    h.TypeKey(parts.key.x, parts.key.y);
    h.Check();
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].text, kFalse);
  }

  void badKeyPartsAreNamed_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("message");
    // MakeKey(1) is the key the default telegram verifies with, so each row below differs from a
    // good key in a single fault.
    const QString goodX = QString::fromStdString(fixture::MakeKey(1).x);
    const QString goodY = QString::fromStdString(fixture::MakeKey(1).y);
    QString badX = goodX;
    // 'G' is not a hex digit; index 47 gets a blank in Y.
    badX[10] = QLatin1Char('G');
    QString badY = goodY;
    badY[47] = QLatin1Char(' ');
    QString euroX = goodX;
    // The euro sign lies outside Latin-1, and 0xE4 is ä, which lies inside it; both must be
    // refused as key characters.
    euroX[0] = QChar(0x20AC);
    QString umlautY = goodY;
    umlautY[5] = QChar(0xE4);
    QTest::newRow("X with G") << badX << goodY << "Öffentlicher Schlüssel Teil 1 (X) fehlerhaft";
    QTest::newRow("Y with a blank") << goodX << badY << "Öffentlicher Schlüssel Teil 2 (Y) fehlerhaft";
    QTest::newRow("X with euro sign") << euroX << goodY << "Öffentlicher Schlüssel Teil 1 (X) fehlerhaft";
    QTest::newRow("Y with umlaut") << goodX << umlautY << "Öffentlicher Schlüssel Teil 2 (Y) fehlerhaft";
    // With both parts bad, only X is named, so X is checked before Y and one message results.
    QTest::newRow("both bad: X first") << badX << badY << "Öffentlicher Schlüssel Teil 1 (X) fehlerhaft";
    // goodX used as Y is well-formed hex but no valid point, so the fault comes from the signature
    // check, not from the field check.
    QTest::newRow("not on the curve") << goodX << goodX
                                      << "Crypt: Signatur konnte nicht überprüft werden, Schlüssel ungültig";
  }
  void badKeyPartsAreNamed() {
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, message);
    Harness h;
    h.OpenDefaultTelegram();
    // setText fills the fields, and the enabled button shows that these faults are reported by the
    // check itself rather than by the button being disabled.
    h.Field("Ed_PublicKey_X")->setText(x);
    h.Field("Ed_PublicKey_Y")->setText(y);
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
    h.Check();
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, kCaption);
    QCOMPARE(h.dialogs.messages[0].text, message);
    QCOMPARE(h.Status(), message);
  }

  void badSignaturePartOfTheTelegramIsNamed() {
    Harness h;
    fixture::TelegramParts parts;
    // R is 47 'A's followed by a non-hex 'X'. Opening such a telegram shows no box; the fault is
    // reported only when the check runs.
    parts.r = std::string(47, 'A') + "X";
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
    QVERIFY(h.dialogs.messages.empty());
    h.TypeKey(parts.key.x, parts.key.y);
    h.Check();
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Signatur Teil 1 (R) des DSfG-Telegramms fehlerhaft"));
  }

  void keyShortenedAfterEnablingIsReported() {
    Harness h;
    h.OpenDefaultTelegram();
    const fixture::TestKey key = fixture::MakeKey(1);
    h.TypeKey(key.x, key.y);
    // Backspace drops Y's last character after the key was typed in full. The button stays
    // enabled, and the check names part 2.
    QTest::keyClick(h.Field("Ed_PublicKey_Y"), Qt::Key_Backspace);
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
    h.Check();
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Öffentlicher Schlüssel Teil 2 (Y) fehlerhaft"));
  }

  void menuItemGivesWhatTheButtonGives() {
    Harness h;
    h.OpenDefaultTelegram();
    // MakeKey(1) gives intact and MakeKey(2) gives FALSCH, so both verdicts are compared between
    // the button and the menu.
    for (const fixture::TestKey& key : {fixture::MakeKey(1), fixture::MakeKey(2)}) {
      h.Field("Ed_PublicKey_X")->setText(QString::fromStdString(key.x));
      h.Field("Ed_PublicKey_Y")->setText(QString::fromStdString(key.y));
      // Cleared each round so that index 0 is the button's box and index 1 the menu item's box.
      h.dialogs.messages.clear();
      h.Check();
      const QString statusByButton = h.Status();
      // The spy is created after the button's own check, so it counts only the click the menu item
      // causes.
      QSignalSpy buttonClicks(h.Button("Bt_CheckSignatur"), &QPushButton::clicked);
      h.Action("Menu_Signatur_pruefen")->trigger();
      QCOMPARE(buttonClicks.count(), 1);  // the menu item clicks the button
      QCOMPARE(h.dialogs.messages.size(), std::size_t(2));
      QCOMPARE(h.dialogs.messages[1].caption, h.dialogs.messages[0].caption);
      QCOMPARE(h.dialogs.messages[1].text, h.dialogs.messages[0].text);
      QCOMPARE(h.Status(), statusByButton);
    }
    // messages holds only the last round, which used MakeKey(2).
    QCOMPARE(h.dialogs.messages[0].text, kFalse);  // the last round used another key
  }
};

RAVELIN_GUI_TEST_MAIN(CheckTest)
#include "CheckTest.moc"

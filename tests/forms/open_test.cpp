// The open command: the telegram view it fills, the failures that reset the
// window, the sender rule for the keys, the user-data window, and opening a
// file by dropping it on the window.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "GuiTestSupport.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin::forms;
using namespace ravelin::forms::testing;
namespace fixture = ravelin::fixture;

namespace {

// Names of the eight telegram view fields in the order the view shows them. cancelChangesNothing
// snapshots them, VerifyReset expects each one empty, and viewFieldsAreEmptiedInOrderBeforeTheRead
// compares the order in which they are emptied against this array, so the order matters.
const char* const kViewFields[] = {"Ed_Telegramm_Empfaenger", "Ed_Telegramm_Absender",  "Ed_Telegramm_AbsenderKennung",
                                   "Ed_Telegramm_Sign_Version", "Ed_Telegramm_Sign_Datum", "Ed_Telegramm_Sign_Zeit",
                                   "Ed_Telegramm_Sign_Teil1", "Ed_Telegramm_Sign_Teil2"};

// Builds the text of a key file: a header line of semicolon-separated columns ending in CRLF, then
// the single line fixture::KeyFileLine makes for this EADR with the identification "Station" and
// the given key.
std::string KeyFileFor(char eadr, const fixture::TestKey& key) {
  return "EADR;Absenderkennung;Key_x;Key_y;\r\n" + fixture::KeyFileLine(eadr, "Station", key);
}

// A window with a telegram of sender B open and B's key loaded from a key file.
void OpenWithKeysFromFile(Harness& h) {
  // Opens the default telegram, whose sender is B.
  h.OpenDefaultTelegram();
  // The key file is written into the harness directory and then opened. Its only line is for EADR
  // 'B', which is the sender of the telegram just opened.
  h.OpenKeys(h.WriteFile(QStringLiteral("keys.csv"), KeyFileFor('B', fixture::MakeKey(1))));
  // No message box means the key file was accepted.
  QVERIFY(h.dialogs.messages.empty());
  // The check button is only enabled once both a telegram and keys are present. The failure tests
  // rely on this, because they then show that a failed open disables it again.
  QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
}

}  // namespace

// Each slot builds its own Harness, so no window, file or dialog script carries over from one test
// to the next.
class OpenTest : public QObject {
  Q_OBJECT

 private slots:
  void successFillsTheViewAndEnablesTheNextSteps() {
    Harness h;
    fixture::TelegramParts parts;
    parts.identification = "MRG-Station-Nord";
    parts.keyVersion = 3;
    // The signature is computed here independently, over the same user data and with the same key
    // the telegram is built from. Teil1 and Teil2 must therefore show exactly r and s.
    const fixture::SignatureHex signature = fixture::SignUserData(fixture::BuildUserData(parts), parts.key);
    const QString path = h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts));
    h.Open(path);

    // Exactly one file dialog is requested. Its filter is a sequence of name|pattern pairs: here
    // the DSfG files, then all files.
    QCOMPARE(h.dialogs.requests.size(), std::size_t(1));
    QCOMPARE(h.dialogs.requests[0].title, QStringLiteral("DSfG-Datei öffnen"));
    QCOMPARE(h.dialogs.requests[0].filter, QStringLiteral("DSfG-Datei|*.DSfG|Alle Dateien|*.*"));
    QVERIFY(h.dialogs.messages.empty());

    // Receiver "A" and sender "B" are not set above; they come from the defaults of TelegramParts.
    QCOMPARE(h.Field("Ed_Telegramm_Empfaenger")->text(), QStringLiteral("A"));
    QCOMPARE(h.Field("Ed_Telegramm_Absender")->text(), QStringLiteral("B"));
    QCOMPARE(h.Field("Ed_Telegramm_AbsenderKennung")->text(), QStringLiteral("MRG-Station-Nord"));
    QCOMPARE(h.Field("Ed_Telegramm_Sign_Version")->text(), QStringLiteral("3"));
    // Signed 08-04-02 14:30:05: plain numbers without leading zeros.
    QCOMPARE(h.Field("Ed_Telegramm_Sign_Datum")->text(), QStringLiteral("2.4.2008"));
    // The seconds follow the same rule as the date: 05 is shown as "5".
    QCOMPARE(h.Field("Ed_Telegramm_Sign_Zeit")->text(), QStringLiteral("14:30:5"));
    QCOMPARE(h.Field("Ed_Telegramm_Sign_Teil1")->text(), QString::fromStdString(signature.r));
    QCOMPARE(h.Field("Ed_Telegramm_Sign_Teil2")->text(), QString::fromStdString(signature.s));
    // The status line puts the path in angle brackets; longPathKeepsTheWindowsSize depends on this
    // text being shown as plain text.
    QCOMPARE(h.Status(), QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(path));

    QVERIFY(h.Main().IsTelegrammGeladen());
    QVERIFY(h.Action("SchluesselDateiOeffnen")->isEnabled());
    QVERIFY(h.Action("DSfG_Daten_anzeigen")->isEnabled());
    QVERIFY(h.Field("Ed_PublicKey_X")->isEnabled());
    QVERIFY(h.Field("Ed_PublicKey_Y")->isEnabled());
    QVERIFY(h.Label("L_PublicKey_X")->isEnabled());
    QVERIFY(h.Label("L_PublicKey_Y")->isEnabled());
    QVERIFY(!h.Button("Bt_CheckSignatur")->isEnabled());
    QVERIFY(!h.Action("Menu_Signatur_pruefen")->isEnabled());
  }

  // A path far longer than the status line neither widens the window nor
  // its status panel, and is read as plain text although it holds "<b>".
  void longPathKeepsTheWindowsSize() {
    Harness h;
    const QSize size = h.Main().size();
    // The folder name starts with "<b>" and is 203 characters long. The path is therefore both far
    // wider than the status line and markup that would turn bold if the label read rich text.
    const QString folder = QStringLiteral("<b>") + QString(200, QLatin1Char('v'));
    QVERIFY(QDir(h.dir.path()).mkdir(folder));
    const QString path = h.WriteFile(folder + QStringLiteral("/a.DSfG"), fixture::BuildTelegram(fixture::TelegramParts()));
    // The window is shown so that its layout is active, and processEvents below lets any resize
    // caused by the new status text happen before the sizes are compared.
    h.Main().show();
    h.Open(path);
    QCoreApplication::processEvents();
    QCOMPARE(h.Status(), QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(path));
    QCOMPARE(h.Label("L_StatusZeile")->textFormat(), Qt::PlainText);
    QCOMPARE(h.Main().size(), size);
    // The status panel keeps the fixed width of 825 pixels the test expects, whatever the length
    // of the path.
    QCOMPARE(h.Main().findChild<QWidget*>(QStringLiteral("Pl_StatusZeile"))->width(), 825);
  }

  void identificationIsShownDecodedFromWindows1252() {
    Harness h;
    fixture::TelegramParts parts;
    parts.identification = "Z\xE4hler \x80";  // ä and € in Windows-1252
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
    // The comparison is against the decoded Unicode text. Reading the bytes as Latin-1 would pass
    // the ä but turn 0x80 into a control character instead of €.
    QCOMPARE(h.Field("Ed_Telegramm_AbsenderKennung")->text(), QStringLiteral("Zähler €"));
  }

  void telegramWithoutSenderAndIdentificationOpens() {
    Harness h;
    fixture::TelegramParts parts;
    // Only the sender is removed here. The identification is already missing in a default
    // TelegramParts, as the "missing" rows of identificationIsComparedAsBytesAndMissingAsEmpty
    // show.
    parts.sender.reset();
    const QString path = h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts));
    h.Open(path);
    QVERIFY(h.dialogs.messages.empty());
    QVERIFY(h.Main().IsTelegrammGeladen());
    // A missing sender shows as an empty field, while the receiver still shows its default "A".
    QCOMPARE(h.Field("Ed_Telegramm_Absender")->text(), QString());
    QCOMPARE(h.Field("Ed_Telegramm_Empfaenger")->text(), QStringLiteral("A"));
  }

  void addressLettersShowAsUmlauts_data() {
    QTest::addColumn<char>("receiver");
    QTest::addColumn<char>("sender");
    QTest::addColumn<QString>("shownReceiver");
    QTest::addColumn<QString>("shownSender");
    // '[', backslash and ']' are shown as Ä, Ö and Ü, in both the sender and the receiver field.
    // Other letters are shown unchanged.
    QTest::newRow("sender [") << 'A' << '[' << "A" << "Ä";
    QTest::newRow("sender backslash") << 'A' << '\\' << "A" << "Ö";
    QTest::newRow("receiver ]") << ']' << 'B' << "Ü" << "B";
    QTest::newRow("plain letters") << 'A' << 'Z' << "A" << "Z";
  }
  void addressLettersShowAsUmlauts() {
    QFETCH(char, receiver);
    QFETCH(char, sender);
    QFETCH(QString, shownReceiver);
    QFETCH(QString, shownSender);
    Harness h;
    fixture::TelegramParts parts;
    parts.receiver = receiver;
    parts.sender = sender;
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
    QVERIFY(h.dialogs.messages.empty());
    QCOMPARE(h.Field("Ed_Telegramm_Empfaenger")->text(), shownReceiver);
    QCOMPARE(h.Field("Ed_Telegramm_Absender")->text(), shownSender);
    // Only the display changes: the telegram keeps its bytes.
    QCOMPARE(h.Main().Info().Absender, sender);
    // Info() still holds the raw characters, such as '[' rather than Ä. Any comparison of senders
    // therefore works on the bytes of the telegram.
    QCOMPARE(h.Main().Info().Empfaenger, receiver);
  }

  void eachFailureReportsAndResetsTheWindow_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The unchanged default telegram, which the BCC rows below alter after it is built.
    const std::string good = fixture::BuildTelegram(fixture::TelegramParts());
    // Builds a telegram from default parts with one change applied, and returns it as a QByteArray
    // with an explicit size so that embedded zero bytes are kept.
    auto telegram = [](auto change) {
      fixture::TelegramParts parts;
      change(parts);
      const std::string bytes = fixture::BuildTelegram(parts);
      return QByteArray(bytes.data(), static_cast<int>(bytes.size()));
    };
    std::string wrongBcc = good;
    // Alters the last byte, which the test treats as the BCC, so that it always differs from the
    // original: 'A' becomes 'B', and '/' becomes '.'.
    wrongBcc.back() = wrongBcc.back() == '/' ? '.' : static_cast<char>(wrongBcc.back() + 1);

    // Plain text has no start character, so reading fails at the very first step.
    QTest::newRow("no STX") << QByteArray("kein Telegramm")
                            << "Fehlerhaftes Telegramm: Start des Telegramms nicht gefunden";
    // A CRLF after the BCC makes the last byte no longer readable as a BCC at all, which yields a
    // different message from "BCC fehlerhaft".
    QTest::newRow("line end behind BCC") << QByteArray::fromStdString(good + "\r\n")
                                         << "Fehlerhaftes Telegramm: BCC kann nicht interpretiert werden";
    QTest::newRow("BCC differs") << QByteArray::fromStdString(wrongBcc) << "Fehlerhaftes Telegramm: BCC fehlerhaft";
    QTest::newRow("no answer") << telegram([](auto& p) { p.kind = "A"; })
                               << "Telegramm ungeeignet: Telegramm ist keine Antwort";
    QTest::newRow("answer expected") << telegram([](auto& p) { p.answerExpected = "J"; })
                                     << "Telegramm ungeeignet: Auf dieses Telegramm wird eine Antwort erwartet";
    QTest::newRow("no archive query")
        << telegram([](auto& p) { p.queryKind = "X"; })
        << "Telegramm ungeeignet: Telegramm ist keine Archivabfrage\nnach Ordnungsnummer oder Zeitstempel";
    // With this mask value the telegram is rejected with the text that the signature is missing.
    QTest::newRow("no signature") << telegram([](auto& p) { p.mask = 0x0078; })
                                  << "Telegramm ungeeignet: Signatur fehlt";
    // Part 1 of the signature is given 47 characters, which the open rejects as the wrong length.
    QTest::newRow("R too short") << telegram([](auto& p) { p.r = std::string(47, 'A'); })
                                 << "Fehlerhaftes Telegramm: Signatur (Teil 1) hat falsche Länge";
    // A record of only four fields passes every earlier check. It then fails while the data is
    // copied, with the generic text rather than a specific one.
    QTest::newRow("record of four fields")
        << telegram([](auto& p) { p.records = {{"caaad", "1", "47F3A1C0", "1021"}}; })
        << "Unbekannter Fehler beim Kopieren der Daten des DSfG-Telegramms";
  }
  void eachFailureReportsAndResetsTheWindow() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Harness h;
    OpenWithKeysFromFile(h);

    bool stillLoadedWhileBoxShown = false;
    QString statusWhileBoxShown;
    // The callback runs while the box is shown. It records the state at that moment, so the test
    // can tell what happens before the box and what happens after it.
    h.dialogs.onMessage = [&](const ScriptedDialogs::ShownMessage&) {
      statusWhileBoxShown = h.Status();
      stillLoadedWhileBoxShown = h.Action("SchluesselDateiOeffnen")->isEnabled();
    };
    h.Open(h.WriteFile(QStringLiteral("bad.DSfG"), bytes.toStdString()));

    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, QStringLiteral("DSfG-Telegramm öffnen"));
    QCOMPARE(h.dialogs.messages[0].text, message);
    // The status line is a single line, so each newline of the message becomes a space. The
    // archive-query text, for example, reads "…Archivabfrage nach Ordnungsnummer…".
    QString oneLine = message;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The status line is written before the box; the reset follows the box.
    QCOMPARE(statusWhileBoxShown, oneLine);
    // The key file action is still enabled while the box is up, which shows the window was not yet
    // reset when the box appeared.
    QVERIFY(stillLoadedWhileBoxShown);
    QCOMPARE(h.Status(), oneLine);
    // After the box the window holds no telegram and no keys, with every control disabled and
    // every field empty.
    VerifyReset(h);
  }

  void unreadableFileReportsTheGeneralText_data() {
    QTest::addColumn<bool>("directory");
    QTest::newRow("missing file") << false;
    QTest::newRow("a folder") << true;
  }
  void unreadableFileReportsTheGeneralText() {
    QFETCH(bool, directory);
    Harness h;
    OpenWithKeysFromFile(h);
    // The folder is created in both rows, but only the "a folder" row opens it. The other row
    // opens gone.DSfG, which does not exist.
    QDir(h.dir.path()).mkdir(QStringLiteral("folder.DSfG"));
    h.Open(h.dir.filePath(directory ? QStringLiteral("folder.DSfG") : QStringLiteral("gone.DSfG")));
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, QStringLiteral("DSfG-Telegramm öffnen"));
    // A missing file and a folder both get the same general text, not one of the telegram format
    // messages.
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Fehler beim Öffnen des DSfG-Telegramms"));
    QCOMPARE(h.Status(), QStringLiteral("Fehler beim Öffnen des DSfG-Telegramms"));
    VerifyReset(h);
  }

  void cancelChangesNothing() {
    Harness h;
    h.OpenDefaultTelegram();
    const fixture::TestKey key = fixture::MakeKey(1);
    // Keys are typed in so the test can show that a cancelled dialog leaves them and the enabled
    // check in place.
    h.TypeKey(key.x, key.y);
    const QString status = h.Status();
    QStringList before;
    for (const char* name : kViewFields) before << h.Field(name)->text();

    // An empty answer queued for the next file dialog acts as the user pressing cancel.
    h.dialogs.QueueFile(std::nullopt);
    h.Main().DSfG_OeffnenClick();

    // Two requests: one from OpenDefaultTelegram and one from this click. The dialog was asked
    // even though nothing was opened.
    QCOMPARE(h.dialogs.requests.size(), std::size_t(2));
    QVERIFY(h.dialogs.messages.empty());
    QCOMPARE(h.Status(), status);
    QStringList after;
    for (const char* name : kViewFields) after << h.Field(name)->text();
    // The cancel changes nothing: the view fields, the status line and the typed key are all
    // unchanged.
    QCOMPARE(after, before);
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), QString::fromStdString(key.x));
    QVERIFY(h.Main().IsTelegrammGeladen());
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
    QVERIFY(h.Action("DSfG_Daten_anzeigen")->isEnabled());
  }

  void sameSenderKeepsKeysFromFileAndTheKeyTable() {
    Harness h;
    OpenWithKeysFromFile(h);
    const QString keyX = h.Field("Ed_PublicKey_X")->text();
    const int tableSize = h.Main().SchluesselAnzahl();
    // The key file held a single line, so the key table has one entry.
    QCOMPARE(tableSize, 1);

    fixture::TelegramParts parts;
    // Different records make the second telegram differ from the first, while its sender,
    // identification and receiver stay the defaults.
    parts.records = {{"caaad", "4711", "47F3A1C0", "1021", "0"}};
    h.Open(h.WriteFile(QStringLiteral("second.DSfG"), fixture::BuildTelegram(parts)));
    QVERIFY(h.dialogs.messages.empty());
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), keyX);
    QCOMPARE(h.Main().SchluesselAnzahl(), tableSize);
    // The keys are still marked as coming from the key file, and checking stays enabled without
    // new keys.
    QVERIFY(h.Main().IsSchluesselAusDatei());
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
    QVERIFY(h.Action("Menu_Signatur_pruefen")->isEnabled());
  }

  void sameSenderKeepsTypedKeys() {
    Harness h;
    const QString path = h.OpenDefaultTelegram();
    // Typed keys of 48 characters each are enough to enable the check button.
    h.Type(h.Field("Ed_PublicKey_X"), QString(48, QLatin1Char('1')));
    h.Type(h.Field("Ed_PublicKey_Y"), QString(48, QLatin1Char('2')));
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
    // Reopening the same file keeps the typed keys, and they are still not marked as coming from a
    // file.
    h.Open(path);
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), QString(48, QLatin1Char('1')));
    QCOMPARE(h.Field("Ed_PublicKey_Y")->text(), QString(48, QLatin1Char('2')));
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
    QVERIFY(!h.Main().IsSchluesselAusDatei());
  }

  void anotherSenderIdentificationOrReceiverClearsTheKeys_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("another sender") << 0;
    QTest::newRow("another identification") << 1;
    QTest::newRow("another receiver") << 2;
  }
  void anotherSenderIdentificationOrReceiverClearsTheKeys() {
    QFETCH(int, change);
    Harness h;
    OpenWithKeysFromFile(h);
    fixture::TelegramParts parts;
    // Exactly one of the three address parts differs from the defaults in each row. The default
    // identification is missing, so "Station" counts as a different identification.
    if (change == 0) parts.sender = 'C';
    if (change == 1) parts.identification = "Station";
    if (change == 2) parts.receiver = 'Z';
    h.Open(h.WriteFile(QStringLiteral("other.DSfG"), fixture::BuildTelegram(parts)));
    QVERIFY(h.dialogs.messages.empty());
    QVERIFY(h.Main().IsTelegrammGeladen());
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), QString());
    QCOMPARE(h.Field("Ed_PublicKey_Y")->text(), QString());
    QCOMPARE(h.Main().SchluesselAnzahl(), 0);
    QVERIFY(!h.Main().IsSchluesselAusDatei());
    QVERIFY(!h.Button("Bt_CheckSignatur")->isEnabled());
    QVERIFY(!h.Action("Menu_Signatur_pruefen")->isEnabled());
    // The key field is emptied but stays enabled, because a telegram is loaded and new keys can be
    // entered.
    QVERIFY(h.Field("Ed_PublicKey_X")->isEnabled());
  }

  // A telegram without identification counts as one with the empty
  // identification, so the keys stay; identifications that differ in one byte
  // count as another sender, even where neither byte shows as a character
  // (0x81 and 0x8D have none in Windows-1252).
  void identificationIsComparedAsBytesAndMissingAsEmpty_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<bool>("firstPresent");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("secondPresent");
    QTest::addColumn<bool>("keysStay");
    // An empty identification and a missing one count as equal in either order, so the typed keys
    // stay.
    QTest::newRow("empty, then missing") << QByteArray("") << true << QByteArray() << false << true;
    QTest::newRow("missing, then empty") << QByteArray() << false << QByteArray("") << true << true;
    QTest::newRow("missing twice") << QByteArray() << false << QByteArray() << false << true;
    QTest::newRow("same bytes") << QByteArray("Nord\xE4") << true << QByteArray("Nord\xE4") << true << true;
    // 0xE4 and 0xC4 are different bytes, so the keys are cleared even though the two differ only
    // in case.
    QTest::newRow("upper and lower umlaut") << QByteArray("Nord\xE4") << true << QByteArray("Nord\xC4") << true << false;
    QTest::newRow("two bytes without character") << QByteArray("Nord\x81") << true << QByteArray("Nord\x8D") << true
                                                 << false;
    QTest::newRow("missing, then a letter") << QByteArray() << false << QByteArray("X") << true << false;
  }
  void identificationIsComparedAsBytesAndMissingAsEmpty() {
    QFETCH(QByteArray, first);
    QFETCH(bool, firstPresent);
    QFETCH(QByteArray, second);
    QFETCH(bool, secondPresent);
    QFETCH(bool, keysStay);
    Harness h;
    fixture::TelegramParts parts;
    if (firstPresent) parts.identification = first.toStdString();
    h.Open(h.WriteFile(QStringLiteral("first.DSfG"), fixture::BuildTelegram(parts)));
    // Typed keys of 48 characters each, which the second open either keeps or clears.
    h.TypeKey(std::string(48, '1'), std::string(48, '2'));
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());

    // The first identification is cleared before the second is set. Otherwise a row whose second
    // telegram lacks an identification would simply repeat the first one.
    parts.identification.reset();
    if (secondPresent) parts.identification = second.toStdString();
    h.Open(h.WriteFile(QStringLiteral("second.DSfG"), fixture::BuildTelegram(parts)));
    QVERIFY(h.dialogs.messages.empty());
    // With keysStay true both key fields must still hold text. With it false both must be empty
    // and checking disabled.
    QCOMPARE(h.Field("Ed_PublicKey_X")->text().isEmpty(), !keysStay);
    QCOMPARE(h.Field("Ed_PublicKey_Y")->text().isEmpty(), !keysStay);
    QCOMPARE(h.Button("Bt_CheckSignatur")->isEnabled(), keysStay);
  }

  // The eight fields of the view are emptied in the order of the view, before
  // the file is read: a file that cannot be read finds them empty.
  void viewFieldsAreEmptiedInOrderBeforeTheRead() {
    Harness h;
    fixture::TelegramParts parts;
    // An identification is set so that all eight fields hold text. A field that is already empty
    // would send no textChanged signal and so never be recorded below.
    parts.identification = "Nord";
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
    QStringList emptied;
    for (const char* name : kViewFields) {
      QLineEdit* field = h.Field(name);
      QVERIFY2(!field->text().isEmpty(), name);
      // The field is the context of the connection, and each time the text becomes empty its
      // object name is appended. The resulting list is the order in which the fields were emptied.
      QObject::connect(field, &QLineEdit::textChanged, field, [&emptied, field](const QString& text) {
        if (text.isEmpty()) emptied << field->objectName();
      });
    }
    // A file that does not exist still empties the fields, which shows they are emptied before the
    // read fails.
    h.Open(h.dir.filePath(QStringLiteral("gone.DSfG")));
    QStringList expected;
    for (const char* name : kViewFields) expected << QLatin1String(name);
    QCOMPARE(emptied, expected);
  }

  // Time stamps 47F3A1C0 and 00000000 give 02.04.2008, 15:09:52 and
  // 01.01.1970, 00:00:00; a record of five fields shows "---" as checksum.
  void dataWindowShowsTheRecordsOfTheTelegram() {
    Harness h;
    fixture::TelegramParts parts;
    // The literal is split after \xB0 because \xB0C would be read as a single escape, with C taken
    // as a hex digit. The second record has five fields and so no checksum.
    parts.records = {{"caaad", "4711815.27", "47F3A1C0", "1021", "0", "8F3A"},
                     {"cabad", "21.4 \xB0" "C", "00000000", "1022", "1"}};
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
    QVERIFY(h.dialogs.messages.empty());

    auto* grid = h.windows.DSfG_Nutzdaten->findChild<QTableWidget*>(QStringLiteral("Grid_TelegrammInhalt"));
    QVERIFY(grid);
    QCOMPARE(grid->columnCount(), 6);
    QStringList headings;
    for (int column = 0; column < 6; ++column) headings << grid->horizontalHeaderItem(column)->text();
    QCOMPARE(headings, QStringList({"DEL", "Inhalt", "Datum / Zeit", "Ord.Nr.", "Status", "Prüfsumme"}));
    QCOMPARE(grid->rowCount(), 2);
    const QStringList rows[] = {{"caaad", "4711815.27", "02.04.2008, 15:09:52", "1021", "0", "8F3A"},
                                {"cabad", "21.4 °C", "01.01.1970, 00:00:00", "1022", "1", "---"}};
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 6; ++column)
        QCOMPARE(grid->item(row, column)->text(), rows[row][column]);
    // Every column is at least 120 pixels wide.
    for (int column = 0; column < 6; ++column) QVERIFY(grid->columnWidth(column) >= 120);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The table is read-only but allows a contiguous selection.
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);

    // The show command brings the window up modally; a failed open later
    // leaves its table but disables the command.
    bool wasModal = false;
    // The timer fires inside the modal event loop that trigger() starts. It checks which widget is
    // modal, then closes the window so that trigger() returns; without the close the test would
    // block.
    QTimer::singleShot(0, h.windows.DSfG_Nutzdaten, [&] {
      wasModal = QApplication::activeModalWidget() == h.windows.DSfG_Nutzdaten;
      h.windows.DSfG_Nutzdaten->close();
    });
    h.Action("DSfG_Daten_anzeigen")->trigger();
    QVERIFY(wasModal);
    QCOMPARE(h.windows.DSfG_Nutzdaten->windowTitle(), QStringLiteral("DSfG-Telegramm, Nutzdaten"));
  }

  void droppingAFileOpensIt() {
    Harness h;
    const QString path = h.WriteFile(QStringLiteral("dropped.DSfG"), fixture::BuildTelegram(fixture::TelegramParts()));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint where(400, 200);
    // Qt delivers a drop only after the drag enter has been accepted, so the enter is sent first
    // and checked.
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&h.Main(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&h.Main(), &drop);
    QVERIFY(drop.isAccepted());
    // QTRY_VERIFY polls until the telegram is loaded, allowing for an open that runs after the
    // drop event returns.
    QTRY_VERIFY(h.Main().IsTelegrammGeladen());
    QCOMPARE(h.Status(), QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(path));
    QVERIFY(h.dialogs.requests.empty());  // no dialog was asked
    QCOMPARE(h.Field("Ed_Telegramm_Absender")->text(), QStringLiteral("B"));
  }

  // A key field takes dragged text, but a dragged file goes on to the window.
  void aFileDroppedOnAKeyFieldIsOpened() {
    Harness h;
    h.OpenDefaultTelegram();
    QLineEdit* x = h.Field("Ed_PublicKey_X");
    // The key field gets text of its own, so the test can show that the dropped path was not
    // written into it.
    x->setText(QStringLiteral("AB"));
    // The sender stays the same, so "AB" is not cleared by the new telegram and the last check can
    // rely on it.
    fixture::TelegramParts parts;  // the same sender: typed keys stay
    parts.records = {{"caaad", "4711", "47F3A1C0", "1021", "0"}};
    const QString path = h.WriteFile(QStringLiteral("second.DSfG"), fixture::BuildTelegram(parts));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    data.setText(path);  // file managers offer the path as text too
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(x, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(x, &drop);
    QTRY_COMPARE(h.Status(), QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(path));
    // A single user data row matches the one record of the second telegram, which shows that file
    // was loaded.
    QCOMPARE(h.Main().UserDataRows().size(), std::size_t(1));
    // The field still holds "AB", so the path offered as text was not inserted.
    QCOMPARE(x->text(), QStringLiteral("AB"));
  }

  void dragOfSomethingElseIsRefused() {
    Harness h;
    QMimeData text;
    text.setText(QStringLiteral("nur Text"));
    // Text alone, without URLs, is refused already at drag enter.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&h.Main(), &enter);
    QVERIFY(!enter.isAccepted());
  }

 private:
  // Checks the state every failed open must leave: no telegram, every key and check control
  // disabled, the key fields empty, an empty key table, the keys not marked as coming from a file,
  // and all eight view fields empty.
  static void VerifyReset(Harness& h) {
    QVERIFY(!h.Main().IsTelegrammGeladen());
    QVERIFY(!h.Action("SchluesselDateiOeffnen")->isEnabled());
    QVERIFY(!h.Action("DSfG_Daten_anzeigen")->isEnabled());
    QVERIFY(!h.Action("Menu_Signatur_pruefen")->isEnabled());
    QVERIFY(!h.Button("Bt_CheckSignatur")->isEnabled());
    QVERIFY(!h.Field("Ed_PublicKey_X")->isEnabled());
    QVERIFY(!h.Field("Ed_PublicKey_Y")->isEnabled());
    QVERIFY(!h.Label("L_PublicKey_X")->isEnabled());
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), QString());
    QCOMPARE(h.Field("Ed_PublicKey_Y")->text(), QString());
    QCOMPARE(h.Main().SchluesselAnzahl(), 0);
    QVERIFY(!h.Main().IsSchluesselAusDatei());
    for (const char* name : kViewFields) QVERIFY2(h.Field(name)->text().isEmpty(), name);
  }
};

RAVELIN_GUI_TEST_MAIN(OpenTest)
#include "open_test.moc"

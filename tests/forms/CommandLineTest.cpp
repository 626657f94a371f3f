// SPDX-License-Identifier: Apache-2.0
// "ravelin [TELEGRAMM [SCHLÜSSELDATEI]]": what the arguments ask for, and
// the start with them: the telegram opens as the open command opens it, the
// key file is read only once the telegram has opened.
#include <QTest>

#include "GuiTestSupport.h"
#include "forms/CommandLine.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin;
using namespace ravelin::forms;
using namespace ravelin::forms::testing;

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need to hold it
// in the data table.
Q_DECLARE_METATYPE(StartRequest::Kind)

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<StartRequest::Kind>("kind");
    QTest::addColumn<QString>("telegram");
    QTest::addColumn<QString>("keyFile");
    QTest::addColumn<QStringList>("ignored");
    using K = StartRequest::Kind;
    QTest::newRow("nothing") << QStringList{} << K::Run << "" << "" << QStringList{};
    QTest::newRow("telegram") << QStringList{"a.DSfG"} << K::Run << "a.DSfG" << "" << QStringList{};
    QTest::newRow("telegram and key file") << QStringList{"a.DSfG", "k.csv"} << K::Run << "a.DSfG" << "k.csv"
                                           << QStringList{};
    // --help wins wherever it stands: the telegram named before it is dropped.
    QTest::newRow("help") << QStringList{"a.DSfG", "--help"} << K::Help << "" << "" << QStringList{};
    QTest::newRow("-h") << QStringList{"-h"} << K::Help << "" << "" << QStringList{};
    // --version ignores the names after it, which alone would be three files and an error.
    QTest::newRow("version") << QStringList{"--version", "a", "b", "c"} << K::Version << "" << "" << QStringList{};
    // Options the program does not know are kept in ignoredOptions in their order, and the file
    // between them is still taken.
    QTest::newRow("Qt's options are ignored") << QStringList{"-style=fusion", "a.DSfG", "-reverse"} << K::Run
                                              << "a.DSfG" << "" << QStringList{"-style=fusion", "-reverse"};
    // After "--", names starting with '-' are files, even "--help", which here becomes the key
    // file.
    QTest::newRow("-- ends the options") << QStringList{"--", "-a.DSfG", "--help"} << K::Run << "-a.DSfG"
                                         << "--help" << QStringList{};
    // A third name is an error, and then neither file is taken.
    QTest::newRow("three files") << QStringList{"a", "b", "c"} << K::Error << "" << "" << QStringList{};
    QTest::newRow("names with blanks and umlauts") << QStringList{"Zähler Nord.DSfG", "Schlüssel.csv"} << K::Run
                                                   << "Zähler Nord.DSfG" << "Schlüssel.csv" << QStringList{};
  }
  void arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(StartRequest::Kind, kind);
    QFETCH(QString, telegram);
    QFETCH(QString, keyFile);
    QFETCH(QStringList, ignored);
    const StartRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.kind, kind);
    QCOMPARE(request.telegram, telegram);
    QCOMPARE(request.keyFile, keyFile);
    QCOMPARE(request.ignoredOptions, ignored);
    // error is empty exactly when kind is not Error; in this table it is filled only by the "three
    // files" row.
    QCOMPARE(request.error.isEmpty(), kind != StartRequest::Kind::Error);
  }

  void usageNamesTheArguments() {
    QVERIFY(UsageText().startsWith(QStringLiteral("Aufruf: ravelin [TELEGRAMM [SCHLÜSSELDATEI]]\n")));
    QVERIFY(UsageText().contains(QStringLiteral("--version")));
  }

  void telegramAndKeyFileOpenAsTheCommandsOpenThem() {
    Harness h;
    const QString telegram = h.WriteFile(QStringLiteral("b.DSfG"), fixture::BuildTelegram(fixture::TelegramParts()));
    const QString keys = h.WriteFile(QStringLiteral("k.csv"), fixture::KeyFileLine('B', "", fixture::MakeKey(1)));
    // With both files there are no boxes and no dialog requests; the status names the key file
    // because it is opened after the telegram.
    h.Main().OpenStartFiles(telegram, keys);
    QVERIFY(h.dialogs.messages.empty());
    QVERIFY(h.dialogs.requests.empty());
    QVERIFY(h.Main().IsTelegrammGeladen());
    QVERIFY(h.Main().IsSchluesselAusDatei());
    QCOMPARE(h.Status(), QStringLiteral("Schlüssel-Datei <%1> geöffnet").arg(keys));
    // The key in the file verifies the telegram, as the open commands would have it.
    h.Check();
    QCOMPARE(h.dialogs.messages.back().text, QStringLiteral("Signatur überprüft: DSfG Telegramm unversehrt"));
  }

  void aTelegramAloneOpens() {
    Harness h;
    const QString telegram = h.WriteFile(QStringLiteral("b.DSfG"), fixture::BuildTelegram(fixture::TelegramParts()));
    // An empty key file name opens the telegram alone.
    h.Main().OpenStartFiles(telegram, QString());
    QVERIFY(h.Main().IsTelegrammGeladen());
    QCOMPARE(h.Status(), QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(telegram));
  }

  // A telegram that fails is reported once; the key file is then not read.
  void theKeyFileWaitsForTheTelegram() {
    Harness h;
    const QString keys = h.WriteFile(QStringLiteral("k.csv"), fixture::KeyFileLine('B', "", fixture::MakeKey(1)));
    // The telegram file does not exist: one box about the telegram, and the key file is never
    // read.
    h.Main().OpenStartFiles(h.dir.filePath(QStringLiteral("fehlt.DSfG")), keys);
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, QStringLiteral("DSfG-Telegramm öffnen"));
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Fehler beim Öffnen des DSfG-Telegramms"));
    QVERIFY(!h.Main().IsSchluesselAusDatei());
  }

  void aKeyFileThatFailsIsReportedAfterTheTelegramOpened() {
    Harness h;
    const QString telegram = h.WriteFile(QStringLiteral("b.DSfG"), fixture::BuildTelegram(fixture::TelegramParts()));
    // Sender 'C' with MakeKey(2) matches nothing in a telegram from 'B', so the key file fails
    // after the telegram has opened.
    const QString keys = h.WriteFile(QStringLiteral("k.csv"), fixture::KeyFileLine('C', "", fixture::MakeKey(2)));
    h.Main().OpenStartFiles(telegram, keys);
    QVERIFY(h.Main().IsTelegrammGeladen());
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, QStringLiteral("Schlüssel-Datei öffnen"));
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Analyse der Schlüssel: Keine passenden Schlüssel gefunden"));
  }
};

RAVELIN_GUI_TEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"

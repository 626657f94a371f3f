// SPDX-License-Identifier: Apache-2.0
// Files dropped on the main window, delivered to the child widget they land
// on as a platform delivers them: a key file goes to the key-file command
// wherever it lands, any other single file to the open command, several files
// or a folder to the batch check. Text fields take dropped text themselves.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "GuiTestSupport.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin;
using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

// Expected refusal text, compared both with the dialog message and with the status line, so one
// constant keeps the two checks in step.
const QString kNoTelegramYet = QStringLiteral("Es liegt noch kein DSfG-Telegramm vor, bitte erst DSfG-Telegramm öffnen");

// Maps a data-row name to a widget; "FrmMain" is handled apart because findChild searches only the
// window's descendants and never returns the window itself. An unknown name stops the whole run
// through qFatal instead of failing one row, so a renamed widget shows up at once.
QWidget* Target(Harness& h, const QString& name) {
  if (name == QLatin1String("FrmMain")) return &h.Main();
  QWidget* widget = h.Main().findChild<QWidget*>(name);
  if (!widget) qFatal("no widget %s", qPrintable(name));
  return widget;
}

// One row per drop target: the window itself, editable key fields, read-only telegram fields,
// group boxes, the status label and a button, so each routing test is repeated over every kind of
// child a drop can land on.
void AddTargets() {
  QTest::addColumn<QString>("target");
  for (const char* target : {"FrmMain", "Ed_PublicKey_X", "Ed_PublicKey_Y", "Ed_Telegramm_AbsenderKennung",
                             "Ed_Telegramm_Sign_Teil1", "Grp_Key", "Grp_Telegramm", "L_StatusZeile", "Bt_Hilfe"})
    QTest::newRow(target) << target;
}

}  // namespace

class DropTest : public QObject {
  Q_OBJECT

 private slots:
  void aKeyFileIsReadWhereverItLands_data() { AddTargets(); }
  void aKeyFileIsReadWhereverItLands() {
    QFETCH(QString, target);
    Harness h;
    h.Main().show();
    h.OpenDefaultTelegram();
    // The key file holds the header row and then one key line for sender 'B', and the fields are
    // later compared with this same key's x and y.
    const fixture::TestKey key = fixture::MakeKey(1);
    const QString keys = h.WriteFile(QStringLiteral("schluessel.csv"),
                                     "EADR;Absenderkennung;Key_x;Key_y;\r\n" + fixture::KeyFileLine('B', "", key));
    // DropFiles fails when either the enter or the drop event is refused, so a target that ignores
    // files fails here rather than at the status check.
    QVERIFY(DropFiles(Target(h, target), {keys}));
    // QTRY_COMPARE polls until the text matches or times out, so the test does not depend on the
    // file being handled inside the drop event itself.
    QTRY_COMPARE(h.Status(), QStringLiteral("Schlüssel-Datei <%1> geöffnet").arg(keys));
    QVERIFY(h.dialogs.messages.empty());
    QVERIFY(h.Main().IsTelegrammGeladen());  // the telegram stays
    QVERIFY(h.Main().IsSchluesselAusDatei());
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), QString::fromStdString(key.x));
    QCOMPARE(h.Field("Ed_PublicKey_Y")->text(), QString::fromStdString(key.y));
    QVERIFY(h.Button("Bt_CheckSignatur")->isEnabled());
    // The single request is the one queued by OpenDefaultTelegram; a second one would mean the
    // drop asked a file dialog instead of using the dropped path.
    QVERIFY(h.dialogs.requests.size() == 1);  // the first open only: no dialog for the drop
  }

  void aTelegramIsOpenedWhereverItLands_data() { AddTargets(); }
  void aTelegramIsOpenedWhereverItLands() {
    QFETCH(QString, target);
    Harness h;
    h.Main().show();
    h.OpenDefaultTelegram();
    fixture::TelegramParts parts;
    parts.sender = 'C';
    // Setting the sender to 'C' makes the dropped telegram distinguishable from the default one,
    // which the sender field check below relies on.
    const QString path = h.WriteFile(QStringLiteral("von-C.DSfG"), fixture::BuildTelegram(parts));
    QVERIFY(DropFiles(Target(h, target), {path}));
    QTRY_COMPARE(h.Status(), QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(path));
    QCOMPARE(h.Field("Ed_Telegramm_Absender")->text(), QStringLiteral("C"));
    QVERIFY(h.dialogs.messages.empty());
  }

  // Before a telegram is open the key file meets the command's own refusal.
  void aKeyFileWithoutATelegramIsRefusedAsTheCommandRefusesIt() {
    Harness h;
    h.Main().show();
    // No telegram has been opened in this harness, which is the precondition for the key-file
    // command's refusal.
    const QString keys = h.WriteFile(QStringLiteral("k.csv"), fixture::KeyFileLine('B', "", fixture::MakeKey(1)));
    QVERIFY(DropFiles(&h.Main(), {keys}));
    QTRY_COMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, QStringLiteral("Schlüssel-Datei öffnen"));
    QCOMPARE(h.dialogs.messages[0].text, kNoTelegramYet);
    QCOMPARE(h.Status(), kNoTelegramYet);
    QVERIFY(!h.Main().IsTelegrammGeladen());
  }

  // A file that is neither is a telegram that the reader refuses; the loaded
  // telegram goes, as with the open command.
  void aFileThatIsNeitherIsOpenedAsATelegram() {
    Harness h;
    h.Main().show();
    h.OpenDefaultTelegram();
    // Although the content begins with the key-file header, the expected result is the telegram
    // reader's error, so this file is not routed to the key-file command.
    const QString path = h.WriteFile(QStringLiteral("notiz.txt"), "EADR;Absenderkennung;Key_x;Key_y;\r\nB;;12;34;\r\n");
    QVERIFY(DropFiles(h.Field("Ed_PublicKey_X"), {path}));
    QTRY_COMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, QStringLiteral("DSfG-Telegramm öffnen"));
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Fehlerhaftes Telegramm: Start des Telegramms nicht gefunden"));
    QVERIFY(!h.Main().IsTelegrammGeladen());
  }

  // Each row drops either more than one path or a folder; the rows mix telegrams, a key file and a
  // folder to show that file kinds do not change this routing.
  void severalFilesOrAFolderGoToTheBatch_data() {
    QTest::addColumn<QStringList>("names");
    QTest::newRow("two telegrams") << QStringList{"a.DSfG", "b.DSfG"};
    QTest::newRow("a telegram and a key file") << QStringList{"a.DSfG", "k.csv"};
    QTest::newRow("a folder") << QStringList{"ordner"};
    QTest::newRow("a folder and a telegram") << QStringList{"ordner", "a.DSfG"};
  }
  void severalFilesOrAFolderGoToTheBatch() {
    QFETCH(QStringList, names);
    Harness h;
    h.Main().show();
    const std::string telegram = fixture::BuildTelegram(fixture::TelegramParts());
    QStringList paths;
    for (const QString& name : names) {
      if (name == QLatin1String("ordner")) {
        // The folder gets one telegram inside it, but only the folder's own path is put into the
        // dropped list.
        QVERIFY(QDir(h.dir.path()).mkdir(name));
        h.WriteFile(name + QStringLiteral("/c.DSfG"), telegram);
        paths << h.dir.filePath(name);
      } else if (name.endsWith(QLatin1String(".csv"))) {
        paths << h.WriteFile(name, fixture::KeyFileLine('B', "", fixture::MakeKey(1)));
      } else {
        paths << h.WriteFile(name, telegram);
      }
    }
    // The spy records each BatchRequested emission; its first argument must equal the dropped
    // paths in the same order.
    QSignalSpy batch(&h.Main(), &TFrmMain::BatchRequested);
    QVERIFY(DropFiles(Target(h, QStringLiteral("Ed_Telegramm_AbsenderKennung")), paths));
    QTRY_COMPARE(batch.size(), 1);
    QCOMPARE(batch[0][0].toStringList(), paths);
    // The batch route leaves the main window untouched: no telegram loaded, no message and an
    // empty status line.
    QVERIFY(!h.Main().IsTelegrammGeladen());
    QVERIFY(h.dialogs.messages.empty());
    QVERIFY(h.Status().isEmpty());
  }

  // What is no local file is refused by the window; text goes to the field it lands on.
  void textAndRemoteLinksAreNoFiles() {
    Harness h;
    h.Main().show();
    h.OpenDefaultTelegram();
    QMimeData remote;
    // An https URL is not a local file, so the window refuses the drag even though the target is a
    // text field.
    remote.setUrls({QUrl(QStringLiteral("https://example.invalid/b.DSfG"))});
    QDragEnterEvent enterRemote(QPoint(10, 10), Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(h.Field("Ed_Telegramm_AbsenderKennung"), &enterRemote);
    QVERIFY(!enterRemote.isAccepted());

    QMimeData text;
    // The leading space and the trailing newline are gone from the field afterwards, while the key
    // count stays at zero, so dropped text is not taken as a loaded key.
    text.setText(QStringLiteral(" 00FF\n"));
    QLineEdit* x = h.Field("Ed_PublicKey_X");
    QDragEnterEvent enterText(x->rect().center(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(x, &enterText);
    QVERIFY(enterText.isAccepted());
    QDropEvent drop(QPointF(x->rect().center()), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(x, &drop);
    QCOMPARE(x->text(), QStringLiteral("00FF"));
    QCOMPARE(h.Main().SchluesselAnzahl(), 0);

    // Text over a read-only view field goes nowhere.
    QLineEdit* view = h.Field("Ed_Telegramm_AbsenderKennung");
    // The same text over a read-only field is refused at the enter event, before any drop could be
    // sent.
    QDragEnterEvent enterView(view->rect().center(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enterView);
    QVERIFY(!enterView.isAccepted());
  }
};

RAVELIN_GUI_TEST_MAIN(DropTest)
#include "DropTest.moc"

// SPDX-License-Identifier: Apache-2.0
// What the window remembers across runs: the folders of both file dialogs,
// the last key file (offered in the key dialog, never loaded by itself) and
// the "Zuletzt geöffnet" menu of the last eight telegrams opened. A "run" is
// a harness; two runs share one settings file.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>

#include "GuiTestSupport.h"
#include "forms/Settings.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin;
using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

// A folder of files that outlives the runs of one test.
class Files {
 public:
  QString Folder(const QString& name) {
    QDir(dir.path()).mkpath(name);
    return dir.filePath(name);
  }
  QString Write(const QString& name, const std::string& bytes) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  QString Telegram(const QString& name) { return Write(name, fixture::BuildTelegram(fixture::TelegramParts())); }
  QString KeyFile(const QString& name) { return Write(name, fixture::KeyFileLine('B', "", fixture::MakeKey(1))); }
  QString SettingsFile() { return dir.filePath(QStringLiteral("config/ravelin.conf")); }

  QTemporaryDir dir;
};

QStringList RecentEntries(Harness& h) {
  auto* menu = h.Main().findChild<QMenu*>(QStringLiteral("ZuletztGeoeffnet"));
  QStringList paths;
  for (QAction* action : menu->actions())
    if (action->data().isValid()) paths << action->data().toString();
  return paths;
}

QAction* RecentAction(Harness& h, int number) {
  return h.Main().findChild<QAction*>(QStringLiteral("ZuletztGeoeffnet%1").arg(number));
}

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  // The tests' settings live in QStandardPaths' test folder, never in a developer's own.
  void defaultFileLiesInTheTestModeFolder() {
    QVERIFY(QStandardPaths::isTestModeEnabled());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY2(config.contains(QLatin1String(".qttest")), qPrintable(config));
    QCOMPARE(Settings::DefaultFile(), QDir(config).filePath(QStringLiteral("ravelin/ravelin.conf")));
  }

  void telegramDialogStartsInTheLastFolderAcrossRuns() {
    Files files;
    const QString telegram = files.Telegram(QStringLiteral("zaehler/nord.DSfG"));
    {
      Harness first(QString(), files.SettingsFile());
      first.Open(telegram);
      QVERIFY(first.Main().IsTelegrammGeladen());
      QCOMPARE(first.dialogs.requests[0].start, QString());  // nothing remembered yet
    }
    Harness second(QString(), files.SettingsFile());
    second.dialogs.QueueFile(std::nullopt);
    second.Main().DSfG_OeffnenClick();
    QCOMPARE(second.dialogs.requests[0].start, files.Folder(QStringLiteral("zaehler")));
  }

  // The folder the user went to is kept even when the file there fails.
  void theDialogsFolderIsKeptWhenItsFileFails() {
    Files files;
    const QString broken = files.Write(QStringLiteral("anderswo/kaputt.DSfG"), "kein Telegramm");
    Harness h(QString(), files.SettingsFile());
    h.Open(broken);
    QVERIFY(!h.Main().IsTelegrammGeladen());
    h.dialogs.QueueFile(std::nullopt);
    h.Main().DSfG_OeffnenClick();
    QCOMPARE(h.dialogs.requests[1].start, files.Folder(QStringLiteral("anderswo")));
  }

  // Without a remembered key file or folder the key dialog starts in the
  // telegram's folder; next time it offers the last key file, selected, and
  // does not load it by itself.
  void keyDialogOffersTheLastKeyFileWithoutLoadingIt() {
    Files files;
    const QString telegram = files.Telegram(QStringLiteral("telegramme/b.DSfG"));
    const QString keys = files.KeyFile(QStringLiteral("schluessel/keys.csv"));
    {
      Harness first(QString(), files.SettingsFile());
      first.Open(telegram);
      first.OpenKeys(keys);
      QVERIFY(first.Main().IsSchluesselAusDatei());
      QCOMPARE(first.dialogs.requests[1].title, QStringLiteral("Schlüssel-Datei öffnen"));
      QCOMPARE(first.dialogs.requests[1].start, files.Folder(QStringLiteral("telegramme")));
    }
    Harness second(QString(), files.SettingsFile());
    second.Open(telegram);
    QVERIFY(!second.Main().IsSchluesselAusDatei());
    QVERIFY(second.Field("Ed_PublicKey_X")->text().isEmpty());
    QVERIFY(!second.Button("Bt_CheckSignatur")->isEnabled());
    second.dialogs.QueueFile(std::nullopt);  // the user cancels: still nothing loaded
    second.Main().SchluesselDateiOeffnenClick();
    QCOMPARE(second.dialogs.requests[1].start, keys);
    QVERIFY(!second.Main().IsSchluesselAusDatei());
    QVERIFY(second.Field("Ed_PublicKey_X")->text().isEmpty());

    // A last key file that is gone leaves its folder to start in.
    QVERIFY(QFile::remove(keys));
    second.dialogs.QueueFile(std::nullopt);
    second.Main().SchluesselDateiOeffnenClick();
    QCOMPARE(second.dialogs.requests[2].start, files.Folder(QStringLiteral("schluessel")));
  }

  // The last eight telegrams opened, newest first, each once, from the
  // dialog, a drop or the command line; kept across runs.
  void recentMenuListsTheLastEightTelegrams() {
    Files files;
    QStringList opened;
    {
      Harness h(QString(), files.SettingsFile());
      QVERIFY(!h.Main().findChild<QMenu*>(QStringLiteral("ZuletztGeoeffnet"))->isEnabled());
      for (int i = 1; i <= 9; ++i) {
        opened.prepend(files.Telegram(QStringLiteral("t%1.DSfG").arg(i)));
        h.Open(opened.front());
      }
      h.Main().OpenStartFiles(files.Telegram(QStringLiteral("start.DSfG")), QString());
      opened.prepend(files.dir.filePath(QStringLiteral("start.DSfG")));
      h.Open(opened[5]);  // opened again: moves to the top
      opened.prepend(opened.takeAt(5));
      QVERIFY(h.dialogs.messages.empty());
      QCOMPARE(RecentEntries(h), opened.mid(0, 8));
      QVERIFY(h.Main().findChild<QMenu*>(QStringLiteral("ZuletztGeoeffnet"))->isEnabled());
      QCOMPARE(RecentAction(h, 1)->text(), QStringLiteral("&1 %1").arg(opened[0]));
    }
    Harness next(QString(), files.SettingsFile());
    QCOMPARE(RecentEntries(next), opened.mid(0, 8));

    // An entry opens its telegram and stays, now at the top.
    RecentAction(next, 3)->trigger();
    QVERIFY(next.Main().IsTelegrammGeladen());
    QCOMPARE(next.Status(), QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(opened[2]));
    QCOMPARE(RecentEntries(next).front(), opened[2]);
  }

  // A listed telegram that no longer opens is reported as the open command
  // reports it, and leaves the list.
  void aTelegramThatNoLongerOpensLeavesTheMenu() {
    Files files;
    Harness h(QString(), files.SettingsFile());
    const QString gone = files.Telegram(QStringLiteral("weg.DSfG"));
    const QString kept = files.Telegram(QStringLiteral("bleibt.DSfG"));
    h.Open(gone);
    h.Open(kept);
    QVERIFY(QFile::remove(gone));
    RecentAction(h, 2)->trigger();
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Fehler beim Öffnen des DSfG-Telegramms"));
    QCOMPARE(RecentEntries(h), QStringList{kept});
  }

  void clearingTheListEmptiesAndDisablesTheMenu() {
    Files files;
    Harness h(QString(), files.SettingsFile());
    h.Open(files.Telegram(QStringLiteral("a.DSfG")));
    QAction* clear = h.Main().findChild<QAction*>(QStringLiteral("ZuletztGeoeffnetLeeren"));
    QVERIFY(clear);
    clear->trigger();
    QVERIFY(RecentEntries(h).isEmpty());
    QVERIFY(!h.Main().findChild<QMenu*>(QStringLiteral("ZuletztGeoeffnet"))->isEnabled());
    Harness next(QString(), files.SettingsFile());
    QVERIFY(RecentEntries(next).isEmpty());
  }

  // An "&" in a path is shown, not taken as a mnemonic.
  void anAmpersandInAPathIsShownAsItIs() {
    Files files;
    Harness h(QString(), files.SettingsFile());
    const QString path = files.Telegram(QStringLiteral("Nord & Süd.DSfG"));
    h.Open(path);
    QCOMPARE(RecentAction(h, 1)->text(), QStringLiteral("&1 %1").arg(QString(path).replace("&", "&&")));
    QCOMPARE(RecentEntries(h), QStringList{path});
  }
};

RAVELIN_GUI_TEST_MAIN(SettingsTest)
#include "SettingsTest.moc"

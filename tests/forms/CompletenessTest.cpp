// SPDX-License-Identifier: Apache-2.0
// The batch window's page "Vollständigkeit" on a readout of two stations
// that share bus address B, with several DELs per stamp, a FALSCH telegram
// in the middle of Nord's day, an overlap with a contradiction at Süd, and
// a key that verifies nothing; its period; and "Werte exportieren…" in the
// batch window and in the data window, the files compared whole.
#include <time.h>

#include <cstdio>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "GuiTestSupport.h"
#include "forms/FBatch.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/FRavelin.h"
#include "tests/support/Stations.h"

using namespace ravelin;
using namespace ravelin::forms;
using namespace ravelin::forms::testing;
using namespace ravelin::stations;

namespace {

using ravelin::testsupport::Hex;

// Seconds of a UTC time of 03.04.2008, from the C library.
std::int64_t Utc(int hour, int minute) { return ravelin::testsupport::Utc(2008, 4, 3, hour, minute); }

// `count` stamps every 15 minutes from hour:minute, each with a value of
// every DEL in `dels` (in turns, as an answer with several DELs per stamp
// sends them); the values count up from `first`.
std::vector<std::vector<std::string>> Stamps(int hour, int minute, int count, const std::vector<std::string>& dels,
                                             int first) {
  std::vector<std::vector<std::string>> records;
  for (int i = 0; i < count; ++i)
    for (std::size_t d = 0; d < dels.size(); ++d)
      records.push_back({dels[d], std::to_string(first + i + 100 * static_cast<int>(d)),
                         Hex(Utc(hour, minute + 15 * i)), std::to_string(1000 + records.size()), "0", "ABCD"});
  return records;
}

fixture::TelegramParts Station(const std::string& id, unsigned key, std::vector<std::vector<std::string>> records) {
  fixture::TelegramParts parts;
  parts.sender = 'B';
  parts.identification = id;
  parts.key = MakeKey(key);
  parts.records = std::move(records);
  return parts;
}

std::string Signed(const fixture::TelegramParts& parts) { return fixture::BuildTelegram(parts); }

// A value changed after signing: FALSCH.
std::string Falsified(fixture::TelegramParts parts) {
  const fixture::SignatureHex signature = fixture::SignUserData(fixture::BuildUserData(parts), parts.key);
  parts.r = signature.r;
  parts.s = signature.s;
  parts.records[0][1] = "999";
  return fixture::BuildTelegram(parts);
}

// The day's readout: Nord (B) with DELs caaad and caaae at every stamp, its
// telegram of 07:00–07:45 falsified; Süd (B as well) with caaad and cbaad,
// its second telegram overlapping the first by two stamps, one of them with
// another value. The key file holds both stations and West (D), which sent nothing.
struct Readout {
  explicit Readout(Harness& h) {
    const std::vector<std::string> nordDels = {"caaad", "caaae"};
    nord1 = h.WriteFile(QStringLiteral("nord-1.DSfG"), Signed(Station(kNordId, kNordV1, Stamps(6, 0, 4, nordDels, 1))));
    nord2 = h.WriteFile(QStringLiteral("nord-2.DSfG"), Falsified(Station(kNordId, kNordV1, Stamps(7, 0, 4, nordDels, 5))));
    nord3 = h.WriteFile(QStringLiteral("nord-3.DSfG"), Signed(Station(kNordId, kNordV1, Stamps(8, 0, 4, nordDels, 9))));
    sued1 = h.WriteFile(QStringLiteral("sued-1.DSfG"),
                        Signed(Station(kSuedId, kSued, Stamps(6, 0, 4, {"caaad", "cbaad"}, 20))));
    std::vector<std::vector<std::string>> later = Stamps(6, 30, 4, {"caaad"}, 22);
    later[1][1] = "77";  // 06:45: 23 in sued-1
    sued2 = h.WriteFile(QStringLiteral("sued-2.DSfG"), Signed(Station(kSuedId, kSued, later)));
    keys = h.WriteFile(QStringLiteral("keys.csv"), Line('B', kNordId, MakeKey(kNordV1)) +
                                                       Line('B', kSuedId, MakeKey(kSued)) +
                                                       Line('D', kWestId, MakeKey(kWest)));
  }
  QStringList Files() const { return {nord1, nord2, nord3, sued1, sued2}; }

  QString nord1, nord2, nord3, sued1, sued2, keys;
};

template <typename Widget>
Widget* Child(QWidget& w, const char* name) {
  Widget* child = w.findChild<Widget*>(QLatin1String(name));
  if (!child) qFatal("no %s in the window", name);
  return child;
}

TFrmBatch& OpenWindow(Harness& h, const Readout& r) {
  h.Main().ShowBatchWindow();
  TFrmBatch& w = *h.Main().BatchWindow();
  w.SetKeySources({r.keys});
  w.AddInputs(r.Files());
  return w;
}

bool RunCheck(TFrmBatch& w) {
  QSignalSpy finished(&w, &TFrmBatch::CheckFinished);
  Child<QPushButton>(w, "Bt_Pruefen")->click();
  return finished.count() > 0 || finished.wait(120000);
}

// The page's rows, one text per cell.
QList<QStringList> PageRows(TFrmBatch& w) {
  QTableWidget& table = *Child<QTableWidget>(w, "Tw_Vollstaendigkeit");
  QList<QStringList> rows;
  for (int r = 0; r < table.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c) cells << (table.item(r, c) ? table.item(r, c)->text() : QString());
    rows << cells;
  }
  return rows;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

const QString kNordShown = QStringLiteral("MRG-Station-Nord");
const QString kSuedShown = QStringLiteral("MRG-Station-Süd");

}  // namespace

class CompletenessTest : public QObject {
  Q_OBJECT

 private slots:
  void thePageShowsProblemsFirstARowPerStationAndDel() {
    Harness h;
    const Readout r(h);
    TFrmBatch& w = OpenWindow(h, r);
    QTabWidget& pages = *Child<QTabWidget>(w, "Tab_Seiten");
    QCOMPARE(pages.count(), 2);
    QCOMPARE(pages.tabText(0), QStringLiteral("Ergebnisse"));
    QCOMPARE(pages.tabText(1), QStringLiteral("Vollständigkeit"));
    QCOMPARE(Child<QLabel>(w, "L_Vollstaendigkeit")->text(),
             QStringLiteral("Die Vollständigkeit wird nach der Prüfung gezeigt."));
    QVERIFY(PageRows(w).isEmpty());
    QVERIFY(!Child<QDateTimeEdit>(w, "Dt_Von")->isEnabled());  // no period unless asked for

    QVERIFY(RunCheck(w));
    QVERIFY(h.dialogs.messages.empty());
    QCOMPARE(Child<QLabel>(w, "L_Vollstaendigkeit")->text(),
             QStringLiteral("Vollständigkeit: 4 Reihen, 2 Lücken (8 Werte), 1 Widerspruch (1 Wert), 1 doppelt (1 Wert), "
                            "2 nicht belegt (8 Werte), 1 Schlüssel ohne Telegramm"));
    const QString falsch = QStringLiteral("nicht belegt 03.04.2008 07:00 – 07:45 UTC, 4 Werte: %1 (FALSCH)").arg(r.nord2);
    const QString gap = QStringLiteral("Lücke 03.04.2008 07:00 – 07:45 UTC, 4 Werte fehlen");
    const QList<QStringList> rows = PageRows(w);
    // One finding per row, each with its station, address and DEL: the
    // problems, the key without telegram, the double, the complete series.
    const QList<QStringList> expected = {
        {kNordShown, "B", "caaad", gap},
        {kNordShown, "B", "caaad", falsch},
        {kNordShown, "B", "caaae", gap},
        {kNordShown, "B", "caaae", falsch},
        {kSuedShown, "B", "caaad", QStringLiteral("Widerspruch 03.04.2008 06:45 UTC, 1 Wert: %1 und %2").arg(r.sued1, r.sued2)},
        {QStringLiteral("Zähler West"), "D", "",
         QStringLiteral("Schlüssel ohne Telegramm: %1 Zeile 3 (D, Kennung „Zähler West“)").arg(r.keys)},
        {kSuedShown, "B", "caaad", QStringLiteral("doppelt 03.04.2008 06:30 UTC, 1 Wert: %1 und %2").arg(r.sued1, r.sued2)},
        {kSuedShown, "B", "cbaad", "vollständig"},
    };
    QCOMPARE(rows.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
      const QStringList& row = rows[i];
      QCOMPARE(row.size(), 8);
      QCOMPARE(QStringList({row[0], row[1], row[2], row.back()}), expected[i]);
      for (const QString& cell : row) QVERIFY2(!cell.contains(QLatin1Char('\n')), qPrintable(cell));
    }
    // Nord's day on each of its rows: first and last stamp, eight values (the falsified four not counted), every 15 minutes.
    for (int i : {0, 1, 2, 3}) QCOMPARE(rows[i].mid(3, 4), QStringList({"03.04.2008 06:00", "03.04.2008 08:45", "8", "15 min"}));
    QCOMPARE(rows[7].mid(3, 4), QStringList({"03.04.2008 06:00", "03.04.2008 06:45", "4", "15 min"}));
    QCOMPARE(rows[5].mid(2, 5), QStringList({"", "", "", "", ""}));
    QTableWidget& table = *Child<QTableWidget>(w, "Tw_Vollstaendigkeit");
    QVERIFY(table.item(0, 0)->font().bold());   // a problem
    QVERIFY(table.item(5, 0)->font().bold());   // a key that verified nothing
    QVERIFY(!table.item(6, 0)->font().bold());  // a double: a finding, not a problem
    QVERIFY(!table.item(7, 0)->font().bold());  // complete

    // A longer list starts afresh (once the unsaved record may go): the page waits for the next check.
    h.dialogs.QueueAnswer(true);
    w.AddInputs({h.WriteFile(QStringLiteral("nord-4.DSfG"), Signed(Station(kNordId, kNordV1, Stamps(9, 0, 1, {"caaad"}, 13))))});
    QVERIFY(PageRows(w).isEmpty());
  }

  // "nur Auffälligkeiten" hides the complete series and nothing else; the
  // rows selected are copied with Ctrl+C as tab-separated lines, the
  // headings first when every row shown is copied.
  void theFilterKeepsTheFindingsAndCtrlCCopiesTheRows() {
    Harness h;
    const Readout r(h);
    TFrmBatch& w = OpenWindow(h, r);
    QVERIFY(RunCheck(w));
    w.show();
    QTabWidget& pages = *Child<QTabWidget>(w, "Tab_Seiten");
    pages.setCurrentIndex(1);
    QTableWidget& table = *Child<QTableWidget>(w, "Tw_Vollstaendigkeit");
    QCheckBox& filter = *Child<QCheckBox>(w, "Cb_NurAuffaelligkeiten");
    QCOMPARE(filter.text(), QStringLiteral("nur Auffällig&keiten"));
    const auto shownFindings = [&] {
      QStringList findings;
      for (int row = 0; row < table.rowCount(); ++row)
        if (!table.isRowHidden(row)) findings << table.item(row, 7)->text();
      return findings;
    };
    QCOMPARE(shownFindings().size(), 8);
    filter.setChecked(true);
    QStringList findings = shownFindings();
    QCOMPARE(findings.size(), 7);
    QVERIFY(!findings.contains(QStringLiteral("vollständig")));
    QVERIFY(findings.back().startsWith(QStringLiteral("doppelt ")));  // a double is a finding too
    filter.setChecked(false);
    QCOMPARE(shownFindings().size(), 8);

    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.clear();
    table.setFocus();
    table.clearSelection();
    table.selectRow(4);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard.text(), QStringLiteral("%1\tB\tcaaad\t03.04.2008 06:00\t03.04.2008 07:15\t6\t15 min\t"
                                              "Widerspruch 03.04.2008 06:45 UTC, 1 Wert: %2 und %3\n")
                                   .arg(kSuedShown, r.sued1, r.sued2));

    // All that the filter shows: the headings, then the seven findings.
    filter.setChecked(true);
    QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = clipboard.text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 1 + 7 + 1);  // and the empty text after the last line feed
    QCOMPARE(lines[0], QStringLiteral("Station\tAdresse\tDEL\terster Wert\tletzter Wert\tWerte\tIntervall\tBefund"));
    QCOMPARE(lines[1].split(QLatin1Char('\t')).size(), 8);
    QVERIFY(lines[1].endsWith(QStringLiteral("\tLücke 03.04.2008 07:00 – 07:45 UTC, 4 Werte fehlen")));
    QCOMPARE(lines[6].section(QLatin1Char('\t'), 0, 2), QStringLiteral("Zähler West\tD\t"));
    QVERIFY(!clipboard.text().contains(QStringLiteral("vollständig")));
    QCOMPARE(lines[8], QString());
  }

  void aPeriodCountsMissingValuesAtItsEndsAsGaps() {
    Harness h;
    const Readout r(h);
    TFrmBatch& w = OpenWindow(h, r);
    Child<QCheckBox>(w, "Cb_Zeitraum")->setChecked(true);
    QDateTimeEdit& from = *Child<QDateTimeEdit>(w, "Dt_Von");
    QDateTimeEdit& to = *Child<QDateTimeEdit>(w, "Dt_Bis");
    QVERIFY(from.isEnabled() && to.isEnabled());
    from.setDateTime(QDateTime(QDate(2008, 4, 3), QTime(5, 30), Qt::UTC));
    to.setDateTime(QDateTime(QDate(2008, 4, 3), QTime(5, 30), Qt::UTC));

    // An empty period is refused before the check.
    Child<QPushButton>(w, "Bt_Pruefen")->click();
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].text,
             QStringLiteral("Der Zeitraum ist leer: sein Anfang liegt nicht vor seinem Ende."));
    QVERIFY(!w.IsRunning());
    h.dialogs.messages.clear();

    to.setDateTime(QDateTime(QDate(2008, 4, 3), QTime(9, 0), Qt::UTC));
    QVERIFY(RunCheck(w));
    QVERIFY(h.dialogs.messages.empty());
    QVERIFY(Child<QLabel>(w, "L_Vollstaendigkeit")
                ->text()
                .startsWith(QStringLiteral("Vollständigkeit im Zeitraum 03.04.2008 05:30 – 03.04.2008 09:00 UTC "
                                           "(Ende ausgeschlossen): 4 Reihen")));
    // Süd's cbaad lacks the two values before 06:00 and everything after 06:45: a row for each gap.
    QStringList sued;
    for (const QStringList& row : PageRows(w))
      if (row[0] == kSuedShown && row[2] == QLatin1String("cbaad")) sued << row.back();
    QCOMPARE(sued, QStringList({"Lücke 03.04.2008 05:30 – 05:45 UTC, 2 Werte fehlen",
                                "Lücke 03.04.2008 07:00 – 08:45 UTC, 8 Werte fehlen"}));
  }

  void theBatchWindowExportsTheValuesOfTheIntactTelegrams() {
    Harness h;
    fixture::TelegramParts nord = Station(kNordId, kNordV1, {});
    nord.records = {{"caaad", "-5.2", Hex(Utc(6, 0)), "17", "0", "AB12"},
                    {"caaae", "12.5 m3", Hex(Utc(6, 0)), "18", "8", "AB13"},
                    {"caaaf", "=AUS", Hex(Utc(6, 15)), "19", "0", "AB14"}};
    const QString intact = h.WriteFile(QStringLiteral("nord.DSfG"), Signed(nord));
    const QString falsch = h.WriteFile(QStringLiteral("nord-falsch.DSfG"), Falsified(nord));
    const QString keys = h.WriteFile(QStringLiteral("keys.csv"), Line('B', kNordId, MakeKey(kNordV1)));
    h.Main().ShowBatchWindow();
    TFrmBatch& w = *h.Main().BatchWindow();
    QPushButton& values = *Child<QPushButton>(w, "Bt_Werte");
    QCOMPARE(values.text(), QStringLiteral("&Werte exportieren…"));
    QVERIFY(!values.isEnabled());
    w.SetKeySources({keys});
    w.AddInputs({falsch, intact});
    QVERIFY(RunCheck(w));
    QVERIFY(values.isEnabled());

    const QString path = h.dir.filePath(QStringLiteral("werte.csv"));
    h.dialogs.QueueSaveFile(path);
    values.click();
    QCOMPARE(h.dialogs.saveRequests.back().filter, QStringLiteral("CSV-Datei|*.csv"));
    const QByteArray expected =
        "\xEF\xBB\xBFStation;Adresse;DEL;Ord.Nr.;Zeit;Wert;Einheit;Inhalt;Status;Datei;Ergebnis;Auffälligkeit\r\n"
        "MRG-Station-Nord;B;caaad;17;2008-04-03T06:00:00Z;-5,2;;'-5.2;0;" + intact.toUtf8() + ";unversehrt;\r\n"
        "MRG-Station-Nord;B;caaae;18;2008-04-03T06:00:00Z;12,5;m3;12.5 m3;8;" + intact.toUtf8() + ";unversehrt;\r\n"
        "MRG-Station-Nord;B;caaaf;19;2008-04-03T06:15:00Z;;;'=AUS;0;" + intact.toUtf8() + ";unversehrt;\r\n";
    QCOMPARE(ReadAll(path), expected);
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].text,
             QStringLiteral("3 Werte aus 1 unversehrten Telegrammen gespeichert in:\n") + path);

    // A place that cannot be written: told, nothing written.
    h.dialogs.QueueSaveFile(h.dir.filePath(QStringLiteral("fehlt/werte.csv")));
    values.click();
    QCOMPARE(h.dialogs.messages.back().text,
             QStringLiteral("Die Datei <%1> konnte nicht gespeichert werden.").arg(h.dir.filePath(QStringLiteral("fehlt/werte.csv"))));

    // Without an intact telegram there are no values to export.
    h.dialogs.QueueAnswer(true);  // the record of the check is not saved: cleared all the same
    Child<QPushButton>(w, "Bt_Leeren")->click();
    w.AddInputs({falsch});
    QVERIFY(RunCheck(w));
    const std::size_t asked = h.dialogs.saveRequests.size();
    values.click();
    QCOMPARE(h.dialogs.messages.back().text,
             QStringLiteral("Die Prüfung hat kein unversehrtes Telegramm mit Werten gefunden."));
    QCOMPARE(h.dialogs.saveRequests.size(), asked);
  }

  void theDataWindowExportsTheOpenTelegramWithTheMainWindowsVerdict() {
    Harness h;
    fixture::TelegramParts nord = Station(kNordId, kNordV1, {});
    nord.records = {{"caaad", "-5.2", Hex(Utc(6, 0)), "17", "0", "AB12"}, {"caaae", "4711", Hex(Utc(6, 15)), "18", "0", "AB13"}};
    const QString telegram = h.WriteFile(QStringLiteral("nord.DSfG"), Signed(nord));
    const QString keys = h.WriteFile(QStringLiteral("keys.csv"), Line('B', kNordId, MakeKey(kNordV1)));
    TDSfG_Nutzdaten& data = *h.windows.DSfG_Nutzdaten;
    QPushButton& values = *Child<QPushButton>(data, "Bt_Werte");
    QVERIFY(!values.isEnabled());  // no telegram yet
    h.Open(telegram);
    QVERIFY(values.isEnabled());

    const auto exported = [&](const QString& name) {
      const QString path = h.dir.filePath(name);
      h.dialogs.QueueSaveFile(path);
      values.click();
      return ReadAll(path);
    };
    const auto rows = [&](const char* result) {
      return "\xEF\xBB\xBFStation;Adresse;DEL;Ord.Nr.;Zeit;Wert;Einheit;Inhalt;Status;Datei;Ergebnis;Auffälligkeit\r\n"
             "MRG-Station-Nord;B;caaad;17;2008-04-03T06:00:00Z;-5,2;;'-5.2;0;" + telegram.toUtf8() + ";" + result +
             ";\r\nMRG-Station-Nord;B;caaae;18;2008-04-03T06:15:00Z;4711;;4711;0;" + telegram.toUtf8() + ";" + result +
             ";\r\n";
    };
    QCOMPARE(exported(QStringLiteral("vorher.csv")), QByteArray(rows("nicht geprüft")));
    QCOMPARE(h.dialogs.saveRequests.back().start, QStringLiteral("nord_Werte.csv"));
    QCOMPARE(h.dialogs.messages.back().text,
             QStringLiteral("2 Werte (nicht geprüft) gespeichert in:\n") + h.dir.filePath(QStringLiteral("vorher.csv")));

    h.OpenKeys(keys);
    h.Check();
    QCOMPARE(exported(QStringLiteral("nachher.csv")), QByteArray(rows("unversehrt")));

    // Opened again (it may have changed on disk), the telegram is not checked until the next check.
    h.Open(telegram);
    QCOMPARE(exported(QStringLiteral("wieder.csv")), QByteArray(rows("nicht geprüft")));

    // The telegram itself is never overwritten.
    h.dialogs.QueueSaveFile(telegram);
    values.click();
    QVERIFY(h.dialogs.messages.back().text.startsWith(QStringLiteral("Nicht gespeichert: ")));
    QCOMPARE(ReadAll(telegram), QByteArray::fromStdString(Signed(nord)));
  }
};

RAVELIN_GUI_TEST_MAIN(CompletenessTest)
#include "CompletenessTest.moc"

// SPDX-License-Identifier: Apache-2.0
// The batch window on a folder of fixture telegrams: rows, summary, filter,
// sorting by time, the CSV, HTML and PDF records, cancelling, the keys it
// takes from the main window, and opening a row in the main window.
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QProcess>
#include <QTest>

#include "GuiTestSupport.h"
#include "check/KeyRegister.h"
#include "record/Report.h"
#include "forms/BatchExport.h"
#include "forms/ReportPdf.h"
#include "forms/BatchModel.h"
#include "forms/FBatch.h"
#include "tests/support/Stations.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin;
using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

// Meldung of an intact telegram, compared word for word against the table cells, the CSV rows and
// the main window's message box after a single check.
const QString kIntact = QStringLiteral("Signatur überprüft: DSfG Telegramm unversehrt");
// The FALSCH message as a table cell holds it, in one line. The tooltip of the same cell keeps the
// line breaks, so the cell text and the tooltip text of one row differ.
const QString kFalschOneLine = QStringLiteral(
    "Crypt: Signatur wurde überprüft und als FALSCH erkannt,   - entweder ist das Telegramm beschädigt oder  "
    "- oder es wurde der falsche Schlüssel gewählt");
// Meldung for the Archive's broken file, whose valid telegram is followed by a CR LF. Its Befund
// is kEndUnreadable.
const QString kBadBcc = QStringLiteral("Fehlerhaftes Telegramm: BCC kann nicht interpretiert werden");
// Meldung for the plain text file, whose bytes hold no telegram start at all. Its Befund is "keine
// DSfG-Datei".
const QString kNoStart = QStringLiteral("Fehlerhaftes Telegramm: Start des Telegramms nicht gefunden");
// One Meldung shared by every file that cannot be opened as a telegram: FIFO, folder, oversized
// file, file without read permission. Only the Befund column tells these cases apart.
const QString kOpenFailed = QStringLiteral("Fehler beim Öffnen des DSfG-Telegramms");
// Befund of both FALSCH rows. The tampered telegram and the one signed with another key get the
// same word, because a failed signature does not say which of the two happened.
const QString kWrongKeyOrChanged = QStringLiteral("falscher Schlüssel oder verändert");
// Befund paired with kBadBcc when bytes follow the BCC.
const QString kEndUnreadable = QStringLiteral("Telegrammende unlesbar (unvollständig oder Zeichen hinter dem BCC)");

// The file's SHA-256 as sha256sum prints it.
QString Sha(const std::string& bytes) { return QString::fromStdString(fixture::Sha256Hex(bytes)); }

// The file's CRC-32 as the table shows it, from the fixture's bitwise reference.
QString Crc(const std::string& bytes) { return QString::fromStdString(fixture::Crc32Hex(bytes)); }

// Parts builds the parts of a two-record telegram from `sender`, signed later with fixture key
// number `key`. The identification is given as a Latin-1 byte string, and the tests expect it back
// as "Station Köln" in the table, the CSV and the HTML.
fixture::TelegramParts Parts(char sender, unsigned key) {
  fixture::TelegramParts parts;
  parts.sender = sender;
  parts.identification = "Station K\xF6ln";
  parts.key = fixture::MakeKey(key);
  // Two records, so every telegram built from these parts shows 2 in the Datensätze column and
  // counts two values in the Werte export.
  parts.records = {{"caaad", "1234", "47F3A1C0", "1", "0", "8F3A"}, {"caaad", "1235", "47F3A9D0", "2", "0", "1B2C"}};
  return parts;
}

// Signs the untouched user data first, then changes one record field. The order matters: changing
// the field before signing would give a telegram whose signature fits.
std::string TamperedTelegram() {
  fixture::TelegramParts parts = Parts('B', 1);
  const fixture::SignatureHex signature = fixture::SignUserData(fixture::BuildUserData(parts), parts.key);
  parts.r = signature.r;
  parts.s = signature.s;
  // "1234" becomes "1284" after r and s were taken from the original data, so the stored signature
  // no longer covers the records while the key stays right.
  parts.records[0][1] = "1284";
  // Built with the old r and s, so the key file's B key 1 leads to FALSCH.
  return fixture::BuildTelegram(parts);
}

// The rows a test reads back: one text per column, in the table's order.
QStringList RowTexts(QAbstractItemModel& model, int row) {
  // The column count comes from the model, so a column added to BatchModel also shows up in the
  // compared lists. Each cell is read with the display role.
  QStringList cells;
  // The view's model may be a sorting or filtering proxy. Reading through the given model returns
  // rows in the order they are shown.
  for (int c = 0; c < model.columnCount(); ++c) cells << model.index(row, c).data().toString();
  return cells;
}

// A folder of the five kinds of telegram file, a FIFO, a text file and a
// subfolder, with the key file for senders B and C.
struct Archive {
  // Writes the archive under the harness's temporary folder. The names are numbered so that their
  // name order is the row order the tests expect, 1-intact first and sub/7-sub last.
  explicit Archive(Harness& h) {
    // mkpath creates archiv and archiv/sub in one call.
    QDir(h.dir.path()).mkpath(QStringLiteral("archiv/sub"));
    intact = fixture::BuildTelegram(Parts('B', 1));
    // C's telegram signed with key 3, given an earlier signing time than the others. The sorting
    // test uses it to tell time order from text order.
    fixture::TelegramParts older = Parts('C', 3);
    // The comma operator chains the six assignments in one statement. The table shows year 7 with
    // its century added, as the 2007 in the expected rows shows.
    older.year = 7, older.month = 12, older.day = 31, older.hour = 23, older.minute = 59, older.second = 59;
    sub = fixture::BuildTelegram(older);
    tampered = TamperedTelegram();
    // Signed with key 2, while the key file holds key 1 for B, so this telegram checks FALSCH like
    // the tampered one.
    wrongKey = fixture::BuildTelegram(Parts('B', 2));
    // A valid telegram followed by CR LF: the reader fails at the BCC (kBadBcc), and the Befund
    // names unreadable bytes behind it.
    broken = intact + "\r\n";
    // Text with a Latin-1 byte and no telegram start. It gets kNoStart and the Befund "keine
    // DSfG-Datei".
    text = "Ablesung M\xE4rz\n";
    h.WriteFile(QStringLiteral("archiv/1-intact.DSfG"), intact);
    h.WriteFile(QStringLiteral("archiv/2-tampered.DSfG"), tampered);
    h.WriteFile(QStringLiteral("archiv/3-wrongkey.dsfg"), wrongKey);
    h.WriteFile(QStringLiteral("archiv/4-broken.DSfG"), broken);
    h.WriteFile(QStringLiteral("archiv/5-text.DSfG"), text);
    // Its extension is not .DSfG, so a folder scan lists it only when Cb_AlleDateien is ticked.
    h.WriteFile(QStringLiteral("archiv/notes.txt"), "nichts");
    h.WriteFile(QStringLiteral("archiv/sub/7-sub.DSfG"), sub);
    folder = h.dir.filePath(QStringLiteral("archiv"));
    // A FIFO named like a telegram. The folder scan lists it, and the check reports it as "keine
    // reguläre Datei" with kOpenFailed, with neither CRC nor SHA-256 in the CSV.
    mkfifo(QFile::encodeName(folder + QStringLiteral("/6-pipe.DSfG")).constData(), 0600);
    keys = h.WriteFile(QStringLiteral("keys.csv"), "EADR;Absenderkennung;Key_x;Key_y;\r\n" +
                                                       fixture::KeyFileLine('B', "Station K\xF6ln", fixture::MakeKey(1)) +
                                                       fixture::KeyFileLine('C', "Station K\xF6ln", fixture::MakeKey(3)));
  }
  // `name` may hold a subfolder, as in "sub/7-sub.DSfG"; the join is a plain '/'.
  QString Path(const char* name) const { return folder + QLatin1Char('/') + QLatin1String(name); }

  // `folder` is the archive folder and `keys` is the key file path, both absolute.
  QString folder, keys;
  // The raw bytes of each written file, kept so CRC-32 and SHA-256 can be computed for comparison
  // with the table and the CSV.
  std::string intact, sub, tampered, wrongKey, broken, text;
};

// A network's readout as operators keep it: Nord and Süd share address B,
// Nord changed its key, one telegram was tampered with, and West's device at
// E has no key; one key file per station, Nord's in a subfolder.
struct Network {
  // One telegram file of the network: its name under netz/telegramme, its bytes, and the Ergebnis
  // text the check must give for it.
  struct File {
    const char* name;
    std::string bytes;
    const char* verdict;
  };
  // Lays out three key files, Nord's one level down in keys/nord, and seven telegrams in a sibling
  // folder.
  explicit Network(Harness& h) {
    namespace st = stations;
    // Nord's key file sits in a subfolder, so a key folder finds it only with
    // Cb_SchluesselUnterordner ticked. Without it, Nord's telegrams would lack keys.
    QDir(h.dir.path()).mkpath(QStringLiteral("netz/keys/nord"));
    QDir(h.dir.path()).mkpath(QStringLiteral("netz/telegramme"));
    nordKeys = h.WriteFile(QStringLiteral("netz/keys/nord/keys.csv"), st::NordCsv());
    suedKeys = h.WriteFile(QStringLiteral("netz/keys/sued.csv"), st::SuedCsv());
    // The upper-case extension still counts as a key file: the register test expects three files
    // found in netz/keys.
    westKeys = h.WriteFile(QStringLiteral("netz/keys/west.CSV"), st::WestCsv());
    // Listed in name order, so index i in `files` is row i of the table after the folder is added.
    files = {
        {"1-nord-v1.DSfG", fixture::BuildTelegram(st::Telegram('B', st::kNordId, 1, st::kNordV1)), "unversehrt"},
        {"2-nord-v2.DSfG", fixture::BuildTelegram(st::Telegram('B', st::kNordId, 2, st::kNordV2)), "unversehrt"},
        {"3-sued.DSfG", fixture::BuildTelegram(st::Telegram('B', st::kSuedId, 0, st::kSued)), "unversehrt"},
        {"4-sued-c.DSfG", fixture::BuildTelegram(st::Telegram('C', st::kSuedId, 0, st::kSuedC)), "unversehrt"},
        {"5-west.DSfG", fixture::BuildTelegram(st::Telegram('D', st::kWestId, 1, st::kWest)), "unversehrt"},
        {"6-nord-tampered.DSfG", st::Tampered(st::Telegram('B', st::kNordId, 2, st::kNordV2)), "FALSCH"},
        {"7-west-e.DSfG", fixture::BuildTelegram(st::Telegram('E', st::kWestId, 1, st::kForeign)), "nicht prüfbar"},
    };
    // `telegrams` keeps the same order as `files`, so slices such as mid(0, 2) pick known rows.
    for (const File& f : files) telegrams << h.WriteFile(QStringLiteral("netz/telegramme/") + QLatin1String(f.name), f.bytes);
    keyFolder = h.dir.filePath(QStringLiteral("netz/keys"));
    telegramFolder = h.dir.filePath(QStringLiteral("netz/telegramme"));
  }

  // The seven telegram files with their expected verdicts; index i here is row i of the table
  // after the folder is added.
  std::vector<File> files;
  // Absolute paths of the written telegram files.
  QStringList telegrams;  // in the order of `files`
  // Paths of the three key files and of the two folders the tests pass to SetKeySources and
  // AddInputs.
  QString nordKeys, suedKeys, westKeys, keyFolder, telegramFolder;
};

// Child finds a widget of the batch window by object name. A missing name ends the whole test
// binary through qFatal, so a renamed widget shows up at once instead of as a null dereference.
template <typename Widget>
Widget* Child(TFrmBatch& w, const char* name) {
  Widget* child = w.findChild<Widget*>(QLatin1String(name));
  if (!child) qFatal("no %s in the batch window", name);
  return child;
}

// The buttons are looked up by object name, the same way as every other widget.
QPushButton* Button(TFrmBatch& w, const char* name) { return Child<QPushButton>(w, name); }

// Opens the batch window through the main window, so the tests get the instance the main window
// owns and routes drops to.
TFrmBatch& OpenWindow(Harness& h) {
  h.Main().ShowBatchWindow();
  return *h.Main().BatchWindow();
}

// Clicks "Prüfen" and waits for the end of the check.
bool RunCheck(TFrmBatch& w, int timeoutMs = 120000) {
  // The spy is set up before the click, so a CheckFinished sent while the click is still being
  // handled is caught too.
  QSignalSpy finished(&w, &TFrmBatch::CheckFinished);
  Button(w, "Bt_Pruefen")->click();
  // When the signal already came during the click, count() is above zero and no wait is needed.
  // Otherwise it waits up to `timeoutMs`, and false means the check did not end in time.
  return finished.count() > 0 || finished.wait(timeoutMs);
}

// The results table; its model() is what the view shows, with filter and sort applied.
QTableView& Table(TFrmBatch& w) { return *Child<QTableView>(w, "Tv_Ergebnisse"); }

// Summary reads the label text as shown, e.g. "0 Dateien in der Liste" before any check.
QString Summary(TFrmBatch& w) { return Child<QLabel>(w, "L_Zusammenfassung")->text(); }

// Gives an empty array when the file cannot be opened. A report that was never written then
// compares as empty text instead of failing here.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The report saved as HTML through the window's button, as text.
QString SavedHtml(Harness& h, TFrmBatch& w, const QString& name) {
  // The save dialog answer is queued before the click, because the harness answers dialogs from
  // its queue when they are asked.
  const QString path = h.dir.filePath(name);
  h.dialogs.QueueSaveFile(path);
  Button(w, "Bt_Html")->click();
  // The report is read as UTF-8, so umlauts such as "Prüfprotokoll" compare as text.
  return QString::fromUtf8(ReadAll(path));
}

// A window with the archive added (subfolders too) and checked with its key file.
TFrmBatch& CheckedArchive(Harness& h, const Archive& a) {
  // The subfolder box is ticked before AddInputs, because the folder is scanned when it is added.
  // Ticking it later would leave sub/7-sub.DSfG out of the list.
  TFrmBatch& w = OpenWindow(h);
  Child<QCheckBox>(w, "Cb_Unterordner")->setChecked(true);
  w.SetKeySources({a.keys});
  w.AddInputs({a.folder});
  // qFatal instead of a test failure: a helper returning a reference cannot signal failure any
  // other way.
  if (!RunCheck(w)) qFatal("the check did not end");
  return w;
}

// A window with the network's telegrams checked with its key folder, subfolders too.
TFrmBatch& CheckedNetwork(Harness& h, const Network& n) {
  // The key subfolder box goes before SetKeySources, so Nord's key file in keys/nord joins the
  // register.
  TFrmBatch& w = OpenWindow(h);
  Child<QCheckBox>(w, "Cb_SchluesselUnterordner")->setChecked(true);
  w.SetKeySources({n.keyFolder});
  w.AddInputs({n.telegramFolder});
  if (!RunCheck(w)) qFatal("the check did not end");
  return w;
}

// What the progress bar shows as its text.
QString ShownText(const QProgressBar& bar) { return bar.isTextVisible() ? bar.text() : QString(); }

// Lets a drop, which is taken once it is over, arrive.
void LetDropArrive() {
  // Three rounds of event processing rather than waiting on a signal. The drop's effects arrive
  // through posted events, not within DropFiles.
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

}  // namespace

// Each slot builds its own Harness, and through it a fresh main window and temporary folder, so no
// test depends on another. The slots ending in _data feed the slot of the same name without the
// suffix.
class BatchTest : public QObject {
  Q_OBJECT

 private slots:
  // The menu item opens a non-modal window. Before any file is listed, every action button is
  // disabled.
  void theMenuItemOpensTheWindowBesideTheMainWindow() {
    Harness h;
    QAction* item = h.Action("Mehrere_pruefen");
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    item->trigger();
    TFrmBatch* w = h.Main().BatchWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QCOMPARE(w->windowTitle(), QStringLiteral("Mehrere Telegramme prüfen"));
    // Prüfen needs at least one listed file.
    QVERIFY(!Button(*w, "Bt_Pruefen")->isEnabled());  // nothing to check yet
    // Nothing to save yet, and no check running that Abbrechen could stop.
    for (const char* name : {"Bt_Pdf", "Bt_Html", "Bt_Csv", "Bt_Abbrechen"}) QVERIFY2(!Button(*w, name)->isEnabled(), name);
    QCOMPARE(Summary(*w), QStringLiteral("0 Dateien in der Liste"));
  }

  // A folder and a single file given together through the main window. The subfolder box is not
  // ticked, so the folder gives only its own telegram files (FIFO included, notes.txt and sub left
  // out), and the named file from sub is added after them.
  void severalFilesOrAFolderDroppedOnTheMainWindowFillTheList() {
    Harness h;
    const Archive a(h);
    h.Main().OpenBatch({a.folder, a.Path("sub/7-sub.DSfG")});  // where the main window's drop routes them
    TFrmBatch* w = h.Main().BatchWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    // Both .DSfG and .dsfg match, so the extension test ignores case.
    QCOMPARE(w->Model().Paths(), QStringList({a.Path("1-intact.DSfG"), a.Path("2-tampered.DSfG"),
                                              a.Path("3-wrongkey.dsfg"), a.Path("4-broken.DSfG"),
                                              a.Path("5-text.DSfG"), a.Path("6-pipe.DSfG"), a.Path("sub/7-sub.DSfG")}));
  }

  // Checks every column of the seven rows against the fixture, including the key source and
  // fingerprint.
  void aFolderGivesOneRowPerFileWithItsResult() {
    Harness h;
    const Archive a(h);
    TFrmBatch& w = CheckedArchive(h, a);
    // Files that cannot be checked give rows, not message boxes.
    QVERIFY(h.dialogs.messages.empty());
    BatchModel& m = w.Model();
    // Five files plus the FIFO at the top level and one from sub: 7. notes.txt is skipped for its
    // extension.
    QCOMPARE(m.rowCount(), 7);
    const QString b = QStringLiteral("B"), station = QStringLiteral("Station Köln");
    const QString date = QStringLiteral("02.04.2008 14:30:05");
    // The key column names the line of the key file and the key's fingerprint.
    const auto keyOf = [&](int line, unsigned key) {
      const fixture::TestKey k = fixture::MakeKey(key);
      return a.keys + QStringLiteral(":%1 · ").arg(line) + QString::fromStdString(KeyFingerprint(k.x, k.y));
    };
    // Befund, the last column, names the kind of failure where a row is not intact.
    const QList<QStringList> expected = {
        {a.Path("1-intact.DSfG"), b, station, date, "2", "unversehrt", kIntact, keyOf(2, 1), ""},
        {a.Path("2-tampered.DSfG"), b, station, date, "2", "FALSCH", kFalschOneLine, keyOf(2, 1), kWrongKeyOrChanged},
        {a.Path("3-wrongkey.dsfg"), b, station, date, "2", "FALSCH", kFalschOneLine, keyOf(2, 1), kWrongKeyOrChanged},
        {a.Path("4-broken.DSfG"), "", "", "", "", "nicht prüfbar", kBadBcc, "", kEndUnreadable},
        {a.Path("5-text.DSfG"), "", "", "", "", "nicht prüfbar", kNoStart, "", "keine DSfG-Datei"},
        {a.Path("6-pipe.DSfG"), "", "", "", "", "nicht prüfbar", kOpenFailed, "", "keine reguläre Datei"},
        {a.Path("sub/7-sub.DSfG"), "C", station, "31.12.2007 23:59:59", "2", "unversehrt", kIntact, keyOf(3, 3), ""},
    };
    // The Schluessel column header.
    QCOMPARE(m.headerData(BatchModel::Schluessel, Qt::Horizontal).toString(), QStringLiteral("Schlüssel"));
    // RowTexts compares all nine columns of a row at once, so a shifted or extra column fails
    // here.
    for (int row = 0; row < 7; ++row) QCOMPARE(RowTexts(m, row), expected[row]);
    // The result never rests on colour alone: a marker and a word.
    QVERIFY(!m.index(1, BatchModel::Ergebnis).data(Qt::DecorationRole).isNull());
    // The tooltip keeps the line breaks that the cell replaced with spaces.
    QCOMPARE(m.index(1, BatchModel::Ergebnis).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Crypt: Signatur wurde überprüft und als FALSCH erkannt,\n\n - entweder ist das Telegramm "
                            "beschädigt oder\n - oder es wurde der falsche Schlüssel gewählt"));
    // 1-intact and 7-sub are intact, 2 and 3 are FALSCH, and 4, 5 and the FIFO cannot be checked:
    // 2 + 2 + 3 = 7.
    QCOMPARE(Summary(w), QStringLiteral("7 geprüft: 2 unversehrt, 2 FALSCH, 3 nicht prüfbar"));
    // The bar ends at the number of rows checked.
    QCOMPARE(Child<QProgressBar>(w, "Pb_Fortschritt")->value(), 7);
    // After the check the three save buttons work, and Prüfen may run again.
    for (const char* name : {"Bt_Pdf", "Bt_Html", "Bt_Csv", "Bt_Pruefen"}) QVERIFY2(Button(w, name)->isEnabled(), name);
    // Abbrechen only stops a running check.
    QVERIFY(!Button(w, "Bt_Abbrechen")->isEnabled());
  }

  // With Cb_AlleDateien ticked, each entry of the folder itself is listed, whatever its extension:
  // notes.txt and the folder sub itself join, but sub's contents do not, so 6 + 2 = 8 entries.
  void allFilesTakesEveryEntryOfTheFolderItself() {
    Harness h;
    const Archive a(h);
    TFrmBatch& w = OpenWindow(h);
    Child<QCheckBox>(w, "Cb_AlleDateien")->setChecked(true);
    // The folder dialog's answer is queued before Bt_Ordner asks for it.
    h.dialogs.QueueFile(a.folder);
    Button(w, "Bt_Ordner")->click();
    QCOMPARE(w.Model().Paths(), QStringList({a.Path("1-intact.DSfG"), a.Path("2-tampered.DSfG"),
                                             a.Path("3-wrongkey.dsfg"), a.Path("4-broken.DSfG"), a.Path("5-text.DSfG"),
                                             a.Path("6-pipe.DSfG"), a.Path("notes.txt"), a.Path("sub")}));
    QCOMPARE(Summary(w), QStringLiteral("8 Dateien in der Liste"));
  }

  void filesThatCannotBeReadGetTheirRowAndTheRunGoesOn() {
    Harness h;
    // A folder named like a telegram. The scan lists it as a file would be listed, and the check
    // gives it the Befund "Ordner".
    QDir(h.dir.path()).mkpath(QStringLiteral("schwierig/ordner.DSfG"));
    const QString folder = h.dir.filePath(QStringLiteral("schwierig"));
    const QString fifo = folder + QStringLiteral("/fifo.DSfG");
    // The test depends on the FIFO, so mkfifo's result is checked here.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Past the readers' size limit, without taking the disk: a sparse file.
    const QString huge = h.WriteFile(QStringLiteral("schwierig/gross.DSfG"), "");
    // 3 << 30 is 3,221,225,472 bytes. resize extends the empty file without writing data, so the
    // disk keeps its space while the size exceeds what the reader takes.
    QVERIFY(QFile::resize(huge, qint64(3) << 30));
    const QString good = h.WriteFile(QStringLiteral("schwierig/gut.DSfG"), fixture::BuildTelegram(Parts('B', 1)));
    // A single key line for B with an empty identification, enough for the one good telegram.
    const QString keys = h.WriteFile(QStringLiteral("keys.csv"), fixture::KeyFileLine('B', "", fixture::MakeKey(1)));
    TFrmBatch& w = OpenWindow(h);
    w.SetKeySources({keys});
    w.AddInputs({folder});
    // Name order: "fifo" < "gross" < "gut" < "ordner". The folder named ordner.DSfG is listed
    // among the files.
    QCOMPARE(w.Model().Paths(), QStringList({fifo, huge, good, folder + QStringLiteral("/ordner.DSfG")}));
    QVERIFY(RunCheck(w));
    BatchModel& m = w.Model();
    // Only gut.DSfG is a telegram that can be read; the other three cannot be checked.
    const QStringList results = {"nicht prüfbar", "nicht prüfbar", "unversehrt", "nicht prüfbar"};
    // The Befund says what the one fixed message hides.
    const QStringList reasons = {"keine reguläre Datei", "zu groß", "", "Ordner"};
    // The loop runs over the rows the model has, so the row count is checked only by the lists
    // running out.
    for (int row = 0; row < m.rowCount(); ++row) {
      QCOMPARE(m.index(row, BatchModel::Ergebnis).data().toString(), results[row]);
      // Every row that cannot be checked carries the same fixed Meldung.
      if (results[row] == QStringLiteral("nicht prüfbar"))
        QCOMPARE(m.index(row, BatchModel::Meldung).data().toString(), kOpenFailed);
      QCOMPARE(m.index(row, BatchModel::Befund).data().toString(), reasons[row]);
    }
  }

  // A file its user may not read gets its row ("keine Berechtigung") between
  // two that are checked. Root may read any file: run as root (as in CI),
  // the test runs itself again as the unprivileged user nobody.
  void aLockedFileGetsItsRowAndTheRunGoesOn() {
    // As root, permissions do not stop reading, so the locked file would be read. The test runs
    // this binary again under setpriv as nobody without groups, giving only this function's name
    // so QtTest runs just that slot; in the child the effective user is not root and the body
    // below runs.
    if (geteuid() == 0) {
      QProcess child;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      // HOME points at the temporary folder and XDG_RUNTIME_DIR is dropped, so the unprivileged
      // child does not use root's directories.
      environment.insert(QStringLiteral("HOME"), QDir::tempPath());
      environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
      child.setProcessEnvironment(environment);
      // Merged channels put the child's output and errors in one text, shown whole on failure.
      child.setProcessChannelMode(QProcess::MergedChannels);
      child.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                   QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                   QStringLiteral("aLockedFileGetsItsRowAndTheRunGoesOn")});
      // Waits up to two minutes for the child.
      QVERIFY2(child.waitForFinished(120000), "the unprivileged run did not end");
      const QString said = QString::fromUtf8(child.readAll());
      // A crash or a non-zero exit of the child fails here with all its output.
      QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(said));
      // Requires this slot's own PASS line, so a child that ran some other function, or none, does
      // not count as success.
      QVERIFY2(said.contains(QStringLiteral("PASS   : BatchTest::aLockedFileGetsItsRowAndTheRunGoesOn()")),
               qPrintable(said));
      // The root process stops here and leaves the check itself to the child.
      return;
    }
    Harness h;
    const QString before = h.WriteFile(QStringLiteral("1-gut.DSfG"), fixture::BuildTelegram(Parts('B', 1)));
    const QString locked = h.WriteFile(QStringLiteral("2-gesperrt.DSfG"), fixture::BuildTelegram(Parts('B', 1)));
    // No permission bits at all, so the owner cannot read the file either.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const QString after = h.WriteFile(QStringLiteral("3-gut.DSfG"), fixture::BuildTelegram(Parts('B', 1)));
    const QString keys = h.WriteFile(QStringLiteral("keys.csv"), fixture::KeyFileLine('B', "", fixture::MakeKey(1)));
    TFrmBatch& w = OpenWindow(h);
    w.SetKeySources({keys});
    // Three explicit paths: the locked file sits between two good ones, so the run must go on past
    // it.
    w.AddInputs({before, locked, after});
    QVERIFY(RunCheck(w));
    BatchModel& m = w.Model();
    QCOMPARE(m.index(0, BatchModel::Ergebnis).data().toString(), QStringLiteral("unversehrt"));
    QCOMPARE(m.index(1, BatchModel::Ergebnis).data().toString(), QStringLiteral("nicht prüfbar"));
    QCOMPARE(m.index(1, BatchModel::Meldung).data().toString(), kOpenFailed);
    // The Befund tells the permission failure apart from the other cases that share kOpenFailed.
    QCOMPARE(m.index(1, BatchModel::Befund).data().toString(), QStringLiteral("keine Berechtigung"));
    QCOMPARE(m.index(2, BatchModel::Ergebnis).data().toString(), QStringLiteral("unversehrt"));
    // Gives the owner read and write back, so no unreadable file stays in the test folder after
    // the test.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  // The window's HTML report and ravelin-cli's of the same files, key
  // folder, period, checker and note are one page: they differ only in the
  // check's time and the program that made them (name and checksums).
  void theWindowsReportIsTheCommandLinesReport() {
    // The window and the command line are set to the same inputs, and their pages must match
    // except for two lines.
    Harness h;
    const Network n(h);
    TFrmBatch& w = OpenWindow(h);
    Child<QCheckBox>(w, "Cb_SchluesselUnterordner")->setChecked(true);
    w.SetKeySources({n.keyFolder});
    w.AddInputs({n.telegramFolder});
    Child<QCheckBox>(w, "Cb_Zeitraum")->setChecked(true);
    // Both bounds are UTC and the period covers one month. The report states that the end is
    // excluded.
    Child<QDateTimeEdit>(w, "Dt_Von")->setDateTime(QDateTime(QDate(2008, 4, 1), QTime(0, 0), Qt::UTC));
    Child<QDateTimeEdit>(w, "Dt_Bis")->setDateTime(QDateTime(QDate(2008, 5, 1), QTime(0, 0), Qt::UTC));
    Child<QLineEdit>(w, "Ed_Pruefer")->setText(QStringLiteral("A. Prüfer"));
    // The note holds <, & and >, so the report must escape them (see the check on "April &lt;Nord
    // &amp; Süd&gt;").
    Child<QLineEdit>(w, "Ed_Bemerkung")->setText(QStringLiteral("April <Nord & Süd>"));
    QVERIFY(RunCheck(w));
    const QString window = SavedHtml(h, w, QStringLiteral("fenster.html"));

    const QString cliReport = h.dir.filePath(QStringLiteral("cli.html"));
    // Command-line equivalents of the window's settings: completeness section, the same period, -r
    // for key subfolders, -k with the key folder, checker, note and the report path.
    QStringList arguments = {QStringLiteral("check"), QStringLiteral("--completeness"), QStringLiteral("--period"),
                             QStringLiteral("2008-04-01..2008-05-01"), QStringLiteral("-r"), QStringLiteral("-k"),
                             n.keyFolder, QStringLiteral("--checker"), QStringLiteral("A. Prüfer"),
                             QStringLiteral("--note"), QStringLiteral("April <Nord & Süd>"), QStringLiteral("--report"),
                             cliReport};
    // The model's paths, so the command line checks the same files in the same order as the
    // window.
    arguments << w.Model().Paths();
    QProcess cli;
    // RAVELIN_CLI is a macro holding the path of the command-line program.
    cli.start(QStringLiteral(RAVELIN_CLI), arguments);
    // Waits up to a minute for the command line.
    QVERIFY(cli.waitForFinished(60000));
    // One FALSCH and one telegram without a key, so exit code 1.
    QCOMPARE(cli.exitCode(), 1);  // not every telegram intact
    // The command line's report, read back as UTF-8 text.
    const QString command = QString::fromUtf8(ReadAll(cliReport));

    // The lines of a page without the check's time and the program.
    const auto comparable = [](const QString& page) {
      // The kept lines, in page order.
      QStringList lines;
      // The page is split at '\n', so a line is one line of the HTML source.
      for (const QString& line : page.split(QLatin1Char('\n')))
        if (!line.startsWith(QStringLiteral("<tr><td class=\"label\" width=\"120\">Prüfung am<")) &&
            !line.startsWith(QStringLiteral("<tr><td class=\"label\" width=\"120\">Programm<")))
          lines << line;
      // The page's lines without those two.
      return lines;
    };
    // The same filter on both pages.
    const QStringList fromWindow = comparable(window), fromCommand = comparable(command);
    // Line count = newlines + 1. Minus 2 proves exactly the two lines were dropped, so the filter
    // cannot hide any other difference.
    QCOMPARE(fromWindow.size(), window.count(QLatin1Char('\n')) + 1 - 2);  // exactly the two lines left out
    // The completeness section is in the window's report.
    QVERIFY(window.contains(QStringLiteral("<h2>Vollständigkeit</h2>")));
    // The period as the window's report states it.
    QVERIFY(window.contains(QStringLiteral("01.04.2008 00:00 – 01.05.2008 00:00 UTC (Ende ausgeschlossen)")));
    // The note comes back escaped.
    QVERIFY(window.contains(QStringLiteral("April &lt;Nord &amp; Süd&gt;")));
    // Compares line by line first, so a failure names the first differing line. Only then are the
    // counts compared.
    for (int i = 0; i < std::min(fromWindow.size(), fromCommand.size()); ++i)
      QCOMPARE(fromWindow[i], fromCommand[i]);
    // Equal counts: neither report has lines the other lacks.
    QCOMPARE(fromWindow.size(), fromCommand.size());
  }

  // Cb_NurFehler filters the view only, so the model keeps all seven rows while the view shows
  // five.
  void theFilterShowsOnlyWhatIsNotIntact() {
    Harness h;
    const Archive a(h);
    TFrmBatch& w = CheckedArchive(h, a);
    // The table's model is the filtered and sorted view, not BatchModel itself.
    QAbstractItemModel& shown = *Table(w).model();
    // All seven rows are shown before the filter is turned on.
    QCOMPARE(shown.rowCount(), 7);
    // Turning the filter on shows only the rows that are not intact.
    Child<QCheckBox>(w, "Cb_NurFehler")->setChecked(true);
    // 7 rows minus the 2 intact ones: 5.
    QCOMPARE(shown.rowCount(), 5);
    for (int row = 0; row < shown.rowCount(); ++row)
      QVERIFY(shown.index(row, BatchModel::Ergebnis).data().toString() != QStringLiteral("unversehrt"));
    // Turning the filter off shows all seven again.
    Child<QCheckBox>(w, "Cb_NurFehler")->setChecked(false);
    // All seven rows are back.
    QCOMPARE(shown.rowCount(), 7);
  }

  // Sorting goes through the view's proxy; the model's own row order stays as listed.
  void signingTimeSortsAsTimeNotAsText() {
    Harness h;
    const Archive a(h);
    TFrmBatch& w = CheckedArchive(h, a);
    // Sorting by signing time, oldest first.
    Table(w).sortByColumn(BatchModel::SigniertAm, Qt::AscendingOrder);
    // The sorted rows as the table shows them.
    QAbstractItemModel& shown = *Table(w).model();
    QStringList dates;
    // Reads the signing time of each shown row.
    for (int row = 0; row < shown.rowCount(); ++row) {
      const QString date = shown.index(row, BatchModel::SigniertAm).data().toString();
      // Rows without a signing time (the three that cannot be checked) are left out, so only the
      // order of real times is compared.
      if (!date.isEmpty()) dates << date;
    }
    // As text "31.12.2007" would come after "02.04.2008".
    QCOMPARE(dates, QStringList({"31.12.2007 23:59:59", "02.04.2008 14:30:05", "02.04.2008 14:30:05",
                                 "02.04.2008 14:30:05"}));
    // The record counts sort too; the first row after a descending sort shows 2.
    Table(w).sortByColumn(BatchModel::Datensaetze, Qt::DescendingOrder);
    // The top row shows two records.
    QCOMPARE(shown.index(0, BatchModel::Datensaetze).data().toString(), QStringLiteral("2"));
  }

  // The CSV holds all rows and columns in a form spreadsheets open.
  void theCsvHoldsEveryRowForSpreadsheets() {
    // Own harness, as in every slot.
    Harness h;
    // The same archive as the table tests.
    const Archive a(h);
    // Checked with the archive's key file, subfolders included.
    TFrmBatch& w = CheckedArchive(h, a);
    // The filter hides five rows in the view, yet all seven are exported.
    Child<QCheckBox>(w, "Cb_NurFehler")->setChecked(true);  // the export ignores the filter
    // The CSV is saved in the test folder.
    const QString csvPath = h.dir.filePath(QStringLiteral("ergebnis.csv"));
    // The save dialog's answer is queued first.
    h.dialogs.QueueSaveFile(csvPath);
    // Clicking the CSV button asks for a place and saves.
    Button(w, "Bt_Csv")->click();
    // Exactly one box, the confirmation, and no error box.
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));  // the confirmation, no error
    // The confirmation ends with the saved path.
    QVERIFY(h.dialogs.messages[0].text.endsWith(QLatin1String(" gespeichert in:\n") + csvPath));
    // The filter string pairs a label with a pattern, separated by '|'.
    QCOMPARE(h.dialogs.saveRequests.back().filter, QStringLiteral("CSV-Datei|*.csv"));
    // The dialog proposes a file ending in .csv.
    QVERIFY(h.dialogs.saveRequests.back().start.endsWith(QLatin1String(".csv")));
    // The saved CSV bytes.
    const QByteArray csv = ReadAll(csvPath);
    // Starts with the UTF-8 byte order mark, then ';'-separated heads ending in CR LF. The CSV has
    // eleven columns: CRC-32 and SHA-256 are added to the table's nine.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF" "Datei;CRC-32;Absender;Absender-Kennung;signiert am;Datensätze;Ergebnis;Meldung;"
                           "SHA-256;Schlüssel;Befund\r\n"));
    // Split at '\n' only, so every part still ends with its '\r'.
    const QList<QByteArray> lines = csv.split('\n');
    // Head, seven rows and the empty part after the last CR LF: 1 + 7 + 1 = 9 parts.
    QCOMPARE(lines.size(), 9);  // head, seven rows, nothing behind the last CR LF
    // An intact row: the key column, then an empty Befund, so it ends in ";\r".
    QCOMPARE(QString::fromUtf8(lines[1]),
             a.Path("1-intact.DSfG") + ";" + Crc(a.intact) + ";B;Station Köln;02.04.2008 14:30:05;2;unversehrt;" +
                 kIntact + ";" + Sha(a.intact) + ";" + a.keys + ":2 · " +
                 QString::fromStdString(fixture::KeyFingerprint(fixture::MakeKey(1))) + ";\r");
    // A file that was read but not parsed: CRC-32 and SHA-256 are there, while sender,
    // identification, time and count are empty.
    QCOMPARE(QString::fromUtf8(lines[4]), a.Path("4-broken.DSfG") + ";" + Crc(a.broken) + ";;;;;nicht prüfbar;" +
                                              kBadBcc + ";" + Sha(a.broken) + ";;" + kEndUnreadable + "\r");
    // The FIFO was never read, so CRC-32 and SHA-256 are empty too.
    QCOMPARE(QString::fromUtf8(lines[6]),
             a.Path("6-pipe.DSfG") + ";;;;;;nicht prüfbar;" + kOpenFailed + ";;;keine reguläre Datei\r");
    QCOMPARE(QString::fromUtf8(lines[7]),
             a.Path("sub/7-sub.DSfG") + ";" + Crc(a.sub) + ";C;Station Köln;31.12.2007 23:59:59;2;unversehrt;" +
                 kIntact + ";" + Sha(a.sub) + ";" + a.keys + ":3 · " +
                 QString::fromStdString(fixture::KeyFingerprint(fixture::MakeKey(3))) + ";\r");
    // Nothing follows the last CR LF.
    QVERIFY(lines[8].isEmpty());
  }

  // The HTML report is checked by markup, the PDF by its pages read back as text.
  void theReportIsSavedAsHtmlAndAsPdf() {
    // Own harness, as in every slot.
    Harness h;
    // The same archive as the table tests.
    const Archive a(h);
    // Checked with the archive's key file, subfolders included.
    TFrmBatch& w = CheckedArchive(h, a);
    // The HTML report, saved through Bt_Html and read back.
    const QString html = SavedHtml(h, w, QStringLiteral("protokoll.html"));
    // The report's title.
    QVERIFY(html.contains(QStringLiteral("<h1>Prüfprotokoll</h1>")));
    QVERIFY(html.contains(QStringLiteral("ravelin, Version 1.0, Prüfsumme: CBF43926")));  // the harness's program file
    // The key file's path is followed by its checksum.
    QVERIFY(html.contains(a.keys + QStringLiteral("<br />Prüfsumme: ")));
    // The key file holds two valid keys, for B and for C.
    QVERIFY(html.contains(QStringLiteral(", 2 gültige Schlüssel")));
    // The summary appears in bold.
    QVERIFY(html.contains(QStringLiteral("<b>7 geprüft: 2 unversehrt, 2 FALSCH, 3 nicht prüfbar</b>")));
    // Paths that can and cannot be checked both appear as path cells.
    for (const char* name : {"1-intact.DSfG", "4-broken.DSfG", "6-pipe.DSfG", "sub/7-sub.DSfG"})
      QVERIFY2(html.contains(QStringLiteral("<td class=\"path\">") + a.Path(name) + QStringLiteral("</td>")), name);
    // The tampered file's CRC-32 appears in a monospace cell.
    QVERIFY(html.contains(QStringLiteral("<td class=\"mono\">") + Crc(a.tampered) + QStringLiteral("</td>")));
    // The completeness stands right after the summary per station, before the rows.
    const qsizetype section = html.indexOf(QStringLiteral("<h2>Vollständigkeit</h2>"));
    // The completeness section follows the summary per station.
    QVERIFY(section > html.indexOf(QStringLiteral("Zusammenfassung je Station")));
    // It comes before the list of all telegrams.
    QVERIFY(section < html.indexOf(QStringLiteral("Alle Telegramme")));
    // "2 Reihen" must appear after the section heading, not just somewhere.
    QVERIFY(html.indexOf(QStringLiteral("Vollständigkeit: 2 Reihen"), section) > section);

    // The PDF is saved in the test folder.
    const QString pdfPath = h.dir.filePath(QStringLiteral("protokoll.pdf"));
    // The save dialog's answer is queued first.
    h.dialogs.QueueSaveFile(pdfPath);
    // The spy is set up before the click, so a fast PdfWritten is not missed.
    QSignalSpy written(&w, &TFrmBatch::PdfWritten);
    // Clicking the PDF button starts writing.
    Button(w, "Bt_Pdf")->click();
    // The button stays off while the PDF is written, so a second click cannot start another one.
    QVERIFY(!Button(w, "Bt_Pdf")->isEnabled());  // the PDF is written beside the running window
    // Waits up to a minute for the PDF.
    QVERIFY(written.wait(60000));
    // The signal's first argument is true when the PDF was written.
    QCOMPARE(written.at(0).at(0).toBool(), true);
    // The button works again once the PDF is done.
    QVERIFY(Button(w, "Bt_Pdf")->isEnabled());
    // Two boxes, one per saved report.
    QCOMPARE(h.dialogs.messages.size(), std::size_t(2));  // the confirmations of HTML and PDF, no error
    // The second confirmation ends with the PDF's path.
    QVERIFY(h.dialogs.messages[1].text.endsWith(QLatin1String(" gespeichert in:\n") + pdfPath));
    // The filter string offers PDF only.
    QCOMPARE(h.dialogs.saveRequests.back().filter, QStringLiteral("PDF-Dokument|*.pdf"));
    // The saved PDF bytes.
    const QByteArray pdf = ReadAll(pdfPath);
    // The file starts with the PDF header.
    QVERIFY(pdf.startsWith("%PDF-"));
    // The file ends with the PDF end marker.
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QVERIFY(pdf.contains("/MediaBox [0 0 842.000000 595.000000]"));  // A4 across: 297 × 210 mm in points
    // PdfPages gives one text per page. Pages are checked as text, not as drawing commands.
    const QStringList pages = PdfPages(pdf);
    // The PDF has at least one page.
    QVERIFY(!pages.isEmpty());
    // The same number fills both %1, e.g. "PDF: Seite 3 von 3" for three pages: the label ends
    // showing the last page done.
    QCOMPARE(Child<QLabel>(w, "L_Tempo")->text(), QStringLiteral("PDF: Seite %1 von %1").arg(pages.size()));
    // All pages as one text.
    const QString text = pages.join(QString());
    // The head, then the problems (FALSCH first), the stations and their completeness, then every row with its SHA-256.
    const QStringList order = {
        QStringLiteral("Prüfer"),
        QStringLiteral("Bemerkung"),
        QStringLiteral("7 geprüft: 2 unversehrt, 2 FALSCH, 3 nicht prüfbar"),
        QStringLiteral("Auffälligkeiten"),
        QStringLiteral("2-tampered.DSfG"),
        QStringLiteral("3-wrongkey.dsfg"),
        QStringLiteral("4-broken.DSfG"),
        QStringLiteral("Zusammenfassung je Station"),
        QStringLiteral("Station Köln"),
        QStringLiteral("Vollständigkeit: 2 Reihen"),  // the completeness right after the stations
        QStringLiteral("Alle Telegramme"),
        QStringLiteral("SHA-256: ") + Sha(a.intact),
        QStringLiteral("Die Signatur deckt nur die Nutzdaten"),
        QStringLiteral("Unterschrift:"),
    };
    // `at` moves past each match, so a part found before the previous one counts as missing and
    // the order is proven, not just the presence.
    qsizetype at = 0;
    // Each part is searched from the end of the previous match.
    for (const QString& part : order) {
      // The next match of this part.
      const qsizetype found = text.indexOf(part, at);
      // Fails with the missing part's text.
      QVERIFY2(found >= 0, qPrintable(part));
      // The next search starts after this part.
      at = found + part.size();
    }
    // The fingerprint of a telegram in the PDF is the one sha256sum gives for the file.
    QProcess sha256sum;
    // The well-known tool computes the digest independently of the program and the fixture.
    sha256sum.start(QStringLiteral("sha256sum"), {a.Path("1-intact.DSfG")});
    // Waits up to thirty seconds for the tool.
    QVERIFY(sha256sum.waitForFinished(30000));
    // The digest is the output before its first space, followed by the file name.
    const QString expected = QString::fromLatin1(sha256sum.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
    // 256 bits are 64 hex digits.
    QCOMPARE(expected.size(), 64);
    // The tool's digest appears in the PDF text.
    QVERIFY2(text.contains(expected), qPrintable(expected));
  }

  // Builds the report without a window, from 300 made-up results.
  void aLongReportRunsOverNumberedPages() {
    // Three hundred results.
    std::vector<BatchResult> results(300);
    // Fills each result.
    for (std::size_t i = 0; i < results.size(); ++i) {
      // Every path names its own index.
      results[i].path = "/archiv/2024/03/station-nord/telegramm-" + std::to_string(i) + ".DSfG";
      // i % 7 == 3 makes rows 3, 10, ..., 297 FALSCH: (297 − 3) / 7 + 1 = 43 rows.
      results[i].verdict = i % 7 == 3 ? Verdict::Falsch : Verdict::Intact;
      // Long enough to take several lines in its column: a row of its own height.
      results[i].message = "ANFANG" + std::to_string(i) + " " + std::string(60, 'x') + " " + std::string(60, 'y') +
                           " ENDE" + std::to_string(i);
    }
    // The other facts are left at their defaults.
    ReportFacts facts;
    // A fixed time of the check, expected on every page.
    facts.checkedAt = "12.12.2025 16:40:12 +01:00";
    // The report document made from the facts and the results.
    const ReportDocument document = MakeReport(facts, results);
    // Paints the document without a window; the result carries ok, the page count, the pages done
    // and the PDF bytes.
    const PaintedPdf painted = PaintPdf(document);
    // Painting succeeded.
    QVERIFY(painted.ok);
    // 300 rows make at least three pages.
    QVERIFY(painted.pages >= 3);
    // Every page was painted.
    QCOMPARE(painted.pagesDone, painted.pages);
    // The painted PDF as bytes.
    const QByteArray pdf = QByteArray::fromStdString(painted.pdf);
    // The trailing newline keeps "/Type /Pages", the page tree, from counting as a page.
    QCOMPARE(static_cast<int>(pdf.count("/Type /Page\n")), painted.pages);
    // The file ends with the end marker.
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));

    // Read back as text: every page carries the head, and no row is split.
    const QStringList pages = PdfPages(pdf);
    // The text has as many pages as were painted.
    QCOMPARE(pages.size(), painted.pages);
    // Checks the head of every page.
    for (int k = 0; k < pages.size(); ++k) {
      const QString& page = pages[k];
      // The page number goes into the failure message.
      QVERIFY2(page.contains(QStringLiteral("Prüfprotokoll")), qPrintable(QString::number(k)));
      // The time of the check is on every page.
      QVERIFY(page.contains(QStringLiteral("Prüfung am 12.12.2025 16:40:12 +01:00")));
      // "Seite k von n", counted from 1.
      QVERIFY(page.contains(QStringLiteral("Seite %1 von %2").arg(k + 1).arg(pages.size())));
    }
    // Counts the rows found on some page.
    int rowsSeen = 0;
    // Looks for both ends of every row.
    for (std::size_t i = 0; i < results.size(); ++i) {
      // The "\n" after the number anchors it: without it, "ANFANG1" would also match inside
      // "ANFANG12".
      const QString start = QStringLiteral("ANFANG%1\n").arg(i), end = QStringLiteral("ENDE%1\n").arg(i);
      // Searches the pages in order.
      for (const QString& page : pages) {
        // Skips pages without either end of this row.
        if (!page.contains(start) && !page.contains(end)) continue;
        // Both ends of the row on the same page: it moved whole where it would have straddled a break.
        QVERIFY2(page.contains(start) && page.contains(end), qPrintable(start));
        // This row was found.
        ++rowsSeen;
        // Stops at the first page with either end; only that page is checked for this row.
        break;
      }
    }
    // Every row is on some page.
    QCOMPARE(rowsSeen, 300);
    // A page that continues the table of all rows starts with its column heads again.
    for (int k = 1; k < pages.size(); ++k)
      if (pages[k].contains(QStringLiteral("ANFANG"))) QVERIFY(pages[k].contains(QStringLiteral("Meldung")));

    // With its second argument true, PaintPdf stops: not ok, no bytes, no page done.
    const PaintedPdf stopped = PaintPdf(document, true);
    // The stopped run did not succeed.
    QVERIFY(!stopped.ok);
    // It left no PDF bytes.
    QVERIFY(stopped.pdf.empty());
    // It did not finish a page.
    QCOMPARE(stopped.pagesDone, 0);
  }

  // A path of thousands of characters makes a row taller than a page: it is
  // split at its lines, and each part gets the page's head and the column heads.
  void aRowTallerThanAPageIsSplitAtItsLines() {
    // Three short rows, the middle one made very long below.
    std::vector<BatchResult> results(3);
    // Fills the three rows.
    for (std::size_t i = 0; i < results.size(); ++i) {
      // Short paths "/kurz0.DSfG" to "/kurz2.DSfG".
      results[i].path = "/kurz" + std::to_string(i) + ".DSfG";
      // All three are intact.
      results[i].verdict = Verdict::Intact;
      // A short message.
      results[i].message = "ok";
    }
    // 1500 segments "/ordner0" to "/ordner1499": 1500 × 7 letters plus 10 + 180 + 2700 + 2000 =
    // 4890 digits, so the path has 15,401 characters with "/kurz1.DSfG".
    for (int i = 0; i < 1500; ++i) results[1].path += "/ordner" + std::to_string(i);
    // Default facts; only the row split matters here.
    const ReportDocument document = MakeReport(ReportFacts(), results);
    // Paints the document.
    const PaintedPdf painted = PaintPdf(document);
    // Painting succeeded.
    QVERIFY(painted.ok);
    // The pages read back as text.
    const QStringList pages = PdfPages(QByteArray::fromStdString(painted.pdf));
    // Counts pages that show a part of the long path.
    int withPath = 0;
    // Looks at every page.
    for (const QString& page : pages) {
      // Skips pages without the long path.
      if (!page.contains(QStringLiteral("/ordner"))) continue;
      // One more page with the path.
      ++withPath;
      // Each part has the page head.
      QVERIFY(page.contains(QStringLiteral("Seite ")));
      // Each part has the column heads.
      QVERIFY(page.contains(QStringLiteral("Datei")));  // the column heads over each part
    }
    // The path spans at least two pages.
    QVERIFY2(withPath >= 2, qPrintable(QString::number(withPath)));
    // The row after the long one is still printed.
    QVERIFY(pages.join(QString()).contains(QStringLiteral("/kurz2.DSfG")));  // nothing lost behind it
  }

  // A path in a folder that does not exist.
  void aPlaceThatCannotBeWrittenIsToldAndLeavesNothing() {
    // Own harness, as in every slot.
    Harness h;
    // The same archive as the table tests.
    const Archive a(h);
    // Checked with the archive's key file, subfolders included.
    TFrmBatch& w = CheckedArchive(h, a);
    // The folder "fehlt" is never created.
    const QString path = h.dir.filePath(QStringLiteral("fehlt/protokoll.html"));
    // The save dialog's answer is queued first.
    h.dialogs.QueueSaveFile(path);
    // Clicking the HTML button tries to save there.
    Button(w, "Bt_Html")->click();
    // Exactly one box, the failure.
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    // The batch window's title as caption.
    QCOMPARE(h.dialogs.messages[0].caption, QStringLiteral("Mehrere Telegramme prüfen"));
    // The box names the path that was chosen.
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Die Datei <%1> konnte nicht gespeichert werden.").arg(path));
    // No part of the file was left at that path.
    QVERIFY(!QFile::exists(path));
  }

  // The save dialog's answer is checked as ravelin-cli checks --report:
  // an input, the key file, a folder or a FIFO is refused and left as it was.
  void aPlaceThatWouldReplaceAnInputIsRefused() {
    // Refusals for the inputs, the key file, a folder and the FIFO.
    Harness h;
    // Own harness, as in every slot.
    const Archive a(h);
    // Checked with the archive's key file, subfolders included.
    TFrmBatch& w = CheckedArchive(h, a);
    // The four refused places, each with the reason the box must give.
    const struct {
      // The path the save dialog answers.
      QString path;
      // The reason after "Nicht gespeichert: ".
      QString reason;
    } cases[] = {
        {a.Path("1-intact.DSfG"), QStringLiteral("<%1> ist eine Eingabe dieser Prüfung").arg(a.Path("1-intact.DSfG"))},
        {a.keys, QStringLiteral("<%1> ist eine Eingabe dieser Prüfung").arg(a.keys)},
        {a.folder, QStringLiteral("<%1> ist ein Ordner").arg(a.folder)},
        {a.Path("6-pipe.DSfG"), QStringLiteral("<%1> ist keine gewöhnliche Datei").arg(a.Path("6-pipe.DSfG"))},
    };
    // Three buttons times four places: twelve refusals.
    for (const char* button : {"Bt_Html", "Bt_Csv", "Bt_Pdf"}) {
      // Each place with each button.
      for (const auto& c : cases) {
        // Messages are cleared each round, so each round counts only its own box.
        h.dialogs.messages.clear();
        // The save dialog answers with the refused place.
        h.dialogs.QueueSaveFile(c.path);
        // Clicking the button tries to save there.
        Button(w, button)->click();
        // Exactly one box per refusal.
        QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
        // The box gives the reason.
        QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Nicht gespeichert: ") + c.reason);
      }
    }
    // The input telegram is still byte for byte what was written.
    QCOMPARE(ReadAll(a.Path("1-intact.DSfG")), QByteArray::fromStdString(a.intact));
    // The folder is still a folder.
    QVERIFY(QFileInfo(a.folder).isDir());
  }

  // A name with a right-to-left override and an identification with an
  // escape sequence show their controls in the table.
  void namesAndIdentificationsThatCouldPoseAreShownVisibly() {
    // Names built to pose as something else are shown with their control characters made visible.
    Harness h;
    // B's usual parts.
    fixture::TelegramParts parts = Parts('B', 1);
    // The identification starts with an ESC byte.
    parts.identification = "\x1B[2JNord";
    // U+202E, the right-to-left override, sits in the file name.
    h.WriteFile(QString::fromUtf8("rechnung\u202Egsfd.DSfG"), fixture::BuildTelegram(parts));
    // A single key line for B.
    const QString keys = h.WriteFile(QStringLiteral("keys.csv"), fixture::KeyFileLine('B', "", fixture::MakeKey(1)));
    // Opens the batch window.
    TFrmBatch& w = OpenWindow(h);
    // The key file as its only key source.
    w.SetKeySources({keys});
    // The path with the control character is added as given.
    w.AddInputs({h.dir.filePath(QString::fromUtf8("rechnung\u202Egsfd.DSfG"))});
    // The check runs.
    QVERIFY(RunCheck(w));
    // The first row's cells as the view shows them.
    const QStringList cells = RowTexts(*Table(w).model(), 0);
    QCOMPARE(cells[0], h.dir.filePath(QStringLiteral("rechnung\\u{202E}gsfd.DSfG")));
    // The ESC byte is shown as the text \x1B.
    QCOMPARE(cells[2], QStringLiteral("\\x1B[2JNord"));
    // The path's tooltip.
    const QString tip = Table(w).model()->index(0, 0).data(Qt::ToolTipRole).toString();
    // The tooltip shows the same visible form.
    QVERIFY2(tip.contains(QStringLiteral("rechnung\\u{202E}gsfd.DSfG")), qPrintable(tip));
  }

  // Cancelling keeps the results reached so far and marks the rest.
  void cancellingKeepsTheResultsSoFar() {
    // Own harness, as in every slot.
    Harness h;
    // One telegram's bytes, written 3000 times.
    const std::string telegram = fixture::BuildTelegram(Parts('B', 1));
    // The folder for the many files.
    QDir(h.dir.path()).mkpath(QStringLiteral("viele"));
    // 3000 files, so a cancel can come long before the last result.
    constexpr int kFiles = 3000;
    // Writes them all.
    for (int i = 0; i < kFiles; ++i)
      h.WriteFile(QStringLiteral("viele/t%1.DSfG").arg(i, 5, 10, QLatin1Char('0')), telegram);
    // A single key line for B.
    const QString keys = h.WriteFile(QStringLiteral("keys.csv"), fixture::KeyFileLine('B', "", fixture::MakeKey(1)));
    // Opens the batch window.
    TFrmBatch& w = OpenWindow(h);
    // The key file as its only key source.
    w.SetKeySources({keys});
    // The whole folder is added.
    w.AddInputs({h.dir.filePath(QStringLiteral("viele"))});
    // The rows are listed as soon as the folder is added, before any check.
    QCOMPARE(w.Model().rowCount(), kFiles);

    // The spy is set up before Prüfen is clicked.
    QSignalSpy finished(&w, &TFrmBatch::CheckFinished);
    // Clicking starts the check.
    Button(w, "Bt_Pruefen")->click();
    // The check is still running after the click returns, so there is time to test the running
    // state.
    QVERIFY(w.IsRunning());
    // Abbrechen works while the check runs.
    QVERIFY(Button(w, "Bt_Abbrechen")->isEnabled());
    // Prüfen cannot start a second run.
    QVERIFY(!Button(w, "Bt_Pruefen")->isEnabled());
    // The file group is disabled during the run.
    QVERIFY(!Child<QGroupBox>(w, "Grp_Dateien")->isEnabled());
    // Adding while the check runs is refused with a box.
    w.AddInputs({keys});  // a drop while the check runs is refused with a word
    // Exactly one box.
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    // The refusal's text.
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Während der Prüfung können keine Dateien hinzugefügt werden."));
    // The list keeps its 3000 rows.
    QCOMPARE(w.Model().rowCount(), kFiles);
    // Cancelled as soon as the first result is in, long before the last: the
    // results are taken as fast as the workers hand them over.
    QElapsedTimer waited;
    // Starts the one-minute limit.
    waited.start();
    while (w.Model().Summary().total == 0 && waited.elapsed() < 60000) w.Drain();
    // At least one result is in before the cancel.
    QVERIFY(w.Model().Summary().total > 0);
    // Abbrechen stops the check.
    Button(w, "Bt_Abbrechen")->click();
    // The check ends within a minute of the cancel.
    QVERIFY(finished.count() > 0 || finished.wait(60000));

    // The summary counts after the cancel.
    const BatchSummary& s = w.Model().Summary();
    // Every row is counted, checked or not.
    QCOMPARE(s.total, std::size_t(kFiles));
    // Some rows were checked.
    QVERIFY(s.intact > 0);
    // Some rows were not checked.
    QVERIFY2(s.notChecked > 0, "every telegram was checked before the cancel took effect");
    // All files hold the same valid telegram, so a row is either intact or not checked.
    QCOMPARE(s.intact + s.notChecked, s.total);
    // The checked ones come first, in order; the rest say why they have no verdict.
    for (int row = 0; row < kFiles; ++row) {
      // The Ergebnis shown in this row.
      const QString result = w.Model().index(row, BatchModel::Ergebnis).data().toString();
      // The first s.intact rows are intact, the rest not checked.
      const QString expected = row < static_cast<int>(s.intact) ? QStringLiteral("unversehrt") : QStringLiteral("nicht geprüft");
      // The message names the row and the result found.
      if (result != expected) QFAIL(qPrintable(QStringLiteral("row %1: %2").arg(row).arg(result)));
    }
    // The last row, surely not checked, says why it has no verdict.
    QCOMPARE(w.Model().index(kFiles - 1, BatchModel::Meldung).data().toString(),
             QStringLiteral("nicht geprüft (abgebrochen)"));
    // The first arg() fills every %1, the second %2. With 120 intact rows: "120 geprüft: 120
    // unversehrt, 0 FALSCH, 0 nicht prüfbar; abgebrochen nach 120 von 3000".
    QCOMPARE(Summary(w), QStringLiteral("%1 geprüft: %1 unversehrt, 0 FALSCH, 0 nicht prüfbar; abgebrochen nach %1 von %2")
                             .arg(s.intact)
                             .arg(kFiles));
    // A cancelled check can still be saved.
    QVERIFY(Button(w, "Bt_Html")->isEnabled());
    // The saved report repeats the cancel note in its bold summary.
    QVERIFY(SavedHtml(h, w, QStringLiteral("abgebrochen.html")).contains(QStringLiteral("; abgebrochen nach %1 von %2</b>").arg(s.intact).arg(kFiles)));
  }

  // A key file opened in the main window is offered as the batch window's key source.
  void theMainWindowsKeyFileIsOffered() {
    // Own harness, as in every slot.
    Harness h;
    // The archive's key file is opened below.
    const Archive a(h);
    // The main window holds a telegram.
    h.OpenDefaultTelegram();
    // The key file is opened in the main window.
    h.OpenKeys(a.keys);
    // The batch window opens after the key file was opened.
    TFrmBatch& w = OpenWindow(h);
    // The main window's key file is the only key source.
    QCOMPARE(w.KeySources(), QStringList{a.keys});
    // One file with the two keys of B and C, and no conflicts.
    QCOMPARE(Child<QLabel>(w, "L_Register")->text(), QStringLiteral("1 Datei, 2 Schlüssel, 0 Konflikte"));
    // The key file is chosen.
    QVERIFY(Child<QRadioButton>(w, "Rb_SchluesselDatei")->isChecked());
    // The main window's key fields are also offered, since the key file filled them.
    QVERIFY(Child<QRadioButton>(w, "Rb_Hauptfenster")->isEnabled());  // the key file filled the key fields
  }

  // Without a key file, the key typed in the main window checks every telegram.
  void theMainWindowsTypedKeyChecksEveryTelegram() {
    // Own harness, as in every slot.
    Harness h;
    // The archive gives the telegrams to check.
    const Archive a(h);
    // The main window holds a telegram.
    h.OpenDefaultTelegram();
    // B's key 1.
    const fixture::TestKey key = fixture::MakeKey(1);
    // Typed into the main window's key fields.
    h.TypeKey(key.x, key.y);
    // Opens the batch window.
    TFrmBatch& w = OpenWindow(h);
    // With no key file to offer, the main window's typed key is chosen.
    QVERIFY(Child<QRadioButton>(w, "Rb_Hauptfenster")->isChecked());  // no key file to offer
    // Three files: B's intact and tampered ones, and C's from the subfolder.
    w.AddInputs({a.Path("1-intact.DSfG"), a.Path("2-tampered.DSfG"), a.Path("sub/7-sub.DSfG")});
    // The check runs.
    QVERIFY(RunCheck(w));
    // One key for all: B's intact telegram passes, the tampered one fails, and C's, signed with
    // key 3, fails against key 1. That makes 1 + 2.
    QCOMPARE(Summary(w), QStringLiteral("3 geprüft: 1 unversehrt, 2 FALSCH, 0 nicht prüfbar"));  // C's telegram, B's key
    // The HTML report, saved and read back.
    const QString html = SavedHtml(h, w, QStringLiteral("p.html"));
    // The report shows the typed key's X in monospace.
    QVERIFY(html.contains(QStringLiteral("Schlüssel eingegeben<br /><span class=\"mono\">X: ") +
                          QString::fromStdString(key.x) + QStringLiteral("</span>")));
    // The typed key's Y is in the report too.
    QVERIFY(html.contains(QString::fromStdString(key.y)));
  }

  // Three cases: no key source, a path that does not exist, and a file with no valid key line.
  void aKeyFileThatCannotBeUsedStopsBeforeTheCheck_data() {
    // The key file name below the test folder, or empty for none.
    QTest::addColumn<QString>("keyFile");
    // The box text expected.
    QTest::addColumn<QString>("message");
    // No key source at all.
    QTest::newRow("none chosen") << QString()
                                 << QStringLiteral("Bitte eine Schlüssel-Datei oder einen Schlüssel-Ordner hinzufügen.");
    // A key file that does not exist; %1 stands for the test folder.
    QTest::newRow("missing") << QStringLiteral("fehlt.csv")
                             << QStringLiteral("Fehler beim Öffnen der Schlüssel-Datei:\n%1/fehlt.csv");
    // A key file with no valid key line.
    QTest::newRow("no valid line") << QStringLiteral("leer.csv")
                                   << QStringLiteral("Schlüsseldatei enthält keine gültigen Schlüssel");
  }
  // Each case must stop at Prüfen with one box and no check.
  void aKeyFileThatCannotBeUsedStopsBeforeTheCheck() {
    // Reads the key file name of this case.
    QFETCH(QString, keyFile);
    // Reads the box text of this case.
    QFETCH(QString, message);
    // Own harness, as in every slot.
    Harness h;
    // The archive gives the telegram to check.
    const Archive a(h);
    // A file holding a line that is no key.
    h.WriteFile(QStringLiteral("leer.csv"), "kein;Schlüssel\r\n");
    // Opens the batch window.
    TFrmBatch& w = OpenWindow(h);
    // One telegram to check.
    w.AddInputs({a.Path("1-intact.DSfG")});
    // Both branches give a one-element list; for "none chosen" its element is an empty path.
    w.SetKeySources({keyFile.isEmpty() ? QString() : h.dir.filePath(keyFile)});
    // Clicking Prüfen.
    Button(w, "Bt_Pruefen")->click();
    // Nothing was started.
    QVERIFY(!w.IsRunning());
    // Exactly one box.
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    // The batch window's title as caption.
    QCOMPARE(h.dialogs.messages[0].caption, QStringLiteral("Mehrere Telegramme prüfen"));
    // Only texts holding %1 get the test folder filled in.
    QCOMPARE(h.dialogs.messages[0].text, message.contains(QLatin1String("%1")) ? message.arg(h.dir.path()) : message);
    // Row 0 has no result.
    QVERIFY(!w.Model().HasResult(0));
  }

  // A file picked twice is listed once, and adding after a check gives up its results.
  void filesAreAddedOnceAndAddingClearsTheLastResults() {
    // Own harness, as in every slot.
    Harness h;
    // The archive gives the files.
    const Archive a(h);
    // Opens the batch window.
    TFrmBatch& w = OpenWindow(h);
    // The archive's key file as key source.
    w.SetKeySources({a.keys});
    // The first pick: files 1 and 2.
    h.dialogs.QueueFiles({a.Path("1-intact.DSfG"), a.Path("2-tampered.DSfG")});
    // Clicking Bt_Dateien takes the queued pick.
    Button(w, "Bt_Dateien")->click();
    // The filter pairs labels with patterns, separated by '|'.
    QCOMPARE(h.dialogs.requests.back().filter, QStringLiteral("DSfG-Datei|*.DSfG|Alle Dateien|*.*"));
    // The second pick repeats file 2 and adds file 5.
    h.dialogs.QueueFiles({a.Path("2-tampered.DSfG"), a.Path("5-text.DSfG")});
    // Clicking Bt_Dateien takes the second pick.
    Button(w, "Bt_Dateien")->click();
    // {1, 2} then {2, 5}: file 2 is kept once, giving three rows.
    QCOMPARE(w.Model().rowCount(), 3);
    // The check runs.
    QVERIFY(RunCheck(w));
    // The check can now be saved.
    QVERIFY(Button(w, "Bt_Csv")->isEnabled());
    // Adding would give up the unsaved check: asked first, "Nein" keeps all as it was.
    w.AddInputs({a.Path("3-wrongkey.dsfg")});
    // Adding asked once.
    QCOMPARE(h.dialogs.questions.size(), std::size_t(1));
    // The list is unchanged.
    QCOMPARE(w.Model().rowCount(), 3);
    // The results stay.
    QVERIFY(w.Model().HasResult(0));
    // "Ja" is queued for the next question.
    h.dialogs.QueueAnswer(true);
    // The same file, added again.
    w.AddInputs({a.Path("3-wrongkey.dsfg")});
    // With "Ja", the file is added.
    QCOMPARE(w.Model().rowCount(), 4);
    // The old results are gone.
    QVERIFY(!w.Model().HasResult(0));
    // No results left to save.
    QVERIFY(!Button(w, "Bt_Csv")->isEnabled());
    // The summary counts the listed files again.
    QCOMPARE(Summary(w), QStringLiteral("4 Dateien in der Liste"));
    // Leeren asks nothing here: the check was already given up.
    Button(w, "Bt_Leeren")->click();
    // The list is empty.
    QCOMPARE(w.Model().rowCount(), 0);
  }

  // The question that guards an unsaved check, and where it is asked.
  void anUnsavedCheckIsNotLostWithoutAQuestion() {
    // The question asked whenever an unsaved check would be lost.
    const QString question = QStringLiteral("Das Prüfergebnis ist nicht gespeichert. Trotzdem beenden?");
    // Own harness, as in every slot.
    Harness h;
    // The archive gives the files.
    const Archive a(h);
    // The main window is shown, so closing it can be tested.
    h.Main().show();
    // Nothing checked yet: Abbrechen ends at once.
    TFrmBatch& w = OpenWindow(h);
    // The archive's key file as key source.
    w.SetKeySources({a.keys});
    // Two telegrams to check.
    w.AddInputs({a.Path("1-intact.DSfG"), a.Path("2-tampered.DSfG")});
    // Nothing to lose before the check.
    QVERIFY(!w.HasUnsavedCheck());
    // The check runs.
    QVERIFY(RunCheck(w));
    // The check is now unsaved.
    QVERIFY(w.HasUnsavedCheck());

    // Closing the batch window only hides it; the results stay.
    w.close();
    // The window is hidden.
    QVERIFY(!w.isVisible());
    // Its results stay.
    QVERIFY(w.Model().HasResult(1));
    // Closing only hides, so nothing asks.
    QVERIFY(h.dialogs.questions.empty());

    // Abbrechen, beenden (Ctrl+Q) and the close button all ask; "Nein" keeps the program.
    h.Button("Bt_Abbrechen")->click();
    // One question so far.
    QCOMPARE(h.dialogs.questions.size(), std::size_t(1));
    // The question's text.
    QCOMPARE(h.dialogs.questions[0].text, question);
    // The declined question keeps the program.
    QVERIFY(h.Main().isVisible());
    // beenden1 has Ctrl+Q.
    QCOMPARE(h.Action("beenden1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Quitting through the menu asks too.
    h.Action("beenden1")->trigger();
    // The program stays.
    QVERIFY(h.Main().isVisible());
    // close() returns false when the question is declined.
    QVERIFY(!h.Main().close());
    // Abbrechen, beenden1 and the close button: three questions.
    QCOMPARE(h.dialogs.questions.size(), std::size_t(3));

    // "Prüfen" again and "Liste leeren" ask too; "Nein" keeps the results.
    Button(w, "Bt_Pruefen")->click();
    // No new check started.
    QVERIFY(!w.IsRunning());
    // Leeren asks: question 5, declined.
    Button(w, "Bt_Leeren")->click();
    // Both rows stay.
    QCOMPARE(w.Model().rowCount(), 2);
    // Their results stay.
    QVERIFY(w.Model().HasResult(0));
    // Five questions so far.
    QCOMPARE(h.dialogs.questions.size(), std::size_t(5));

    // Saved as CSV: nothing is lost any more, the program ends without a question.
    h.dialogs.QueueSaveFile(h.dir.filePath(QStringLiteral("e.csv")));
    // Clicking the CSV button saves.
    Button(w, "Bt_Csv")->click();
    // Nothing unsaved is left.
    QVERIFY(!w.HasUnsavedCheck());
    // Abbrechen now ends the program without asking.
    h.Button("Bt_Abbrechen")->click();
    // Still five questions.
    QCOMPARE(h.dialogs.questions.size(), std::size_t(5));
    // The main window is gone.
    QVERIFY(!h.Main().isVisible());
  }

  // A running check asks too, and "Ja" ends the program.
  void aRunningCheckAsksAndJaEndsTheProgram() {
    // Own harness, as in every slot.
    Harness h;
    // One telegram's bytes, written 2000 times.
    const std::string telegram = fixture::BuildTelegram(Parts('B', 1));
    // The folder for the many files.
    QDir(h.dir.path()).mkpath(QStringLiteral("viele"));
    // 2000 files keep the check running while close() is asked. The names need no padding, as
    // their order is never compared.
    for (int i = 0; i < 2000; ++i) h.WriteFile(QStringLiteral("viele/t%1.DSfG").arg(i), telegram);
    // A single key line for B.
    const QString keys = h.WriteFile(QStringLiteral("keys.csv"), fixture::KeyFileLine('B', "", fixture::MakeKey(1)));
    // The main window is shown, so it can be closed.
    h.Main().show();
    // Opens the batch window.
    TFrmBatch& w = OpenWindow(h);
    // The key file as its only key source.
    w.SetKeySources({keys});
    // The whole folder is added.
    w.AddInputs({h.dir.filePath(QStringLiteral("viele"))});
    // Starts the check.
    Button(w, "Bt_Pruefen")->click();
    // The check is running.
    QVERIFY(w.IsRunning());
    // "Ja" is queued.
    h.dialogs.QueueAnswer(true);
    // With "Ja", close() succeeds.
    QVERIFY(h.Main().close());
    // Exactly one question.
    QCOMPARE(h.dialogs.questions.size(), std::size_t(1));
  }

  // A check in the main window alone never guards the program's end with a question.
  void singleChecksNeverAsk() {
    // Own harness, as in every slot.
    Harness h;
    // The main window is shown.
    h.Main().show();
    // The main window holds a telegram.
    h.OpenDefaultTelegram();
    // B's key 1.
    const fixture::TestKey key = fixture::MakeKey(1);
    // Typed into the key fields.
    h.TypeKey(key.x, key.y);
    // A single check in the main window.
    h.Check();
    // Abbrechen ends the program.
    h.Button("Bt_Abbrechen")->click();
    // No question was asked.
    QVERIFY(h.dialogs.questions.empty());
    // The main window is gone.
    QVERIFY(!h.Main().isVisible());
  }

  // "Prüfer" and "Bemerkung" go into the record; the checker's name is offered again.
  void checkerAndNoteStandInTheRecordAndTheNameIsRemembered() {
    // A settings file named after this process's id, removed before the test and again at its end,
    // so no earlier run's name is offered.
    const QString settings = QDir::temp().filePath(QStringLiteral("ravelin-pruefer-%1.conf").arg(QCoreApplication::applicationPid()));
    // A stale file from an earlier run is removed first.
    QFile::remove(settings);
    {
      // The first harness ends with this block, before the second one opens the same settings
      // file.
      Harness h(QString(), settings);
      // The archive gives the files.
      const Archive a(h);
      // Checked with the archive's key file, subfolders included.
      TFrmBatch& w = CheckedArchive(h, a);
      // The checker's name.
      Child<QLineEdit>(w, "Ed_Pruefer")->setText(QStringLiteral("E. Prüferin"));
      // The note holds < and >.
      Child<QLineEdit>(w, "Ed_Bemerkung")->setText(QStringLiteral("Stichprobe <März>"));
      // The HTML report, saved and read back.
      const QString html = SavedHtml(h, w, QStringLiteral("p.html"));
      // The checker's name in the record's label row.
      QVERIFY(html.contains(QStringLiteral("<td class=\"label\" width=\"120\">Prüfer</td><td>E. Prüferin</td>")));
      // The note is escaped.
      QVERIFY(html.contains(QStringLiteral("<td>Stichprobe &lt;März&gt;</td>")));
      // Saving the HTML report counts as saving the check.
      QVERIFY(!w.HasUnsavedCheck());
    }
    // The program runs again on the same settings file.
    Harness again(QString(), settings);
    // Opens the batch window.
    TFrmBatch& w = OpenWindow(again);
    // The checker's name is remembered.
    QCOMPARE(Child<QLineEdit>(w, "Ed_Pruefer")->text(), QStringLiteral("E. Prüferin"));
    // The note is not remembered.
    QCOMPARE(Child<QLineEdit>(w, "Ed_Bemerkung")->text(), QString());
    // The settings file is removed again.
    QFile::remove(settings);
  }

  // The record of one telegram checked in the main window: enabled from the
  // check until the next open or change of key; PDF or HTML by the file type.
  void theMainWindowSavesTheRecordOfOneTelegram() {
    // The record of one telegram checked in the main window.
    Harness h;
    // The archive gives the telegram and the key file.
    const Archive a(h);
    // The save action.
    QAction* save = h.Action("Protokoll_speichern");
    // The action's menu text.
    QCOMPARE(save->text(), QStringLiteral("P&rüfprotokoll speichern…"));
    // The action has Ctrl+S.
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Nothing checked yet.
    QVERIFY(!save->isEnabled());
    // The tampered telegram.
    h.Open(a.Path("2-tampered.DSfG"));
    // Opening a telegram and keys is not enough; only a check enables the action.
    h.OpenKeys(a.keys);
    // Still disabled before the check.
    QVERIFY(!save->isEnabled());
    // The check.
    h.Check();
    // Enabled after the check.
    QVERIFY(save->isEnabled());

    // The HTML record's path.
    const QString htmlPath = h.dir.filePath(QStringLiteral("einzeln.html"));
    // The save dialog answers with the HTML path.
    h.dialogs.QueueSaveFile(htmlPath);
    // Triggers the action.
    save->trigger();
    // The PDF filter is offered first; the file type follows the chosen name's extension.
    QCOMPARE(h.dialogs.saveRequests.back().filter, QStringLiteral("PDF-Dokument|*.pdf|HTML-Seite|*.html"));
    // The saved HTML record.
    const QString html = QString::fromUtf8(ReadAll(htmlPath));
    // The record's title.
    QVERIFY(html.contains(QStringLiteral("<h1>Prüfprotokoll</h1>")));
    QVERIFY(html.contains(QStringLiteral("Schlüssel aus Zeile 2")));  // B's line behind the heading line
    // The key file's own SHA-256 is in the record.
    QVERIFY(html.contains(QStringLiteral("SHA-256: ") + Sha(ReadAll(a.keys).toStdString())));
    // The identification row.
    QVERIFY(html.contains(QStringLiteral("<td class=\"label\" width=\"120\">Absender-Kennung</td><td>Station Köln</td>")));
    // Signature R in monospace.
    QVERIFY(html.contains(QStringLiteral("Signatur R</td><td><span class=\"mono\">")));
    // The verdict in bold.
    QVERIFY(html.contains(QStringLiteral("<b>FALSCH: Crypt: Signatur wurde überprüft und als FALSCH erkannt")));
    // The telegram's SHA-256.
    QVERIFY(html.contains(QStringLiteral("SHA-256: ") + Sha(a.tampered)));

    // The PDF record's path.
    const QString pdfPath = h.dir.filePath(QStringLiteral("einzeln.pdf"));
    // The save dialog answers with the PDF path.
    h.dialogs.QueueSaveFile(pdfPath);
    // Triggers the action again.
    save->trigger();
    // The PDF's pages read back as text.
    const QStringList pages = PdfPages(ReadAll(pdfPath));
    // The PDF has pages.
    QVERIFY(!pages.isEmpty());
    // The telegram's SHA-256 is in the PDF.
    QVERIFY(pages.join(QString()).contains(Sha(a.tampered)));
    // The one box is the check's verdict. Saving in the main window shows no confirmation.
    QVERIFY(h.dialogs.messages.size() == 1);  // only the check's own box

    // A change of key ends it; so does the next open.
    QLineEdit* y = h.Field("Ed_PublicKey_Y");
    // Moves the cursor to the end of Y.
    y->end(false);
    // Deletes the last character.
    QTest::keyClick(y, Qt::Key_Backspace);
    // The change disabled the action.
    QVERIFY(!save->isEnabled());
    // A new check.
    h.Check();
    // Enabled again.
    QVERIFY(save->isEnabled());
    // Opening another telegram.
    h.Open(a.Path("1-intact.DSfG"));
    // The next open disabled the action.
    QVERIFY(!save->isEnabled());
  }

  // A network's readout checked with a key folder: Nord and Süd share
  // address B, Nord changed its key, one telegram was tampered with, and
  // West's device at E has no key in the folder.
  void aKeyFolderChecksThreeStationsSharingAnAddress() {
    // The register from a key folder, and per-telegram key choice.
    Harness h;
    // The network's files.
    const Network n(h);
    // The expected verdicts, in row order.
    const std::vector<Network::File>& files = n.files;

    // Opens the batch window.
    TFrmBatch& w = OpenWindow(h);
    // Ticked before the folder is chosen, so keys/nord is read.
    Child<QCheckBox>(w, "Cb_SchluesselUnterordner")->setChecked(true);
    // The folder dialog answers with netz/keys.
    h.dialogs.QueueFile(h.dir.filePath(QStringLiteral("netz/keys")));
    // Clicking the key folder button.
    Button(w, "Bt_SchluesselOrdner")->click();
    // The folder is the key source.
    QCOMPARE(w.KeySources(), QStringList{h.dir.filePath(QStringLiteral("netz/keys"))});
    // Three key files found, west.CSV included.
    QCOMPARE(w.Register().files().size(), std::size_t(3));
    // Three files holding eight keys, with one conflict.
    QCOMPARE(Child<QLabel>(w, "L_Register")->text(), QStringLiteral("3 Dateien, 8 Schlüssel, 1 Konflikt"));
    // The register details are shown in a box.
    Button(w, "Bt_RegisterDetails")->click();
    // One box.
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    // The box text.
    const QString details = h.dialogs.messages[0].text;
    // Nord's file has three keys.
    QVERIFY2(details.contains(h.dir.filePath(QStringLiteral("netz/keys/nord/keys.csv")) + QStringLiteral(": 3 Schlüssel")),
             qPrintable(details));
    // The conflict names address B, Nord's identification and version 2.
    QVERIFY2(details.contains(QStringLiteral("Konflikte:\n  Konflikt: Adresse B, Kennung „MRG-Station-Nord“, Version 2: ")),
             qPrintable(details));

    // Adds the telegram folder.
    w.AddInputs({h.dir.filePath(QStringLiteral("netz/telegramme"))});
    // The check runs.
    QVERIFY(RunCheck(w));
    // The result rows.
    BatchModel& m = w.Model();
    // One row per telegram.
    QCOMPARE(m.rowCount(), static_cast<int>(files.size()));
    for (int row = 0; row < m.rowCount(); ++row) {
      // Each row's verdict comes from Network::files in the same order.
      QCOMPARE(m.index(row, BatchModel::Ergebnis).data().toString(), QString::fromUtf8(files[row].verdict));
    }
    // Row 6 is West's telegram at E, with no key in the folder.
    QCOMPARE(m.index(6, BatchModel::Meldung).data().toString(),
             QStringLiteral("Analyse der Schlüssel: Keine passenden Schlüssel gefunden"));
    // The key column names the missing address and identification.
    QCOMPARE(m.index(6, BatchModel::Schluessel).data().toString(),
             QStringLiteral("kein Schlüssel für E, Kennung „Zähler West“"));
    // Süd's telegram names Süd's key file, not Nord's.
    QVERIFY(m.index(2, BatchModel::Schluessel).data().toString().startsWith(h.dir.filePath(QStringLiteral("netz/keys/sued.csv:1 · "))));
    // 5 + 1 + 1 = 7; the telegram with no key is counted apart within "nicht prüfbar".
    QCOMPARE(Summary(w), QStringLiteral("7 geprüft: 5 unversehrt, 1 FALSCH, 1 nicht prüfbar (davon 1 ohne Schlüssel)"));

    // The register is remembered: a new run of the program finds it again.
    Harness again(QString(), h.dir.filePath(QStringLiteral("ravelin.conf")));
    // Opens the batch window in the new run.
    TFrmBatch& w2 = OpenWindow(again);
    // The key folder is offered again.
    QCOMPARE(w2.KeySources(), QStringList{h.dir.filePath(QStringLiteral("netz/keys"))});
    // The subfolder box is ticked again.
    QVERIFY(Child<QCheckBox>(w2, "Cb_SchluesselUnterordner")->isChecked());
  }

  // A double click on a row opens its telegram in the main window with the key the batch check
  // used.
  void doubleClickingARowOpensItInTheMainWindow() {
    // Own harness, as in every slot.
    Harness h;
    // The archive gives the files.
    const Archive a(h);
    // Checked with the archive's key file, subfolders included.
    TFrmBatch& w = CheckedArchive(h, a);
    // The results table.
    QTableView& table = Table(w);
    // The window is shown, so the cell has a place on screen.
    w.show();
    // Waits until the window is visible.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Row 6 is sub/7-sub.DSfG, C's telegram; the table is unsorted here.
    const QRect cell = table.visualRect(table.model()->index(6, BatchModel::Datei));
    // A user's double click: a first click, then the second as a double click.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The second, as a double click.
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // QTRY_COMPARE polls, since opening in the main window may happen after the click returns.
    QTRY_COMPARE(h.Status(), QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(a.Path("sub/7-sub.DSfG")));
    // C's telegram is open.
    QCOMPARE(h.Field("Ed_Telegramm_Absender")->text(), QStringLiteral("C"));
    // The key the batch check used for C is in the fields, and the check here agrees.
    QCOMPARE(h.Field("Ed_PublicKey_X")->text(), QString::fromStdString(fixture::MakeKey(3).x));
    // Y matches too.
    QCOMPARE(h.Field("Ed_PublicKey_Y")->text(), QString::fromStdString(fixture::MakeKey(3).y));
    // Checking in the main window.
    h.Check();
    // The check there agrees.
    QCOMPARE(h.dialogs.messages.back().text, kIntact);
  }

  // Return (and the keypad's Enter) on a row does what a double click does.
  void returnOnARowOpensIt_data() {
    // The two key codes to try.
    QTest::addColumn<int>("key");
    // The main keyboard's key.
    QTest::newRow("Return") << int(Qt::Key_Return);
    // The keypad's key.
    QTest::newRow("Enter") << int(Qt::Key_Enter);
  }
  // The key on the current row opens it.
  void returnOnARowOpensIt() {
    // Reads the key code of this case.
    QFETCH(int, key);
    // Own harness, as in every slot.
    Harness h;
    // The archive gives the files.
    const Archive a(h);
    // Checked with the archive's key file, subfolders included.
    TFrmBatch& w = CheckedArchive(h, a);
    // The results table.
    QTableView& table = Table(w);
    // The window is shown.
    w.show();
    // The window must be active and the table focused, or the key press goes elsewhere.
    w.activateWindow();
    // Waits until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Focus on the table.
    table.setFocus();
    // Row 6 becomes current.
    table.setCurrentIndex(table.model()->index(6, BatchModel::Datei));
    // Presses the key.
    QTest::keyClick(&table, static_cast<Qt::Key>(key));
    // Polls until the status names the file.
    QTRY_COMPARE(h.Status(), QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(a.Path("sub/7-sub.DSfG")));
    // C's telegram is open.
    QCOMPARE(h.Field("Ed_Telegramm_Absender")->text(), QStringLiteral("C"));
  }

  // Key files among the dropped files join the key register; telegrams and
  // any other file go to the list; a folder stays a folder of telegrams,
  // even one that holds key files.
  void droppedKeyFilesJoinTheRegister_data() {
    // The drop target, "batch" or "main".
    QTest::addColumn<QString>("target");
    // Dropped names below the test folder.
    QTest::addColumn<QStringList>("dropped");
    // The names the list must hold afterwards.
    QTest::addColumn<QStringList>("listed");
    // The key sources expected afterwards.
    QTest::addColumn<QStringList>("keySources");
    // The box text expected, or empty for none; %1 stands for the test folder.
    QTest::addColumn<QString>("message");
    // Two telegram names.
    const QString t1 = QStringLiteral("netz/telegramme/1-nord-v1.DSfG"), t3 = QStringLiteral("netz/telegramme/3-sued.DSfG");
    // The three key files and a text.
    const QString nord = QStringLiteral("netz/keys/nord/keys.csv"), sued = QStringLiteral("netz/keys/sued.csv"),
                  west = QStringLiteral("netz/keys/west.CSV"), note = QStringLiteral("netz/notiz.txt");
    // A key file alone joins the register and lists nothing.
    QTest::newRow("a key file") << "batch" << QStringList{sued} << QStringList() << QStringList{sued} << QString();
    // A mixed drop is split: telegrams keep their order in the list, key files theirs among the
    // key sources.
    QTest::newRow("telegrams and key files") << "batch" << QStringList{t1, sued, t3, west} << QStringList{t1, t3}
                                             << QStringList{sued, west} << QString();
    // A text that is not a key file goes to the list like any other file.
    QTest::newRow("a text that is no key file") << "batch" << QStringList{note} << QStringList{note} << QStringList()
                                                << QString();
    // A folder is taken as telegrams even if it holds key files. netz/keys has no .DSfG file, so
    // the box says so and no key source is added.
    QTest::newRow("a folder of key files")
        << "batch" << QStringList{QStringLiteral("netz/keys")} << QStringList() << QStringList()
        << QStringLiteral("Im Ordner wurden keine DSfG-Dateien (*.DSfG) gefunden:\n%1/netz/keys");
    // A drop on the main window splits the same way.
    QTest::newRow("on the main window") << "main" << QStringList{t1, nord} << QStringList{t1} << QStringList{nord}
                                        << QString();
  }
  // Drops the case's files and compares the list, the key sources and the boxes.
  void droppedKeyFilesJoinTheRegister() {
    // Reads the drop target of this case.
    QFETCH(QString, target);
    // Reads the dropped names of this case.
    QFETCH(QStringList, dropped);
    // Reads the expected list of this case.
    QFETCH(QStringList, listed);
    // Reads the expected key sources of this case.
    QFETCH(QStringList, keySources);
    // Reads the expected box text of this case.
    QFETCH(QString, message);
    // Own harness, as in every slot.
    Harness h;
    // The network's files.
    const Network n(h);
    // A text file that is not a key file.
    h.WriteFile(QStringLiteral("netz/notiz.txt"), "Ablesung M\xE4rz;Z\xE4hlerstand 4711\r\n");
    // Turns names below the test folder into full paths, as the list and the key sources hold
    // them.
    const auto full = [&](const QStringList& names) {
      // The full paths, in the given order.
      QStringList paths;
      // Each name joins the test folder.
      for (const QString& name : names) paths << h.dir.filePath(name);
      // The list of full paths.
      return paths;
    };
    // Opens the batch window.
    TFrmBatch& w = OpenWindow(h);
    // The batch window is the drop target unless the case names the main window.
    QWidget* into = &w;
    // The main window must be shown to take a drop.
    if (target == QLatin1String("main")) {
      // Shows the main window.
      h.Main().show();
      // The main window becomes the target.
      into = &h.Main();
    }
    // Drops the files.
    QVERIFY(DropFiles(into, full(dropped)));
    // Lets the drop arrive.
    LetDropArrive();
    // The list holds what the case expects.
    QCOMPARE(w.Model().Paths(), full(listed));
    // The key sources hold what the case expects.
    QCOMPARE(w.KeySources(), full(keySources));
    // No box expected.
    if (message.isEmpty()) {
      // No box was shown.
      QVERIFY(h.dialogs.messages.empty());
    } else {
      // Exactly one box.
      QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
      // The box text, with the test folder filled in.
      QCOMPARE(h.dialogs.messages[0].text, message.arg(h.dir.path()));
    }
    // When key files were dropped, the key-file choice is selected and the register holds one file
    // per source.
    if (!keySources.isEmpty()) {
      // The key-file choice is selected.
      QVERIFY(Child<QRadioButton>(w, "Rb_SchluesselDatei")->isChecked());
      // One register file per key source.
      QCOMPARE(w.Register().files().size(), static_cast<std::size_t>(keySources.size()));
    }
  }

  // The bar counts only during and after a check: before the first one, and
  // once a check is given up, it shows no text.
  void theProgressBarShowsNoCountBeforeACheck() {
    // The bar's text only appears once a check has counted.
    Harness h;
    // The network's files.
    const Network n(h);
    // Opens the batch window.
    TFrmBatch& w = OpenWindow(h);
    // The progress bar.
    const QProgressBar& bar = *Child<QProgressBar>(w, "Pb_Fortschritt");
    // No text before anything is listed.
    QCOMPARE(ShownText(bar), QString());
    // Ticked before SetKeySources.
    Child<QCheckBox>(w, "Cb_SchluesselUnterordner")->setChecked(true);
    // The key folder as key source.
    w.SetKeySources({n.keyFolder});
    // The telegram folder.
    w.AddInputs({n.telegramFolder});
    // Listing files alone shows no count.
    QCOMPARE(ShownText(bar), QString());
    // The check runs.
    QVERIFY(RunCheck(w));
    // All seven checked.
    QCOMPARE(ShownText(bar), QStringLiteral("7 von 7"));

    // The answer is queued first.
    h.dialogs.QueueAnswer(true);  // the unsaved check may go
    // Leeren gives up the check.
    Button(w, "Bt_Leeren")->click();
    // The list is empty.
    QCOMPARE(w.Model().rowCount(), 0);
    // The bar shows no text.
    QCOMPARE(ShownText(bar), QString());
    // The speed label is empty too.
    QCOMPARE(Child<QLabel>(w, "L_Tempo")->text(), QString());

    // The network's first two telegrams.
    w.AddInputs(n.telegrams.mid(0, 2));
    // Listing alone shows no count.
    QCOMPARE(ShownText(bar), QString());
    // The check runs.
    QVERIFY(RunCheck(w));
    // Both checked.
    QCOMPARE(ShownText(bar), QStringLiteral("2 von 2"));
    // "Ja" is queued for the next question.
    h.dialogs.QueueAnswer(true);
    // A longer list gives up the check.
    w.AddInputs({n.telegrams[2]});  // a longer list gives up the check
    // Three rows.
    QCOMPARE(w.Model().rowCount(), 3);
    // The count is gone.
    QCOMPARE(ShownText(bar), QString());
  }

  // New rows have no result yet: adding files turns the filter on results off.
  void addingFilesTurnsTheFilterOff_data() {
    // The name of the way, which is also the row name.
    QTest::addColumn<QString>("way");
    for (const char* way : {"Dateien hinzufügen", "Ordner hinzufügen", "auf das Fenster gezogen",
                            "auf das Hauptfenster gezogen"})
      QTest::newRow(way) << QString::fromUtf8(way);
  }
  // New rows have no result, so the filter must turn off however they come.
  void addingFilesTurnsTheFilterOff() {
    // Reads the way of this case.
    QFETCH(QString, way);
    namespace st = stations;
    // Own harness, as in every slot.
    Harness h;
    // The network's files.
    const Network n(h);
    // A separate folder for the extra file.
    QDir(h.dir.path()).mkpath(QStringLiteral("mehr"));
    // An eighth telegram, West's at D, which checks intact.
    const QString more = h.WriteFile(QStringLiteral("mehr/8-west.DSfG"),
                                     fixture::BuildTelegram(st::Telegram('D', st::kWestId, 1, st::kWest)));
    // Checked with the network's key folder, subfolders included.
    TFrmBatch& w = CheckedNetwork(h, n);
    // The filter box.
    QCheckBox& onlyProblems = *Child<QCheckBox>(w, "Cb_NurFehler");
    // Turns the filter on.
    onlyProblems.setChecked(true);
    // The filtered view shows two rows.
    QCOMPARE(Table(w).model()->rowCount(), 2);  // Nord's tampered telegram and West's at E

    // A key file alone adds no telegram: the check and the filter stay.
    QVERIFY(DropFiles(&w, {n.westKeys}));
    // Lets the drop arrive.
    LetDropArrive();
    // The dropped file is appended after the key folder.
    QCOMPARE(w.KeySources(), QStringList({n.keyFolder, n.westKeys}));
    // No question was asked.
    QVERIFY(h.dialogs.questions.empty());
    // The filter stays on.
    QVERIFY(onlyProblems.isChecked());
    // The results stay.
    QVERIFY(w.Model().HasResult(0));

    // The answer is queued before the add, so the question it asks gets "Ja".
    h.dialogs.QueueAnswer(true);  // the unsaved check may go
    // Chooses the way of this case.
    if (way == QStringLiteral("Dateien hinzufügen")) {
      // The file dialog answers with the new file.
      h.dialogs.QueueFiles({more});
      // Clicking Bt_Dateien.
      Button(w, "Bt_Dateien")->click();
    } else if (way == QStringLiteral("Ordner hinzufügen")) {
      // The folder dialog answers with "mehr".
      h.dialogs.QueueFile(h.dir.filePath(QStringLiteral("mehr")));
      // Clicking Bt_Ordner.
      Button(w, "Bt_Ordner")->click();
    } else if (way == QStringLiteral("auf das Fenster gezogen")) {
      // Dropping the file on the batch window.
      QVERIFY(DropFiles(&w, {more}));
      // Lets the drop arrive.
      LetDropArrive();
    } else {
      // The main window must be shown to take a drop.
      h.Main().show();
      // The folder "mehr" holds just the one telegram, so a drop of the folder adds one row like
      // the other ways.
      QVERIFY(DropFiles(&h.Main(), {h.dir.filePath(QStringLiteral("mehr"))}));
      // Lets the drop arrive.
      LetDropArrive();
    }
    // 7 + 1 = 8 rows.
    QCOMPARE(w.Model().rowCount(), 8);
    // The filter is off.
    QVERIFY(!onlyProblems.isChecked());
    // The view shows all eight.
    QCOMPARE(Table(w).model()->rowCount(), 8);
  }

  // Telegrams, keys and saved records each have their folder: a dialog
  // starts where the last one of its kind ended, in the next run too, and
  // not where another kind ended; a folder that is gone is forgotten.
  void eachDialogStartsWhereItsKindWasLastUsed_data() {
    // The button whose dialog is tested.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");  // below the test's folder
    QTest::addColumn<QString>("folder");  // where the dialog starts next time
    QTest::addColumn<QString>("otherKind");
    // A picked file makes its folder the next start, and a picked folder is itself the start. The
    // other kind's button must not start there.
    QTest::newRow("Dateien hinzufügen") << "Bt_Dateien" << "netz/telegramme/3-sued.DSfG" << "netz/telegramme"
                                        << "Bt_SchluesselDatei";
    // The folder itself is remembered.
    QTest::newRow("Ordner hinzufügen") << "Bt_Ordner" << "netz/telegramme" << "netz/telegramme"
                                       << "Bt_SchluesselOrdner";
    // A key file's folder is remembered.
    QTest::newRow("Schlüssel-Datei hinzufügen") << "Bt_SchluesselDatei" << "netz/keys/sued.csv" << "netz/keys"
                                                << "Bt_Dateien";
    // A key folder is remembered itself.
    QTest::newRow("Schlüssel-Ordner hinzufügen") << "Bt_SchluesselOrdner" << "netz/keys/nord" << "netz/keys/nord"
                                                 << "Bt_Ordner";
    // Every save button saves into "berichte" and must start there next time, while an open dialog
    // must not.
    QTest::newRow("Als PDF speichern") << "Bt_Pdf" << "berichte/p.pdf" << "berichte" << "Bt_Dateien";
    // HTML, like PDF.
    QTest::newRow("Als HTML speichern") << "Bt_Html" << "berichte/p.html" << "berichte" << "Bt_Dateien";
    // The CSV export, with the key file dialog as the other kind.
    QTest::newRow("Als CSV exportieren") << "Bt_Csv" << "berichte/e.csv" << "berichte" << "Bt_SchluesselDatei";
    // The value export, with the file dialog as the other kind.
    QTest::newRow("Werte exportieren") << "Bt_Werte" << "berichte/w.csv" << "berichte" << "Bt_Dateien";
  }
  // Uses a dialog in one run, then checks where it starts in the next run.
  void eachDialogStartsWhereItsKindWasLastUsed() {
    // Reads the button of this case.
    QFETCH(QString, button);
    // Reads the dialog's answer of this case.
    QFETCH(QString, answer);
    // Reads the expected start folder of this case.
    QFETCH(QString, folder);
    // Reads the other kind's button of this case.
    QFETCH(QString, otherKind);
    // The button name as Latin-1 bytes for Button().
    const QByteArray name = button.toLatin1();
    // The four save buttons need checked results before they do anything, so those cases start
    // from a checked network.
    const bool saves = QStringList({"Bt_Pdf", "Bt_Html", "Bt_Csv", "Bt_Werte"}).contains(button);
    // Bt_Ordner and Bt_SchluesselOrdner ask for a folder, not files.
    const bool chooseFolder = button.endsWith(QLatin1String("Ordner"));
    // Own harness, as in every slot.
    Harness h;
    // The network's files.
    const Network n(h);
    // The folder the reports go to.
    QDir(h.dir.path()).mkpath(QStringLiteral("berichte"));
    // The folder the dialog must start in next time.
    const QString start = h.dir.filePath(folder);
    {
      // A checked network for the save buttons, an empty window for the others.
      TFrmBatch& w = saves ? CheckedNetwork(h, n) : OpenWindow(h);
      // The full path of the answer.
      const QString path = h.dir.filePath(answer);
      // Catches the PDF's end.
      QSignalSpy written(&w, &TFrmBatch::PdfWritten);
      // The answer goes to the queue of the kind of dialog the button asks.
      if (saves)
        h.dialogs.QueueSaveFile(path);
      else if (chooseFolder)
        h.dialogs.QueueFile(path);
      else
        h.dialogs.QueueFiles({path});
      // Clicking the button.
      Button(w, name.constData())->click();
      // The PDF is written beside the window, so the test waits for it before the run ends.
      if (button == QLatin1String("Bt_Pdf")) QVERIFY(written.wait(60000));
      // No queued answer is left, so the button did ask its dialog.
      QVERIFY(h.dialogs.PendingAnswers() == 0);
    }

    // The next run of the program: the dialog, cancelled, starts there.
    Harness again(QString(), h.dir.filePath(QStringLiteral("ravelin.conf")));
    // The window as in the first run.
    TFrmBatch& w = saves ? CheckedNetwork(again, n) : OpenWindow(again);
    // Clicks a button with nothing queued, so the dialog is cancelled, then reads where it
    // started. Only the tested save button's own start is read from the save requests.
    const auto startOfNext = [&](const char* clicked) {
      // Clicking; the dialog is cancelled.
      Button(w, clicked)->click();
      // The save button's start comes from the save requests; every other button's comes from the
      // open requests.
      return saves && QLatin1String(clicked) == name ? again.dialogs.saveRequests.back().start
                                                       : again.dialogs.requests.back().start;
    };
    // Where the tested dialog starts now.
    const QString next = startOfNext(name.constData());
    // Save dialogs start with a proposed file name.
    if (saves) {
      // The proposed file lies in the remembered folder.
      QCOMPARE(QFileInfo(next).absolutePath(), start);
      // The proposed name keeps the extension of the saved file.
      QVERIFY2(next.endsWith(answer.mid(answer.lastIndexOf(QLatin1Char('.')))), qPrintable(next));
    } else {
      // Open dialogs start at the folder itself.
      QCOMPARE(next, start);
    }
    // The other kind's dialog does not start there.
    QVERIFY(!startOfNext(otherKind.toLatin1().constData()).startsWith(start));

    // Removing the remembered folder.
    QVERIFY(QDir(start).removeRecursively());
    // Where the dialog starts after that.
    const QString gone = startOfNext(name.constData());
    // The gone folder is forgotten: the start has no '/', only a bare name or nothing.
    QVERIFY2(!gone.contains(QLatin1Char('/')), qPrintable(gone));  // a bare name or nothing: the dialog's own choice
  }

  // A saved record or export is confirmed with its path, in one form for all.
  void aSavedRecordIsConfirmedWithItsPath_data() {
    // The button to click.
    QTest::addColumn<QString>("button");
    // The file name to save.
    QTest::addColumn<QString>("file");
    // The confirmation, with %1 for the path.
    QTest::addColumn<QString>("confirmation");
    // The PDF report.
    QTest::newRow("PDF") << "Bt_Pdf" << "protokoll.pdf" << "Prüfprotokoll als PDF gespeichert in:\n%1";
    // The HTML report.
    QTest::newRow("HTML") << "Bt_Html" << "protokoll.html" << "Prüfprotokoll als HTML gespeichert in:\n%1";
    // The CSV holds the network's seven rows.
    QTest::newRow("CSV") << "Bt_Csv" << "ergebnisse.csv" << "7 Ergebnisse als CSV gespeichert in:\n%1";
    // Five intact telegrams of two records each.
    QTest::newRow("Werte") << "Bt_Werte" << "werte.csv" << "10 Werte aus 5 unversehrten Telegrammen gespeichert in:\n%1";
  }
  // One form of confirmation for every save.
  void aSavedRecordIsConfirmedWithItsPath() {
    // Reads the button of this case.
    QFETCH(QString, button);
    // Reads the file name of this case.
    QFETCH(QString, file);
    // Reads the confirmation of this case.
    QFETCH(QString, confirmation);
    // Own harness, as in every slot.
    Harness h;
    // The network's files.
    const Network n(h);
    // Checked with the network's key folder, subfolders included.
    TFrmBatch& w = CheckedNetwork(h, n);
    // The full path of the saved file.
    const QString path = h.dir.filePath(file);
    // Catches the PDF's end.
    QSignalSpy written(&w, &TFrmBatch::PdfWritten);
    // The save dialog's answer is queued first.
    h.dialogs.QueueSaveFile(path);
    // Clicking the button.
    Button(w, button.toLatin1().constData())->click();
    // The PDF is written beside the window; the test waits for it.
    if (button == QLatin1String("Bt_Pdf")) QVERIFY(written.wait(60000));
    // Something was written.
    QVERIFY(QFileInfo(path).size() > 0);
    // Exactly one box.
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    // The batch window's title as caption.
    QCOMPARE(h.dialogs.messages[0].caption, QStringLiteral("Mehrere Telegramme prüfen"));
    // The confirmation names the path.
    QCOMPARE(h.dialogs.messages[0].text, confirmation.arg(path));
  }
};

// The .moc include after it is needed because BatchTest declares Q_OBJECT inside this .cpp file;
// without it the class's meta-object code is not compiled in.
RAVELIN_GUI_TEST_MAIN(BatchTest)
#include "BatchTest.moc"

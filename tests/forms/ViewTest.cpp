// SPDX-License-Identifier: Apache-2.0
// What the windows show of long texts and wide tables: the status line
// draws a long text elided in its middle but keeps it whole, the telegram
// view shows each field from its start, and the data window shows every
// column whole and gives a wider window to its last column.
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>

#include "GuiTestSupport.h"
#include "forms/ElidedLabel.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin;
using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

const QChar kEllipsis(0x2026);

ElidedLabel* StatusLine(Harness& h) { return h.Main().findChild<ElidedLabel*>(QStringLiteral("L_StatusZeile")); }

QTableView* Grid(Harness& h) {
  return h.windows.DSfG_Nutzdaten->findChild<QTableView*>(QStringLiteral("Grid_TelegrammInhalt"));
}

// The right edge of the grid's last column, in its viewport.
int LastColumnEnd(QTableView* grid) {
  const QHeaderView* header = grid->horizontalHeader();
  return header->sectionViewportPosition(5) + header->sectionSize(5);
}

}  // namespace

class ViewTest : public QObject {
  Q_OBJECT

 private slots:
  // A path longer than the line keeps its start and its file name; the cut
  // lies between them, marked by "…".
  void aLongPathInTheStatusLineKeepsItsStartAndItsFileName() {
    Harness h;
    h.Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Main()));
    const QString folder = QStringLiteral("Unterordner-mit-einem-recht-langen-Namen-").repeated(4);
    QVERIFY(QDir(h.dir.path()).mkpath(folder));
    const QString path = h.WriteFile(folder + QStringLiteral("/Zähler-Nord.DSfG"),
                                     fixture::BuildTelegram(fixture::TelegramParts()));
    h.Open(path);

    const QString whole = QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(path);
    ElidedLabel* line = StatusLine(h);
    QCOMPARE(line->text(), whole);
    // The tool tip is the same text, made rich text with "<" and ">" as entities so that Qt cannot take the name for markup.
    QTextDocument tip;
    tip.setHtml(line->toolTip());
    QCOMPARE(tip.toPlainText(), whole);
    QVERIFY2(QFontMetrics(line->font()).horizontalAdvance(whole) > line->contentsRect().width(), "the text must not fit");

    const QString shown = line->DisplayedText();
    QCOMPARE(shown.count(kEllipsis), 1);
    const QString start = shown.section(kEllipsis, 0, 0);
    const QString end = shown.section(kEllipsis, 1);
    QVERIFY(whole.startsWith(start));
    QVERIFY(whole.endsWith(end));
    QVERIFY2(start.startsWith(QStringLiteral("DSfG-Telegramm aus Datei <")), qPrintable(shown));
    QVERIFY2(end.endsWith(QStringLiteral("/Zähler-Nord.DSfG> geöffnet")), qPrintable(shown));
    QVERIFY(QFontMetrics(line->font()).horizontalAdvance(shown) <= line->contentsRect().width());
  }

  // The message of a signature that does not fit its key: no longer cut off
  // mid-word at the right edge.
  void aLongMessageIsElidedInTheMiddleAndKeptWhole() {
    Harness h;
    h.Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Main()));
    h.OpenDefaultTelegram();
    const fixture::TestKey other = fixture::MakeKey(2);
    h.TypeKey(other.x, other.y);
    h.Check();
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    const QString whole = h.dialogs.messages[0].text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    ElidedLabel* line = StatusLine(h);
    QCOMPARE(line->text(), whole);
    // Whether or not the font lets it fit, both ends stay readable.
    const QString shown = line->DisplayedText();
    QVERIFY2(shown.startsWith(QStringLiteral("Crypt: Signatur")), qPrintable(shown));
    QVERIFY2(shown.endsWith(QStringLiteral("falsche Schlüssel gewählt")), qPrintable(shown));
    QVERIFY(QFontMetrics(line->font()).horizontalAdvance(shown) <= line->contentsRect().width());
  }

  void aShortTextIsDrawnWhole() {
    Harness h;
    h.Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Main()));
    h.OpenDefaultTelegram();
    h.OpenKeys(h.WriteFile(QStringLiteral("k.csv"), fixture::KeyFileLine('B', "", fixture::MakeKey(1))));
    h.Check();
    QCOMPARE(StatusLine(h)->DisplayedText(), QStringLiteral("Signatur überprüft: DSfG Telegramm unversehrt"));
  }

  // Opening fills every view field with the cursor at its start, so a text
  // wider than its field shows its beginning.
  void viewFieldsShowTheStartOfTheirText_data() {
    QTest::addColumn<QString>("field");
    for (const char* field : {"Ed_Telegramm_Empfaenger", "Ed_Telegramm_Absender", "Ed_Telegramm_AbsenderKennung",
                              "Ed_Telegramm_Sign_Version", "Ed_Telegramm_Sign_Datum", "Ed_Telegramm_Sign_Zeit",
                              "Ed_Telegramm_Sign_Teil1", "Ed_Telegramm_Sign_Teil2"})
      QTest::newRow(field) << field;
  }
  void viewFieldsShowTheStartOfTheirText() {
    QFETCH(QString, field);
    Harness h;
    h.Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Main()));
    fixture::TelegramParts parts;
    parts.identification = "ANFANG-" + std::string(60, 'x') + "-ENDE";
    h.Open(h.WriteFile(QStringLiteral("lang.DSfG"), fixture::BuildTelegram(parts)));
    QVERIFY(h.Main().IsTelegrammGeladen());
    QLineEdit* edit = h.Field(field.toLatin1().constData());
    QVERIFY(!edit->text().isEmpty());
    if (field == QLatin1String("Ed_Telegramm_AbsenderKennung"))
      QVERIFY2(QFontMetrics(edit->font()).horizontalAdvance(edit->text()) > edit->width(), "the text must not fit");
    QCOMPARE(edit->cursorPosition(), 0);
    // The cursor, and with it the visible part, sits at the field's left edge.
    QVERIFY(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < edit->width() / 4);
  }

  // Shown as the show command shows it, the window is wide enough for all six
  // columns, "Prüfsumme" included, with no horizontal scrolling; where the
  // screen is too narrow for that, it fills the screen's width and the columns
  // still hold their whole texts, reached by scrolling.
  void dataWindowShowsEveryColumnWhole_data() {
    QTest::addColumn<std::string>("content");
    QTest::newRow("short values") << std::string("4711815.27");
    QTest::newRow("a value wider than the screen")
        << std::string("Gasbeschaffenheit: Brennwert 11.2345 kWh/m3, Normdichte 0.8 kg/m3, CO2 1.2 %, ") +
               std::string(60, '-');
  }
  void dataWindowShowsEveryColumnWhole() {
    QFETCH(std::string, content);
    Harness h;
    fixture::TelegramParts parts;
    parts.records = {{"caaad", content, "47F3A1C0", "1021", "0", "8F3A"}, {"cabad", "21.4", "00000000", "1022", "1"}};
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
    TDSfG_Nutzdaten* window = h.windows.DSfG_Nutzdaten;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTableView* grid = Grid(h);
    int columns = 0;
    for (int column = 0; column < 6; ++column) {
      QVERIFY(grid->columnWidth(column) >= 120);
      const int cells = static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(column);
      QVERIFY2(grid->columnWidth(column) >= cells, qPrintable(QString::number(column)));
      columns += grid->columnWidth(column);
    }
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY(window->geometry().left() >= screen.left());
    QVERIFY(window->geometry().right() <= screen.right());
    if (columns + 40 < screen.width()) {
      QVERIFY2(LastColumnEnd(grid) <= grid->viewport()->width(),
               qPrintable(QStringLiteral("%1 > %2").arg(LastColumnEnd(grid)).arg(grid->viewport()->width())));
      QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    } else {
      QVERIFY(window->width() >= screen.width() - 40);
      QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
    }
    // Which case a row is in depends on the font only through the long value.
    QCOMPARE(columns + 40 < screen.width(), content.size() < 20);
  }

  // A wider window widens the last column to the grid's right edge.
  void widerDataWindowStretchesTheLastColumn() {
    Harness h;
    fixture::TelegramParts parts;
    parts.records = {{"caaad", "1.5", "47F3A1C0", "1021", "0", "8F3A"}};
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
    TDSfG_Nutzdaten* window = h.windows.DSfG_Nutzdaten;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTableView* grid = Grid(h);
    const int before = grid->columnWidth(5);
    window->resize(window->width() + 150, window->height());
    QTRY_COMPARE(grid->columnWidth(5), before + 150);
    QCOMPARE(LastColumnEnd(grid), grid->viewport()->width());
    for (int column = 0; column < 5; ++column) QVERIFY(grid->columnWidth(column) < before + 150);
  }
};

RAVELIN_GUI_TEST_MAIN(ViewTest)
#include "ViewTest.moc"

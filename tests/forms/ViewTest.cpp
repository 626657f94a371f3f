// What the main window shows of long texts: the status line draws a long
// text elided in its middle but keeps it whole, and the telegram view shows
// each field from its start.
#include <QDir>
#include <QFontMetrics>
#include <QTest>

#include "GuiTestSupport.h"
#include "forms/ElidedLabel.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin;
using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

const QChar kEllipsis(0x2026);

ElidedLabel* StatusLine(Harness& h) { return h.Main().findChild<ElidedLabel*>(QStringLiteral("L_StatusZeile")); }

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
    QCOMPARE(line->toolTip(), whole);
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
};

RAVELIN_GUI_TEST_MAIN(ViewTest)
#include "ViewTest.moc"

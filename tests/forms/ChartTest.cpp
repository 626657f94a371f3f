// SPDX-License-Identifier: Apache-2.0
// The data window's "Verlauf" page: the series, marks, axis titles and note
// it draws for a fixture telegram; the point under the mouse; zooming and
// moving the time axis; the PNG export; and a large answer drawn reduced.
// The stamps are written as hex seconds since 1970; 47F37540 is
// 02.04.2008, 12:00:00 UTC. The test runs with a local time zone far from
// UTC (see CMakeLists.txt), so a label in local time would show.
#include <QCategoryAxis>
#include <QChart>
#include <QDateTime>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <cmath>

#include "GuiTestSupport.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/Verlauf.h"
#include "forms/VerlaufView.h"
#include "tests/support/UserDataRows.h"
#include "tools/fixture/TelegramFixture.h"

using namespace ravelin::forms;
using namespace ravelin::forms::testing;
namespace fixture = ravelin::fixture;

namespace {

constexpr double kNoon = 1207137600;  // 02.04.2008, 12:00:00 UTC
constexpr double kMinute = 60;

// A temperature as the telegram writes it: the degree sign is 0xB0 in Windows-1252.
std::string Celsius(const char* number) { return std::string(number) + " \xB0" + "C"; }

// Numbers with a unit, a row that is no number, a disturbed status, a gap of
// 75 minutes among quarter hours, a row with another unit and an invalid stamp.
fixture::TelegramParts ChartParts() {
  fixture::TelegramParts parts;
  parts.records = {{"cabad", Celsius("20.0"), "47F37540", "1", "0", "0A01"},
                   {"cabad", Celsius("20.5"), "47F378C4", "2", "", "0A02"},
                   {"cabad", "St\xF6rung", "47F37C48", "3", "0", "0A03"},
                   {"cabad", Celsius("21,0"), "47F37C48", "4", "1", "0A04"},
                   {"cabad", Celsius("21.5"), "47F37FCC", "5", "0", "0A05"},
                   {"cabad", Celsius("22.0"), "47F39160", "6", "0", "0A06"},
                   {"cabad", Celsius("22.5"), "47F394E4", "7", "0", "0A07"},
                   {"cabad", "3.0 bar", "47F39868", "8", "0", "0A08"},
                   {"cabad", Celsius("22.7"), "ZZZZZZZZ", "9", "0", "0A09"}};
  return parts;
}

struct Page {
  TDSfG_Nutzdaten* window;
  TVerlauf* verlauf;
  QChart* chart;
  TVerlaufView* view;
  QCategoryAxis* timeAxis;
  QValueAxis* valueAxis;
};

// Shows the data window on its "Verlauf" page and waits until the chart is laid out.
Page ShowChart(Harness& h) {
  TDSfG_Nutzdaten* window = h.windows.DSfG_Nutzdaten;
  window->resize(800, 520);
  window->findChild<QTabWidget*>(QStringLiteral("Tab_Nutzdaten"))->setCurrentIndex(1);
  window->show();
  auto* verlauf = window->findChild<TVerlauf*>(QStringLiteral("Verlauf"));
  QChart* chart = verlauf->Chart();
  QTest::qWait(50);
  for (int i = 0; i < 100 && chart->plotArea().width() < 300; ++i) QTest::qWait(10);
  QCoreApplication::processEvents();
  auto axes = chart->axes(Qt::Horizontal);
  auto values = chart->axes(Qt::Vertical);
  return {window,
          verlauf,
          chart,
          verlauf->View(),
          qobject_cast<QCategoryAxis*>(axes.value(0)),
          qobject_cast<QValueAxis*>(values.value(0))};
}

// The points of every line series that draws something, in order.
QList<QList<QPointF>> Lines(QChart* chart) {
  QList<QList<QPointF>> lines;
  for (QAbstractSeries* series : chart->series())
    if (auto* line = qobject_cast<QLineSeries*>(series); line && line->count() > 0) lines << line->points();
  return lines;
}

QList<QPointF> Marks(QChart* chart) {
  for (QAbstractSeries* series : chart->series())
    if (auto* marks = qobject_cast<QScatterSeries*>(series)) return marks->points();
  return {};
}

QStringList VisibleLegend(QChart* chart) {
  QStringList labels;
  for (QLegendMarker* marker : chart->legend()->markers())
    if (marker->isVisible()) labels << marker->label();
  return labels;
}

// The view position of the value point (time, value).
QPoint ViewPosition(const Page& page, double time, double value) {
  QAbstractSeries* anyLine = page.chart->series().value(0);
  return page.view->mapFromScene(page.chart->mapToPosition(QPointF(time, value), anyLine));
}

void Mouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &event);
}

void Wheel(QWidget* viewport, QPoint at, int notches) {
  QWheelEvent event(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewport, &event);
}

QString Example(const char* name) { return QStringLiteral(RAVELIN_EXAMPLES "/") + QString::fromUtf8(name); }

QStringList ChooserTexts(TVerlauf* verlauf, bool checkedOnly) {
  QStringList texts;
  for (int row = 0; row < verlauf->Chooser()->count(); ++row)
    if (!checkedOnly || verlauf->Chooser()->item(row)->checkState() == Qt::Checked)
      texts << verlauf->Chooser()->item(row)->text();
  return texts;
}

// The line series that draw something, by their legend name, and their value axis' side.
struct DrawnLine {
  QString name;
  QColor colour;
  Qt::Alignment side;
  QList<QPointF> points;
};
QList<DrawnLine> DrawnLines(QChart* chart) {
  QList<DrawnLine> lines;
  for (QAbstractSeries* series : chart->series()) {
    auto* line = qobject_cast<QLineSeries*>(series);
    if (!line || line->count() == 0 || !line->isVisible()) continue;
    Qt::Alignment side;
    for (QAbstractAxis* axis : line->attachedAxes())
      if (axis->orientation() == Qt::Vertical) side = axis->alignment();
    lines << DrawnLine{line->name(), line->pen().color(), side, line->points()};
  }
  return lines;
}

// A label as the axis shows it, without its markup and the invisible spaces
// that keep equal labels apart.
QString PlainLabel(QString label) {
  label.remove(QChar(0x200B));
  return label.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
}

}  // namespace

class ChartTest : public QObject {
  Q_OBJECT

 private slots:
  // The unit comes from a cell; the axis title, which Qt draws as rich text,
  // shows it as the letters it is. Values next to zero get a usable scale.
  void aUnitThatLooksLikeHtmlAndValuesNextToZero() {
    const struct {
      const char* what;
      std::vector<std::string> cells;
      QString title;
    } cases[] = {
        {"markup in the unit", {"5 <h1>X</h1>", "6 <h1>X</h1>"}, QStringLiteral("&lt;h1&gt;X&lt;/h1&gt;")},
        {"a subnormal beside zero", {"0 m3", "0,000" + std::string(320, '0') + "5 m3"}, QStringLiteral("m3")},
    };
    for (const auto& c : cases) {
      Harness h;
      fixture::TelegramParts parts;
      parts.records = {{"cabad", c.cells[0], "47F37540", "1", "0", "0A01"},
                       {"cabad", c.cells[1], "47F378C4", "2", "0", "0A02"}};
      h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
      const Page page = ShowChart(h);
      QVERIFY2(page.valueAxis, c.what);
      QCOMPARE(page.valueAxis->titleText(), c.title);
      QVERIFY2(page.valueAxis->max() > page.valueAxis->min(), c.what);
      QVERIFY2(std::isfinite(page.valueAxis->max() - page.valueAxis->min()), c.what);
    }
  }

  void fixtureGivesSeriesMarksTitlesAndNote() {
    Harness h;
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(ChartParts())));
    QVERIFY(h.dialogs.messages.empty());
    const Page page = ShowChart(h);
    QVERIFY(page.timeAxis && page.valueAxis);

    // Two runs: 12:00 to 12:45 and, after the gap, 14:00 to 14:15; "21,0" is 21.
    const QList<QList<QPointF>> lines = Lines(page.chart);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(
        lines[0],
        (QList<QPointF>{
            {kNoon, 20.0}, {kNoon + 15 * kMinute, 20.5}, {kNoon + 30 * kMinute, 21.0}, {kNoon + 45 * kMinute, 21.5}}));
    QCOMPARE(lines[1], (QList<QPointF>{{kNoon + 120 * kMinute, 22.0}, {kNoon + 135 * kMinute, 22.5}}));
    QCOMPARE(Marks(page.chart), (QList<QPointF>{{kNoon + 30 * kMinute, 21.0}}));
    QCOMPARE(page.verlauf->Data().series.at(0).points.size(), std::size_t(6));

    QCOMPARE(page.valueAxis->titleText(), QStringLiteral("°C"));
    QCOMPARE(page.timeAxis->titleText(), QStringLiteral("Datum / Zeit (UTC)"));
    QCOMPARE(page.chart->title(),
             QStringLiteral("1 Datensatz ohne Zahlenwert nicht dargestellt<br>1 Datensatz mit ungültigem Zeitstempel "
                            "nicht dargestellt<br>1 Datensatz mit anderer Einheit nicht dargestellt"));
    QCOMPARE(VisibleLegend(page.chart), (QStringList{"cabad (°C)", "Status ≠ 0"}));
    QVERIFY(page.valueAxis->min() <= 20.0 && page.valueAxis->max() >= 22.5);

    // Every time label names the UTC time it stands at; the first also its date.
    const QStringList labels = page.timeAxis->categoriesLabels();
    QVERIFY2(labels.size() >= 3, qPrintable(labels.join(QLatin1Char('|'))));
    for (int i = 0; i < labels.size(); ++i) {
      const QDateTime at =
          QDateTime::fromSecsSinceEpoch(static_cast<qint64>(page.timeAxis->endValue(labels[i])), Qt::UTC);
      const QString expected =
          at.toString(QStringLiteral("hh:mm")) + (i == 0 ? at.toString(QStringLiteral("\ndd.MM.yyyy")) : QString());
      QCOMPARE(PlainLabel(labels[i]), expected);
    }
  }

  void aTableWithoutNumbersSaysSo() {
    Harness h;
    fixture::TelegramParts parts;
    parts.records = {{"caaad", "---", "47F37540", "1", "0"}, {"caaad", "", "47F378C4", "2", "0"}};
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(parts)));
    const Page page = ShowChart(h);
    QVERIFY(Lines(page.chart).isEmpty());
    QCOMPARE(page.chart->title(),
             QStringLiteral("Keine Datensätze mit Zahlenwert<br>2 Datensätze ohne Zahlenwert nicht dargestellt"));
    QVERIFY(!page.verlauf->findChild<QPushButton*>(QStringLiteral("Bt_BildSpeichern"))->isEnabled());
    QCOMPARE(VisibleLegend(page.chart), QStringList());

    // The next telegram, opened while the page is shown, replaces the chart.
    h.Open(h.WriteFile(QStringLiteral("b.DSfG"), fixture::BuildTelegram(ChartParts())));
    QCOMPARE(Lines(page.chart).size(), 2);
    QVERIFY(page.verlauf->findChild<QPushButton*>(QStringLiteral("Bt_BildSpeichern"))->isEnabled());
  }

  void hoveringAPointShowsItsRow() {
    Harness h;
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(ChartParts())));
    const Page page = ShowChart(h);
    const QPoint disturbed = ViewPosition(page, kNoon + 30 * kMinute, 21.0);
    Mouse(page.view->viewport(), QEvent::MouseMove, disturbed + QPoint(3, -2), Qt::NoButton, Qt::NoButton);
    QCOMPARE(page.verlauf->HoverText(),
             QStringLiteral("DEL: cabad\nDatum / Zeit: 02.04.2008, 12:30:00\nInhalt: 21,0 °C\nOrd.Nr.: 4\nStatus: 1"));
    // Far from every point: nothing.
    const QPoint empty = ViewPosition(page, kNoon + 80 * kMinute, 21.0);
    Mouse(page.view->viewport(), QEvent::MouseMove, empty, Qt::NoButton, Qt::NoButton);
    QCOMPARE(page.verlauf->HoverText(), QString());
  }

  void wheelRectangleDragKeysAndDoubleClickMoveTheTimeAxis() {
    Harness h;
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(ChartParts())));
    const Page page = ShowChart(h);
    QWidget* viewport = page.view->viewport();
    const double fullMin = page.timeAxis->min(), fullMax = page.timeAxis->max();
    QVERIFY(fullMin < kNoon && fullMax > kNoon + 135 * kMinute);

    // The wheel zooms in around the time under the mouse, which stays in place.
    const QPoint at = ViewPosition(page, kNoon + 30 * kMinute, 21.0);
    const double anchor = page.view->TimeAt(at.x());
    Wheel(viewport, at, 2);
    const double zoomedSpan = page.timeAxis->max() - page.timeAxis->min();
    QVERIFY(std::abs(zoomedSpan - (fullMax - fullMin) * 0.64) < 1);
    QVERIFY(std::abs(page.view->TimeAt(at.x()) - anchor) < 1);
    // About 12:09 to 13:38: the first run only; the line does not go on across the gap to 14:00.
    QCOMPARE(Lines(page.chart).size(), 1);
    Wheel(viewport, at, -2);
    QVERIFY(std::abs(page.timeAxis->max() - page.timeAxis->min() - (fullMax - fullMin)) < 1);

    // A dragged rectangle shows just its times: 12:10 to 12:50 holds the first run's last three points.
    const QPoint left = ViewPosition(page, kNoon + 10 * kMinute, 21.0),
                 right = ViewPosition(page, kNoon + 50 * kMinute, 21.0);
    const double from = page.view->TimeAt(left.x()), to = page.view->TimeAt(right.x());
    Mouse(viewport, QEvent::MouseButtonPress, left, Qt::LeftButton, Qt::LeftButton);
    Mouse(viewport, QEvent::MouseMove, right, Qt::NoButton, Qt::LeftButton);
    Mouse(viewport, QEvent::MouseButtonRelease, right, Qt::LeftButton, Qt::NoButton);
    QVERIFY(std::abs(page.timeAxis->min() - from) < 1);
    QVERIFY(std::abs(page.timeAxis->max() - to) < 1);
    const QList<QList<QPointF>> zoomed = Lines(page.chart);
    QCOMPARE(zoomed.size(), 1);     // the second run lies wholly to the right, beyond the gap
    QCOMPARE(zoomed[0].size(), 4);  // 12:00 (left of the range, the line's start), 12:15, 12:30, 12:45
    QCOMPARE(zoomed[0].front().x(), kNoon);

    // Dragging with the right button moves the range by the dragged time.
    const double span = page.timeAxis->max() - page.timeAxis->min();
    const double minBefore = page.timeAxis->min();
    Mouse(viewport, QEvent::MouseButtonPress, right, Qt::RightButton, Qt::RightButton);
    Mouse(viewport, QEvent::MouseMove, left, Qt::NoButton, Qt::RightButton);
    Mouse(viewport, QEvent::MouseButtonRelease, left, Qt::RightButton, Qt::NoButton);
    QVERIFY(std::abs(page.timeAxis->max() - page.timeAxis->min() - span) < 1);
    const double dragged = (right.x() - left.x()) / page.chart->plotArea().width() * span;
    QVERIFY(dragged > 60);
    QVERIFY(std::abs(page.timeAxis->min() - (minBefore + dragged)) < 1);

    // The arrow keys move by a tenth; the range stays within all the data.
    const double minKey = page.timeAxis->min();
    QTest::keyClick(page.view, Qt::Key_Left);
    QVERIFY(std::abs(page.timeAxis->min() - (minKey - span / 10)) < 1);
    for (int i = 0; i < 50; ++i) QTest::keyClick(page.view, Qt::Key_Right);
    QVERIFY(std::abs(page.timeAxis->max() - fullMax) < 1e-3);

    // A double click shows everything again.
    Mouse(viewport, QEvent::MouseButtonDblClick, left, Qt::LeftButton, Qt::LeftButton);
    Mouse(viewport, QEvent::MouseButtonRelease, left, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(page.timeAxis->min(), fullMin);
    QCOMPARE(page.timeAxis->max(), fullMax);
    QCOMPARE(Lines(page.chart)[0].size(), 4);
  }

  void savedPictureHasTheChartsSize() {
    Harness h;
    h.Open(h.WriteFile(QStringLiteral("a.DSfG"), fixture::BuildTelegram(ChartParts())));
    const Page page = ShowChart(h);
    auto* button = page.verlauf->findChild<QPushButton*>(QStringLiteral("Bt_BildSpeichern"));
    QCOMPARE(button->text(), QStringLiteral("Bild speichern…"));

    const QString path = h.dir.filePath(QStringLiteral("verlauf.png"));
    h.dialogs.QueueSaveFile(path);
    button->click();
    QCOMPARE(h.dialogs.saveRequests.size(), std::size_t(1));
    QCOMPARE(h.dialogs.saveRequests[0].title, QStringLiteral("Bild speichern"));
    QCOMPARE(h.dialogs.saveRequests[0].filter, QStringLiteral("PNG-Bild|*.png"));
    // One DEL shown: the telegram's name and the DEL, in the telegram's folder.
    QCOMPARE(h.dialogs.saveRequests[0].start, h.dir.filePath(QStringLiteral("a-cabad.png")));
    QVERIFY(h.dialogs.messages.empty());
    QImage image;
    QVERIFY(image.load(path, "PNG"));
    // The chart as the view shows it, under a heading.
    QCOMPARE(image.width(), page.view->viewport()->width());
    QVERIFY(image.height() > page.view->viewport()->height());
    // Not a blank picture: the line's colour is in it.
    bool lineColour = false;
    for (int y = 0; y < image.height() && !lineColour; ++y)
      for (int x = 0; x < image.width() && !lineColour; ++x)
        lineColour = image.pixelColor(x, y) == QColor(0x20, 0x6f, 0xb4);
    QVERIFY(lineColour);

    // Cancelled: nothing written, nothing said.
    QFile::remove(path);
    h.dialogs.QueueSaveFile(std::nullopt);
    button->click();
    QVERIFY(!QFile::exists(path));
    QVERIFY(h.dialogs.messages.empty());

    // A folder that does not exist: the box says so, and no file is left.
    const QString impossible = h.dir.filePath(QStringLiteral("fehlt/verlauf.png"));
    h.dialogs.QueueSaveFile(impossible);
    button->click();
    QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(h.dialogs.messages[0].caption, QStringLiteral("Bild speichern"));
    QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Fehler beim Speichern des Bildes"));
    QVERIFY(!QFile::exists(impossible));
  }

  // The example answer of four channels: two counters in m³, a pressure in
  // bar and a temperature in °C, 24 hourly records each.
  void theFourChannelsEachTheirSeries() {
    Harness h;
    h.Open(Example("F.DSfG"));
    QVERIFY(h.dialogs.messages.empty());
    const Page page = ShowChart(h);
    TVerlauf* verlauf = page.verlauf;
    QCOMPARE(ChooserTexts(verlauf, false),
             (QStringList{"caaad (m³)", "cbaad (m³)", "cabac (bar)", "cabad (°C)"}));
    // Four units would not share an axis: at first the DEL with the most records, the first of equals.
    QCOMPARE(ChooserTexts(verlauf, true), QStringList{"caaad (m³)"});
    QCOMPARE(VisibleLegend(page.chart), QStringList{"caaad (m³)"});
    QList<DrawnLine> lines = DrawnLines(page.chart);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].points.size(), 24);
    QCOMPARE(lines[0].points.front(), QPointF(1207180800, 1523440.4));  // 03.04.2008 00:00, the first hour's count
    QCOMPARE(lines[0].side, Qt::AlignLeft);
    QCOMPARE(page.valueAxis->titleText(), QStringLiteral("m³"));
    auto* right = qobject_cast<QValueAxis*>(page.chart->axes(Qt::Vertical).value(1));
    QVERIFY(right && !right->isVisible());
    QCOMPARE(verlauf->ProposedPictureName(), QStringLiteral("F-caaad.png"));

    // Ticking DELs in the list: the second counter joins the left axis, the pressure takes the right one.
    QListWidget* chooser = verlauf->Chooser();
    chooser->item(1)->setCheckState(Qt::Checked);
    chooser->item(2)->setCheckState(Qt::Checked);
    QCOMPARE(VisibleLegend(page.chart), (QStringList{"caaad (m³)", "cbaad (m³)", "cabac (bar)"}));
    lines = DrawnLines(page.chart);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1].side, Qt::AlignLeft);
    QCOMPARE(lines[2].name, QStringLiteral("cabac (bar)"));
    QCOMPARE(lines[2].side, Qt::AlignRight);
    QVERIFY(lines[0].colour != lines[1].colour && lines[1].colour != lines[2].colour &&
            lines[0].colour != lines[2].colour);
    QVERIFY(right->isVisible());
    QCOMPARE(right->titleText(), QStringLiteral("bar"));
    // Each axis spans its own series: the counters in millions, the pressure around 4 bar.
    QVERIFY(page.valueAxis->min() <= 982100 && page.valueAxis->max() >= 1525000);
    QVERIFY(right->min() <= 4.012 && right->max() >= 4.043 && right->max() < 5);
    QCOMPARE(page.chart->title(), QString());

    // A third unit is hidden with a note; the legend keeps the three shown.
    chooser->item(3)->setCheckState(Qt::Checked);
    QCOMPARE(DrawnLines(page.chart).size(), 3);
    QCOMPARE(page.chart->title(), QStringLiteral("Nur zwei Einheiten je Diagramm, ausgeblendet: cabad (°C)"));
    QCOMPARE(VisibleLegend(page.chart), (QStringList{"caaad (m³)", "cbaad (m³)", "cabac (bar)"}));
    // Without the counters the temperature takes the left axis.
    chooser->item(0)->setCheckState(Qt::Unchecked);
    chooser->item(1)->setCheckState(Qt::Unchecked);
    lines = DrawnLines(page.chart);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].name, QStringLiteral("cabac (bar)"));
    QCOMPARE(lines[0].side, Qt::AlignLeft);
    QCOMPARE(lines[1].name, QStringLiteral("cabad (°C)"));
    QCOMPARE(lines[1].side, Qt::AlignRight);
    QCOMPARE(page.chart->title(), QString());
    QCOMPARE(verlauf->ProposedPictureName(), QStringLiteral("F-Verlauf.png"));
    QCOMPARE(verlauf->PictureHeading(),
             (QStringList{"F.DSfG · Absender F („MRG-Station-Ost“)", "DEL: cabac (bar), cabad (°C)"}));

    // Hovering the temperature's first point names its DEL.
    const QPointF first = lines[1].points.front();
    const QPoint at = page.view->mapFromScene(page.chart->mapToPosition(first, page.chart->series().value(3)));
    Mouse(page.view->viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    QVERIFY2(page.verlauf->HoverText().startsWith(QStringLiteral("DEL: cabad\nDatum / Zeit: 03.04.2008, 00:00:00")),
             qPrintable(page.verlauf->HoverText()));
  }

  // In B.DSfG four counter readings without a unit stand beside one
  // temperature: the temperature is offered in the list and drawn when ticked.
  void theTemperatureOfBIsOffered() {
    Harness h;
    h.Open(Example("B.DSfG"));
    const Page page = ShowChart(h);
    QCOMPARE(ChooserTexts(page.verlauf, false), (QStringList{"caaad", "cabad (°C)"}));
    QCOMPARE(ChooserTexts(page.verlauf, true), QStringList{"caaad"});
    page.verlauf->Chooser()->item(1)->setCheckState(Qt::Checked);
    const QList<DrawnLine> lines = DrawnLines(page.chart);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].name, QStringLiteral("cabad (°C)"));
    QCOMPARE(lines[1].points, (QList<QPointF>{{1207143900, 21.4}}));
    QCOMPARE(lines[1].side, Qt::AlignRight);
    QCOMPARE(VisibleLegend(page.chart), (QStringList{"caaad", "cabad (°C)", "Status ≠ 0"}));
  }

  // The saved picture's name and folder: proposed in the telegram's folder,
  // then in the folder last saved to, also after the program starts again.
  void thePictureFolderIsRemembered() {
    QTemporaryDir settingsDir;
    const QString settings = settingsDir.filePath(QStringLiteral("ravelin.conf"));
    QTemporaryDir pictures;
    {
      Harness h(QString(), settings);
      h.Open(Example("F.DSfG"));
      const Page page = ShowChart(h);
      h.dialogs.QueueSaveFile(QDir(pictures.path()).filePath(QStringLiteral("eins.png")));
      page.verlauf->Bt_BildSpeichernClick();
      QCOMPARE(h.dialogs.saveRequests.at(0).start, Example("F-caaad.png"));
      QVERIFY(QFile::exists(QDir(pictures.path()).filePath(QStringLiteral("eins.png"))));
      h.dialogs.QueueSaveFile(std::nullopt);
      page.verlauf->Bt_BildSpeichernClick();
      QCOMPARE(h.dialogs.saveRequests.at(1).start, QDir(pictures.path()).filePath(QStringLiteral("F-caaad.png")));
    }
    Harness again(QString(), settings);
    again.Open(Example("B.DSfG"));
    const Page page = ShowChart(again);
    again.dialogs.QueueSaveFile(std::nullopt);
    page.verlauf->Bt_BildSpeichernClick();
    QCOMPARE(again.dialogs.saveRequests.at(0).start, QDir(pictures.path()).filePath(QStringLiteral("B-caaad.png")));
  }

  // 35,000 quarter hours with every tenth status disturbed and a gap every
  // 1,000 records: at every window size the legend names the series and the
  // marks, and the marks stay at one per pixel column.
  void aLegendOf35000RecordsKeepsEveryEntry() {
    Harness h;
    std::vector<ravelin::test::TextRow> rows;
    for (int i = 0; i < 35000; ++i) {
      const qint64 at = static_cast<qint64>(kNoon) + (i + i / 1000 * 8) * 900;
      const QString stamp =
          QDateTime::fromSecsSinceEpoch(at, Qt::UTC).toString(QStringLiteral("dd.MM.yyyy, hh:mm:ss"));
      rows.push_back({"cabac", QString::number(4 + (i % 97) / 1000.0, 'f', 3).toStdString() + " bar",
                      stamp.toStdString(), std::to_string(i), i % 10 == 0 ? "1" : "0", "---"});
    }
    const ravelin::test::OwnedRows table = ravelin::test::RowsOf(rows);
    h.windows.DSfG_Nutzdaten->SetTable(table.View());
    const Page page = ShowChart(h);
    for (const QSize size : {QSize(800, 520), QSize(420, 300), QSize(1200, 900), QSize(300, 220)}) {
      page.window->resize(size);
      QTest::qWait(20);
      QCoreApplication::processEvents();
      const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
      QCOMPARE(VisibleLegend(page.chart), (QStringList{"cabac (bar)", "Status ≠ 0"}));
      QVERIFY2(page.chart->legend()->isVisible(), qPrintable(at));
      QVERIFY2(page.chart->legend()->geometry().height() > 0, qPrintable(at));
      const int columns = static_cast<int>(page.chart->plotArea().width());
      QVERIFY2(Marks(page.chart).size() <= columns, qPrintable(at));
      QVERIFY2(Marks(page.chart).size() > 0, qPrintable(at));
    }
  }

  // 20,000 records of which every tenth is disturbed: each line draws at
  // most the lowest and highest point of each pixel column, and the value
  // axis still spans the lowest and highest value.
  void aLargeAnswerIsDrawnReducedPerPixelColumn() {
    Harness h;
    std::vector<ravelin::test::TextRow> rows;
    double low = 1e9, high = -1e9;
    for (int i = 0; i < 20000; ++i) {
      const double value = std::round((std::sin(i * 0.01) * 50 + (i * 37 % 17)) * 10) / 10;
      low = std::min(low, value);
      high = std::max(high, value);
      const QString stamp = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(kNoon) + i * 60, Qt::UTC)
                                .toString(QStringLiteral("dd.MM.yyyy, hh:mm:ss"));
      rows.push_back({"caaad", QString::number(value, 'f', 1).toStdString() + " bar", stamp.toStdString(),
                      std::to_string(i), i % 10 == 0 ? "1" : "0", "---"});
    }
    const ravelin::test::OwnedRows table = ravelin::test::RowsOf(rows);
    h.windows.DSfG_Nutzdaten->SetTable(table.View());
    const Page page = ShowChart(h);
    QCOMPARE(page.verlauf->Data().series.at(0).points.size(), std::size_t(20000));
    const int columns = static_cast<int>(page.chart->plotArea().width());
    const QList<QList<QPointF>> lines = Lines(page.chart);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].size() <= 2 * columns + 2, qPrintable(QString::number(lines[0].size())));
    QVERIFY(lines[0].size() >= columns);
    QVERIFY(Marks(page.chart).size() <= columns);
    double drawnLow = 1e9, drawnHigh = -1e9;
    for (const QPointF& p : lines[0]) {
      drawnLow = std::min(drawnLow, p.y());
      drawnHigh = std::max(drawnHigh, p.y());
    }
    QCOMPARE(drawnLow, low);
    QCOMPARE(drawnHigh, high);
    QVERIFY(page.valueAxis->min() <= low && page.valueAxis->max() >= high);

    // Zoomed in to an hour, every point of it is drawn.
    page.view->ShowRange(kNoon + 600 * kMinute, kNoon + 660 * kMinute);
    QCOMPARE(Lines(page.chart)[0].size(), 61 + 2);
  }

  // 20,000 records, each its own DEL of one unit: the chooser lists them all,
  // the chart shows the first eight and says how many it leaves out, makes Qt
  // series for those only, and the window goes on answering events while the
  // page is first shown (the time it takes is measured in bench_chart).
  void manyDelsShowAFewAndListAll() {
    Harness h;
    std::vector<ravelin::test::TextRow> rows;
    for (int i = 0; i < 20000; ++i) {
      std::string del = "c";
      for (int n = i, letter = 0; letter < 4; ++letter, n /= 26) del += static_cast<char>('a' + n % 26);
      const QString stamp = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(kNoon) + i * 60, Qt::UTC)
                                .toString(QStringLiteral("dd.MM.yyyy, hh:mm:ss"));
      rows.push_back({del, "4.0" + std::to_string(i % 10) + " bar", stamp.toStdString(), std::to_string(i), "0", "---"});
    }
    const ravelin::test::OwnedRows table = ravelin::test::RowsOf(rows);
    h.windows.DSfG_Nutzdaten->SetTable(table.View());
    bool answered = false;
    QTimer::singleShot(0, [&answered] { answered = true; });
    const Page page = ShowChart(h);
    QTRY_VERIFY(answered);
    QCOMPARE(page.verlauf->Chooser()->count(), 20000);
    QCOMPARE(page.verlauf->Chooser()->item(19999)->text(), QStringLiteral("cfpdb (bar)"));
    QCOMPARE(ChooserTexts(page.verlauf, true),
             (QStringList{"caaaa (bar)", "cbaaa (bar)", "ccaaa (bar)", "cdaaa (bar)", "ceaaa (bar)", "cfaaa (bar)",
                          "cgaaa (bar)", "chaaa (bar)"}));
    QCOMPARE(DrawnLines(page.chart).size(), 8);
    QVERIFY2(page.chart->series().size() <= 16, qPrintable(QString::number(page.chart->series().size())));
    QCOMPARE(page.chart->title(), QStringLiteral("19992 weitere Reihen ausgeblendet"));
    // Ticking one more in the list draws it and counts one fewer left out.
    page.verlauf->Chooser()->item(19999)->setCheckState(Qt::Checked);
    QCOMPARE(DrawnLines(page.chart).size(), 9);
    QCOMPARE(DrawnLines(page.chart).back().name, QStringLiteral("cfpdb (bar)"));
    QCOMPARE(page.chart->title(), QStringLiteral("19991 weitere Reihen ausgeblendet"));
  }
};

RAVELIN_GUI_TEST_MAIN(ChartTest)
#include "ChartTest.moc"

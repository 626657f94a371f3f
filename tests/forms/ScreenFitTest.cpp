// SPDX-License-Identifier: Apache-2.0
// Every window of the program fits the screen's available area when shown.
// FitFrame as a table; then, under a window manager (openbox on Xvfb) with a
// 1024 x 768 screen, or at 200 % on 2560 x 1440, every window is opened as a
// user opens it and every button it shows must lie inside the screen.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "GuiTestSupport.h"
#include "forms/FBatch.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/F_Hilfe.h"
#include "forms/F_Info.h"
#include "forms/ScreenFit.h"

using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

// The buttons `window` shows that do not lie wholly inside `area` (global coordinates).
QStringList ButtonsOutside(QWidget* window, const QRect& area) {
  QStringList outside;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!button->isVisible()) continue;
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    if (!area.contains(global))
      outside << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
                     .arg(button->objectName(), button->text())
                     .arg(global.x())
                     .arg(global.y())
                     .arg(global.width())
                     .arg(global.height());
  }
  return outside;
}

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void fitFrame_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected");
    const QSize none(0, 0);
    QTest::newRow("fits: unchanged") << QRect(100, 50, 600, 400) << none << QRect(100, 50, 600, 400);
    QTest::newRow("too wide: narrowed to the area, moved to its left edge")
        << QRect(100, 50, 1108, 672) << none << QRect(0, 50, 1024, 672);
    QTest::newRow("off the right edge: moved left") << QRect(700, 50, 600, 400) << none << QRect(424, 50, 600, 400);
    QTest::newRow("off the bottom, under a panel") << QRect(10, 500, 600, 400) << none << QRect(10, 340, 600, 400);
    QTest::newRow("above and left of the area") << QRect(-50, -20, 600, 400) << none << QRect(0, 0, 600, 400);
    QTest::newRow("too high and too wide") << QRect(0, 0, 1300, 900) << none << QRect(0, 0, 1024, 740);
    QTest::newRow("no smaller than its smallest size: top left stays in")
        << QRect(300, 200, 1300, 900) << QSize(1100, 800) << QRect(0, 0, 1100, 800);
  }
  void fitFrame() {
    QFETCH(QRect, frame);
    QFETCH(QSize, minimum);
    QFETCH(QRect, expected);
    QCOMPARE(FitFrame(frame, minimum, QRect(0, 0, 1024, 740)), expected);
    // An area that does not start at 0, 0 (a panel on the left or on top).
    QCOMPARE(FitFrame(frame.translated(40, 28), minimum, QRect(40, 28, 1024, 740)), expected.translated(40, 28));
  }

  // Every window as a user opens it: main window, data window (both pages),
  // info, help and batch window.
  void everyButtonOfEveryWindowLiesInsideTheScreen() {
    Harness h;
    h.Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Main()));
    h.OpenDefaultTelegram();
    const QRect screen = h.Main().screen()->availableGeometry();
    qInfo("available area %dx%d at %d,%d", screen.width(), screen.height(), screen.x(), screen.y());

    const auto check = [&](QWidget* window, const char* what) {
      QVERIFY2(QTest::qWaitForWindowExposed(window), what);
      // The window manager frames and places the window in its own time; on
      // a loaded machine the frame may still be empty for a moment.
      QTRY_VERIFY2_WITH_TIMEOUT(!window->frameGeometry().isEmpty() && screen.contains(window->frameGeometry()),
                                qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5")
                                               .arg(QLatin1String(what))
                                               .arg(window->frameGeometry().x())
                                               .arg(window->frameGeometry().y())
                                               .arg(window->frameGeometry().width())
                                               .arg(window->frameGeometry().height())),
                                10000);
      QTest::qWait(100);
      QVERIFY2(screen.contains(window->frameGeometry()), what);  // and it stays there
      const QStringList outside = ButtonsOutside(window, screen);
      QVERIFY2(outside.isEmpty(), qPrintable(QLatin1String(what) + QStringLiteral(": ") + outside.join(", ")));
    };
    check(&h.Main(), "Hauptfenster");

    TDSfG_Nutzdaten* data = h.windows.DSfG_Nutzdaten;
    data->show();
    check(data, "Nutzdaten, Tabelle");
    data->findChild<QTabWidget*>(QStringLiteral("Tab_Nutzdaten"))->setCurrentIndex(1);
    check(data, "Nutzdaten, Verlauf");
    data->close();

    h.windows.FrmInfo->show();  // modal from the menu; shown here so the test goes on
    check(h.windows.FrmInfo, "Info");
    h.windows.FrmInfo->close();

    h.Button("Bt_Hilfe")->click();
    check(h.windows.FHilfe, "Hilfe");
    h.windows.FHilfe->close();

    h.Action("Mehrere_pruefen")->trigger();
    TFrmBatch* batch = h.Main().BatchWindow();
    QVERIFY(batch);
    check(batch, "Mehrere prüfen");
    batch->close();
  }

  // The batch window filling the screen, its key register made as small as
  // the splitter lets it: at 1024 x 768 the results table shows at least 15
  // whole rows. The help window can be resized, and its text wraps at its
  // width instead of scrolling sideways.
  void theResultsKeepTheirRoomAndTheHelpWraps() {
    Harness h;
    h.Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Main()));
    const QString telegram = h.OpenDefaultTelegram();
    QStringList files;
    for (int i = 0; i < 40; ++i) {
      files << h.dir.filePath(QStringLiteral("telegramm-%1.DSfG").arg(i));
      QVERIFY(QFile::copy(telegram, files.back()));
    }
    h.Action("Mehrere_pruefen")->trigger();
    TFrmBatch* batch = h.Main().BatchWindow();
    QVERIFY(batch);
    batch->AddInputs(files);
    batch->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(batch));
    const QRect screen = batch->screen()->availableGeometry();
    QTRY_VERIFY_WITH_TIMEOUT(batch->frameGeometry().height() >= screen.height() - 8, 10000);
    auto* table = batch->findChild<QTableView*>(QStringLiteral("Tv_Ergebnisse"));
    const auto wholeRows = [&] {
      QCoreApplication::processEvents();
      int whole = 0;
      for (int row = 0; row < table->model()->rowCount(); ++row)
        if (table->viewport()->rect().contains(table->visualRect(table->model()->index(row, 0)))) ++whole;
      return whole;
    };
    auto* splitter = batch->findChild<QSplitter*>(QStringLiteral("Sp_Schluessel"));
    QVERIFY(splitter);
    const QList<int> sizes = splitter->sizes();
    const int before = wholeRows();
    // Dragged up as far as it goes: the register keeps its smallest layout.
    splitter->setSizes({0, sizes[0] + sizes[1]});
    QTRY_VERIFY(splitter->sizes()[0] < sizes[0]);
    QVERIFY(splitter->sizes()[0] > 0);
    const int whole = wholeRows();
    qInfo("batch window %dx%d: key register %d px, %d whole result rows; made small %d px, %d rows", batch->width(),
          batch->height(), sizes[0], before, splitter->sizes()[0], whole);
    if (screen.height() >= 700) QVERIFY2(whole >= 15, qPrintable(QString::number(whole)));
    const QStringList outside = ButtonsOutside(batch, screen);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
    batch->close();

    h.Button("Bt_Hilfe")->click();
    QWidget* help = h.windows.FHilfe;
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY(help->minimumSize() != help->maximumSize());
    auto* memo = help->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    help->resize(360, help->height());
    QTRY_VERIFY(help->width() <= 400);
    QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);  // nothing to scroll sideways: the lines wrap
    help->close();
  }
};

RAVELIN_GUI_TEST_MAIN(ScreenFitTest)
#include "ScreenFitTest.moc"

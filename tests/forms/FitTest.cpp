// SPDX-License-Identifier: Apache-2.0
// The main window keeps its layout's fixed size and proportions and shows
// all of it where the screen has room; on a screen too small for it (200 %
// scaling on 1280 x 1024) the window shrinks to the screen and scrolls the
// layout. Run once at the normal scale and once with QT_SCALE_FACTOR=2, where
// RAVELIN_EXPECT_SCROLLING=1 says that the layout cannot fit.
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "forms/F_Hilfe.h"

#include "GuiTestSupport.h"

using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

constexpr int kMenu = 20;
constexpr int kBar = 15;

}  // namespace

class FitTest : public QObject {
  Q_OBJECT

 private slots:
  void fittedSize_data() {
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("room for all") << QSize(1272, 992) << QSize(825, 525);
    QTest::newRow("exactly enough") << QSize(825, 525) << QSize(825, 525);
    QTest::newRow("too low: a horizontal bar is not needed") << QSize(1272, 400) << QSize(825 + kBar, 400);
    QTest::newRow("too narrow: the bar below adds height") << QSize(632, 992) << QSize(632, 525 + kBar);
    QTest::newRow("too narrow, and the bar makes it too low") << QSize(632, 530) << QSize(632, 530);
    QTest::newRow("200 % on 1280 x 1024") << QSize(632, 480) << QSize(632, 480);
    QTest::newRow("one pixel too narrow") << QSize(824, 992) << QSize(824, 525 + kBar);
  }
  void fittedSize() {
    QFETCH(QSize, room);
    QFETCH(QSize, expected);
    QCOMPARE(FittedWindowSize(QSize(825, 505), kMenu, kBar, room), expected);
  }

  void windowFitsItsScreenAndReachesTheWholeLayout() {
    Harness h;
    h.Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Main()));
    const QRect available = h.Main().screen()->availableGeometry();
    auto* scroll = h.Main().findChild<QScrollArea*>(QStringLiteral("Scroll"));
    QWidget* client = h.Main().findChild<QWidget*>(QStringLiteral("Client"));
    QVERIFY(scroll && client);
    QCOMPARE(client->size(), QSize(825, 505));
    QCOMPARE(h.Main().minimumSize(), h.Main().maximumSize());  // not resizable by hand
    QVERIFY2(h.Main().frameGeometry().width() <= available.width() &&
                 h.Main().frameGeometry().height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(h.Main().frameGeometry().width())
                            .arg(h.Main().frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())));

    const bool expectScrolling = qEnvironmentVariableIntValue("RAVELIN_EXPECT_SCROLLING") == 1;
    QCOMPARE(available.width() < 825 + 40, expectScrolling);
    if (!expectScrolling) {
      // The whole layout, no scroll bar.
      QCOMPARE(scroll->viewport()->size(), QSize(825, 505));
      QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
      QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
      return;
    }
    // Scrolling reaches the layout's far corner: the help button and the status line.
    QVERIFY(h.Main().width() < 825);
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 825 - scroll->viewport()->width());
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 505 - scroll->viewport()->height());
    const QRect seen(-client->pos(), scroll->viewport()->size());
    QVERIFY(seen.contains(h.Button("Bt_Hilfe")->geometry()));
  }

  // The help window shrinks with the screen too, and stays on it.
  void helpFitsItsScreen() {
    Harness h;
    h.Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Main()));
    h.Button("Bt_Hilfe")->click();
    QWidget* help = h.windows.FHilfe;
    QVERIFY(QTest::qWaitForWindowExposed(help));
    const QRect available = h.Main().screen()->availableGeometry();
    QVERIFY(available.contains(help->frameGeometry()));
    const bool expectScrolling = qEnvironmentVariableIntValue("RAVELIN_EXPECT_SCROLLING") == 1;
    QCOMPARE(help->width() < 653 && help->height() < 593, expectScrolling);
  }

  // The fit follows the screen it is given, both ways.
  void fitFollowsTheScreenBothWays() {
    Harness h;
    h.Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Main()));
    auto* scroll = h.Main().findChild<QScrollArea*>(QStringLiteral("Scroll"));
    h.Main().FitToScreen(QRect(0, 0, 640, 512));
    QVERIFY(h.Main().width() <= 640);
    QVERIFY(h.Main().height() <= 512);
    h.Main().FitToScreen(QRect(0, 0, 1920, 1080));
    QCOMPARE(h.Main().size(), QSize(825, 505 + h.Main().menuBar()->sizeHint().height()));
    QTRY_COMPARE(scroll->size(), QSize(825, 505));
  }
};

RAVELIN_GUI_TEST_MAIN(FitTest)
#include "FitTest.moc"

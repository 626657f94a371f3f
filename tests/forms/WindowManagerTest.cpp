// SPDX-License-Identifier: Apache-2.0
// The windows as a window manager (openbox under Xvfb) shows them, read back
// with xprop: the titles end with their own text (no " — Ravelin" behind the
// checksum or a box's caption), and the help is a window of its own that the
// main window can be raised above and that opens beside it.
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include "GuiTestSupport.h"
#include "forms/F_Hilfe.h"
#include "forms/UiDialogs.h"

using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

// One property of a window (or of the root window for id 0) as xprop prints it.
QString Xprop(WId id, const char* property) {
  QProcess xprop;
  QStringList arguments;
  if (id == 0)
    arguments << QStringLiteral("-root");
  else
    arguments << QStringLiteral("-id") << QString::number(id);
  arguments << QStringLiteral("-notype") << QString::fromLatin1(property);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));  // escapes as the decoder below reads them
  xprop.setProcessEnvironment(environment);
  xprop.start(QStringLiteral("xprop"), arguments);
  if (!xprop.waitForFinished(10000)) return QString();
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

// The window's _NET_WM_NAME, the UTF-8 title a window manager shows. xprop
// writes it quoted, bytes outside ASCII as octal escapes in the C locale.
QString Title(WId id) {
  const QString line = Xprop(id, "_NET_WM_NAME");
  const int start = line.indexOf(QLatin1Char('"'));
  if (start < 0 || !line.endsWith(QLatin1Char('"'))) return QStringLiteral("<%1>").arg(line);
  const QString quoted = line.mid(start + 1, line.size() - start - 2);
  QByteArray bytes;
  for (int i = 0; i < quoted.size(); ++i) {
    if (quoted[i] == QLatin1Char('\\') && i + 3 < quoted.size() && quoted[i + 1].isDigit()) {
      bytes.append(char(quoted.mid(i + 1, 3).toInt(nullptr, 8)));
      i += 3;
    } else if (quoted[i] == QLatin1Char('\\') && i + 1 < quoted.size()) {
      bytes.append(quoted[++i].toLatin1());
    } else {
      bytes.append(QString(quoted[i]).toUtf8());
    }
  }
  return QString::fromUtf8(bytes);
}

// The client windows from bottom to top, as the window manager stacks them.
QList<WId> Stacking() {
  QList<WId> ids;
  const QString line = Xprop(0, "_NET_CLIENT_LIST_STACKING");
  static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  for (const QRegularExpressionMatch& match : hex.globalMatch(line)) ids << match.captured().toULongLong(nullptr, 16);
  return ids;
}

bool Framed(QWidget& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  // The window manager has taken the window once it lists it.
  return QTest::qWaitFor([&] { return Stacking().contains(window.winId()); }, 5000);
}

}  // namespace

class WindowManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on a real X server only");
    QVERIFY2(!Xprop(0, "_NET_SUPPORTING_WM_CHECK").isEmpty(), "no window manager is running");
  }

  void mainTitleEndsWithTheChecksum() {
    Harness h;
    QVERIFY(Framed(h.Main()));
    QTRY_COMPARE(Title(h.Main().winId()), QStringLiteral("ravelin, Version 1.0, Prüfsumme: CBF43926"));
  }

  void messageBoxCaptionsAreTheirOwn_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("open") << "DSfG-Telegramm öffnen";
    QTest::newRow("key file") << "Schlüssel-Datei öffnen";
    QTest::newRow("check") << "Überprüfung der Signatur";
  }
  void messageBoxCaptionsAreTheirOwn() {
    QFETCH(QString, caption);
    Harness h;
    QVERIFY(Framed(h.Main()));
    std::unique_ptr<QMessageBox> box = CreateMessageBox(&h.Main(), caption, QStringLiteral("Text"));
    QVERIFY(Framed(*box));
    QTRY_COMPARE(Title(box->winId()), caption);
  }

  // The help is owned by no window: no WM_TRANSIENT_FOR, a normal window, and
  // the main window can be brought in front of it.
  void mainWindowCanBeRaisedAboveTheHelp() {
    Harness h;
    QVERIFY(Framed(h.Main()));
    h.Button("Bt_Hilfe")->click();
    TFHilfe* help = h.windows.FHilfe;
    QVERIFY(Framed(*help));
    QCOMPARE(Title(help->winId()), QStringLiteral("Hilfe"));
    QVERIFY2(!Xprop(help->winId(), "WM_TRANSIENT_FOR").contains(QLatin1String("window id")),
             qPrintable(Xprop(help->winId(), "WM_TRANSIENT_FOR")));
    QVERIFY2(Xprop(help->winId(), "_NET_WM_WINDOW_TYPE").contains(QLatin1String("_NET_WM_WINDOW_TYPE_NORMAL")),
             qPrintable(Xprop(help->winId(), "_NET_WM_WINDOW_TYPE")));
    QTRY_VERIFY(Stacking().indexOf(help->winId()) > Stacking().indexOf(h.Main().winId()));

    h.Main().raise();
    h.Main().activateWindow();
    QTRY_VERIFY(Stacking().indexOf(h.Main().winId()) > Stacking().indexOf(help->winId()));
    QVERIFY(help->isVisible());
  }

  // On a screen wide enough for both the frames do not overlap.
  void helpOpensBesideTheMainWindow() {
    Harness h;
    h.Main().move(0, 0);
    QVERIFY(Framed(h.Main()));
    const QRect screen = h.Main().screen()->availableGeometry();
    if (screen.width() < h.Main().frameGeometry().width() + h.windows.FHilfe->width() + 40)
      QSKIP("the screen has no room beside the main window");
    h.Button("Bt_Hilfe")->click();
    QVERIFY(Framed(*h.windows.FHilfe));
    QTRY_VERIFY(h.windows.FHilfe->frameGeometry().left() > h.Main().frameGeometry().right());
    QVERIFY(!h.windows.FHilfe->frameGeometry().intersects(h.Main().frameGeometry()));
    QVERIFY(screen.contains(h.windows.FHilfe->frameGeometry()));
  }
};

RAVELIN_GUI_TEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"

// SPDX-License-Identifier: Apache-2.0
// Start-up: the state right after the windows exist, the title with the
// program file's checksum, the layout's fixed points, the info and help
// windows, and the display of an error no command caught.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMessageBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "record/CompletenessHelp.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/F_Hilfe.h"
#include "forms/F_Info.h"
#include "forms/UiDialogs.h"
#include "check/KeyRegisterHelp.h"
#include "core/MessageError.h"
#include "record/ProgramIdentity.h"

using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

// Throws from its event handler, as a faulty handler would.
class Thrower : public QObject {
 public:
  // Counts the User events that reached the handler before it threw; the last test reads it to see
  // that a posted event was still delivered after the first throw.
  int handled = 0;
  bool event(QEvent* event) override {
    // Only QEvent::User throws. Every other event goes to QObject's own handling, so the object
    // behaves normally otherwise.
    if (event->type() != QEvent::User) return QObject::event(event);
    ++handled;
    // The count rises before the throw, so each thrown event is still counted. The test compares
    // this text with the shown message.
    throw ravelin::MessageError("Testfehler: nicht abgefangen");
  }
};

}  // namespace

// Each slot builds its own Harness (or none at all), so no state carries over from one test to the
// next through the windows.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks the state straight after the windows are built. Only opening, batch checking, ending,
  // help and info can be used; key and display commands wait for a telegram.
  void onlyOpeningHelpInfoAndEndingAreUsable() {
    Harness h;
    QVERIFY(h.Status().isEmpty());
    // QVERIFY2 passes the object name as the failure message, so a failing row names its action.
    for (const char* name : {"DSfG_Oeffnen", "Mehrere_pruefen", "beenden1", "AllgHilfe1", "Info1"})
      QVERIFY2(h.Action(name)->isEnabled(), name);
    for (const char* name : {"SchluesselDateiOeffnen", "DSfG_Daten_anzeigen", "Menu_Signatur_pruefen"})
      QVERIFY2(!h.Action(name)->isEnabled(), name);
    QVERIFY(!h.Button("Bt_CheckSignatur")->isEnabled());
    QVERIFY(h.Button("Bt_Abbrechen")->isEnabled());
    QVERIFY(h.Button("Bt_Hilfe")->isEnabled());
    // The key fields and their labels start disabled, together with the check button and menu
    // item.
    for (const char* name : {"Ed_PublicKey_X", "Ed_PublicKey_Y"}) QVERIFY2(!h.Field(name)->isEnabled(), name);
    for (const char* name : {"L_PublicKey_X", "L_PublicKey_Y"}) QVERIFY2(!h.Label(name)->isEnabled(), name);
    QVERIFY(!h.Main().IsTelegrammGeladen());
    QVERIFY(!h.Main().IsSchluesselAusDatei());
    QCOMPARE(h.Main().SchluesselAnzahl(), 0);
    // Version 1.0 here matches the "Version 1.0" that the title and info tests expect.
    QCOMPARE(h.Main().GetVersionMajor(), 1);
    QCOMPARE(h.Main().GetVersionMinor(), 0);
    // No secondary window is shown until a command asks for it.
    QVERIFY(!h.windows.DSfG_Nutzdaten->isVisible());
    QVERIFY(!h.windows.FrmInfo->isVisible());
    QVERIFY(!h.windows.FHilfe->isVisible());
  }

  // Each row gives an object name and its caption. "&" marks the mnemonic letter, and the help row
  // has none.
  void menuCaptionsCarryTheirMnemonics_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("open") << "DSfG_Oeffnen" << "DSfG-&Telegramm öffnen";
    QTest::newRow("key file") << "SchluesselDateiOeffnen" << "&Schlüssel-Datei öffnen";
    QTest::newRow("show data") << "DSfG_Daten_anzeigen" << "Daten des DSfG-Telegramms &anzeigen";
    QTest::newRow("check") << "Menu_Signatur_pruefen" << "Signatur über&prüfen";
    QTest::newRow("batch") << "Mehrere_pruefen" << "&Mehrere Telegramme prüfen…";
    QTest::newRow("end") << "beenden1" << "&beenden";
    QTest::newRow("help") << "AllgHilfe1" << "Allg. Hilfe";
    QTest::newRow("info") << "Info1" << "&Info";
  }
  void menuCaptionsCarryTheirMnemonics() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Harness h;
    // Action takes a const char*, and the object names are plain ASCII, so toLatin1 keeps them
    // intact.
    QCOMPARE(h.Action(name.toLatin1().constData())->text(), caption);
  }

  void captionsOfButtonsGroupsAndLabels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("check button") << "Bt_CheckSignatur" << "Signatur über&prüfen";
    QTest::newRow("end button") << "Bt_Abbrechen" << "Ab&brechen";
    QTest::newRow("help button") << "Bt_Hilfe" << "&Hilfe";
    QTest::newRow("telegram group") << "Grp_Telegramm" << "DSfG-Telegramm, Eigenschaften";
    QTest::newRow("general group") << "Grp_Telegramm_allg_Eigenschaften" << "Allg. Eigenschaften";
    QTest::newRow("signature group") << "Grp_Telegramm_Signatur" << "Signatur";
    QTest::newRow("key group") << "Grp_Key" << "Öffentlicher Schlüssel";
    QTest::newRow("receiver") << "L_Telegramm_Empfaenger" << "Empfänger";
    QTest::newRow("sender") << "L_Telegramm_Absender" << "Absender";
    QTest::newRow("identification") << "L_Telegramm_AbsenderKennung" << "Absender-Kennung";
    QTest::newRow("made with key") << "Label1" << "erzeugt mit Schlüssel :";
    QTest::newRow("version") << "L_Telegramm_Sign_Version" << "Version";
    QTest::newRow("date") << "L_Telegramm_Sign_Datum" << "vom";
    QTest::newRow("time") << "L_Telegramm_Sign_Zeit" << "um";
    QTest::newRow("R") << "L_Telegramm_Sign_Teil1" << "Teil 1 ( R )";
    QTest::newRow("S") << "L_Telegramm_Sign_Teil2" << "Teil 2 ( S )";
    QTest::newRow("X") << "L_PublicKey_X" << "Teil 1 ( &X )";
    QTest::newRow("Y") << "L_PublicKey_Y" << "Teil 2 ( &Y )";
  }
  void captionsOfButtonsGroupsAndLabels() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Harness h;
    // findChild searches all descendants by object name. The widget's kind then decides which
    // property holds its caption: text for buttons and labels, title for group boxes.
    QWidget* widget = h.Main().findChild<QWidget*>(name);
    QVERIFY(widget);
    // The casts are tried in this order, and a widget of none of the three kinds fails the row.
    if (auto* button = qobject_cast<QPushButton*>(widget))
      QCOMPARE(button->text(), caption);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
      QCOMPARE(group->title(), caption);
    else if (auto* label = qobject_cast<QLabel*>(widget))
      QCOMPARE(label->text(), caption);
    else
      QFAIL("no button, group box or label");
  }

  // The program's box: the caption and text as given, line feeds kept, plain
  // text, one OK button and no icon.
  void messageBoxHasCaptionTextOkOnlyAndNoIcon() {
    // The text holds angle brackets and an empty line. Under Qt::PlainText "<1>" is not read as a
    // tag, and both line feeds stay in the text.
    const QString text = QStringLiteral("Zeile <1>\n\n - Zeile 2");
    // The unique_ptr owns the box and deletes it at the end of the test. With a null parent, no
    // window is needed.
    std::unique_ptr<QMessageBox> box = CreateMessageBox(nullptr, QStringLiteral("Überprüfung der Signatur"), text);
    QCOMPARE(box->windowTitle(), QStringLiteral("Überprüfung der Signatur"));
    QCOMPARE(box->text(), text);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QVERIFY(box->iconPixmap().isNull());
    // A button count of one rules out any custom button beside the standard OK.
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(box->button(QMessageBox::Ok)->icon().isNull());
  }

  void menusHoldTheirItemsInOrder() {
    Harness h;
    const QList<QAction*> menus = h.Main().menuBar()->actions();
    // Exactly two entries on the menu bar, Datei and Hilfe, each with its mnemonic.
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QStringLiteral("&Datei"));
    QCOMPARE(menus[1]->text(), QStringLiteral("H&ilfe"));
    QStringList datei;
    // Object names are collected rather than captions, so every item counts, N3 and N1 included,
    // and an item out of place fails the comparison.
    for (QAction* item : menus[0]->menu()->actions()) datei << item->objectName();
    // The "Zuletzt geöffnet" submenu stands behind the command it repeats.
    QCOMPARE(datei, QStringList({"DSfG_Oeffnen", "ZuletztGeoeffnet", "SchluesselDateiOeffnen", "N3",
                                 "DSfG_Daten_anzeigen", "Menu_Signatur_pruefen", "Protokoll_speichern",
                                 "Mehrere_pruefen", "N1", "beenden1"}));
    QStringList hilfe;
    for (QAction* item : menus[1]->menu()->actions()) hilfe << item->objectName();
    QCOMPARE(hilfe, QStringList({"AllgHilfe1", "N2", "Info1"}));
  }

  // The client widget has a fixed size. The window around it adds the menu bar.
  void clientAreaIsFixedAt825By505() {
    Harness h;
    // The layout; the window shows it whole where the screen has room (FitTest).
    QCOMPARE(h.Main().findChild<QWidget*>(QStringLiteral("Client"))->size(), QSize(825, 505));
    // Equal minimum and maximum sizes mean the main window cannot be resized.
    QCOMPARE(h.Main().minimumSize(), h.Main().maximumSize());
  }

  // geometry() is relative to each widget's parent, so fields are placed within their group. For
  // example, Ed_PublicKey_Y ends at 74+28=102, inside Grp_Key's height of 121. The buttons' right
  // edges are 217, 505 and 801, and 801 = 24+777 matches the groups' right edge. The status line
  // ends at 486+19=505, the client's height.
  void layoutBounds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("telegram view") << "Grp_Telegramm" << QRect(24, 0, 777, 281);
    QTest::newRow("receiver") << "Ed_Telegramm_Empfaenger" << QRect(104, 37, 33, 24);
    QTest::newRow("identification") << "Ed_Telegramm_AbsenderKennung" << QRect(448, 37, 297, 24);
    QTest::newRow("date") << "Ed_Telegramm_Sign_Datum" << QRect(344, 28, 81, 24);
    QTest::newRow("S") << "Ed_Telegramm_Sign_Teil2" << QRect(96, 114, 649, 28);
    QTest::newRow("key group") << "Grp_Key" << QRect(24, 296, 777, 121);
    QTest::newRow("Y") << "Ed_PublicKey_Y" << QRect(104, 74, 649, 28);
    QTest::newRow("check") << "Bt_CheckSignatur" << QRect(24, 432, 193, 33);
    QTest::newRow("end") << "Bt_Abbrechen" << QRect(312, 432, 193, 33);
    QTest::newRow("help") << "Bt_Hilfe" << QRect(608, 432, 193, 33);
    QTest::newRow("status line") << "Pl_StatusZeile" << QRect(0, 486, 825, 19);
  }
  void layoutBounds() {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    Harness h;
    QWidget* widget = h.Main().findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), bounds);
  }

  // The four long hex fields use a 17-pixel font in which every character has the same advance.
  void longFieldsUseAFixedPitchFontOf17Pixels() {
    Harness h;
    for (const char* name : {"Ed_PublicKey_X", "Ed_PublicKey_Y", "Ed_Telegramm_Sign_Teil1", "Ed_Telegramm_Sign_Teil2"}) {
      QLineEdit* field = h.Field(name);
      QCOMPARE(field->font().pixelSize(), 17);
      // Measured, not asked of the font database: some monospaced fonts
      // (Noto Sans Mono) are not flagged as fixed-pitch there.
      const QFontMetrics metrics(field->font());
      // The width of '0' is the yardstick, and it must be positive so that a font with no glyphs
      // cannot pass.
      const int digitWidth = metrics.horizontalAdvance(QLatin1Char('0'));
      QVERIFY(digitWidth > 0);
      // The list includes 'i', 'W' and the blank, whose widths differ most in proportional fonts.
      // The message names the field and the character.
      for (const QChar ch : QStringLiteral("123456789ABCDEFabcdefiW "))
        QVERIFY2(metrics.horizontalAdvance(ch) == digitWidth, qPrintable(QStringLiteral("%1: %2").arg(name).arg(ch)));
    }
    // X is limited to 48 characters.
    QCOMPARE(h.Field("Ed_PublicKey_X")->maxLength(), 48);
  }

  // Walks the focus chain once, starting and ending at the check button, and records only widgets
  // that take focus by Tab. The view fields must not appear between the buttons and the keys.
  void tabOrderRunsButtonsThenKeysAndSkipsTheView() {
    Harness h;
    QStringList order;
    QWidget* widget = h.Button("Bt_CheckSignatur");
    // The chain is circular, so the do/while ends when it comes back to the start. Widgets without
    // Qt::TabFocus in their policy are passed over but not recorded.
    do {
      if (widget->focusPolicy() & Qt::TabFocus) order << widget->objectName();
      widget = widget->nextInFocusChain();
    } while (widget != h.Button("Bt_CheckSignatur"));
    QCOMPARE(order, QStringList({"Bt_CheckSignatur", "Bt_Abbrechen", "Bt_Hilfe", "Ed_PublicKey_X", "Ed_PublicKey_Y"}));
  }

  // CRC-32 check value of "123456789": 0xCBF43926 (ISO 3309 / zip).
  void titleNamesProgramVersionAndChecksum() {
    // The title joins the program file's name, the version and the checksum as eight upper-case
    // hex digits.
    Harness h;
    QCOMPARE(h.Main().windowTitle(), QStringLiteral("ravelin, Version 1.0, Prüfsumme: CBF43926"));
  }

  // zlib.crc32(b"ravelin-10") is 0x0963EBE1: the leading zero stays.
  void titleKeepsLeadingZerosOfTheChecksum() {
    // The directory and the file in it are removed when dir goes out of scope at the end of the
    // test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prog"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ravelin-10");
    // Closing writes the bytes out before Harness reads the file.
    file.close();
    // The path given to Harness is the program file whose name and checksum the title shows.
    Harness h(path);
    QCOMPARE(h.Main().windowTitle(), QStringLiteral("prog, Version 1.0, Prüfsumme: 0963EBE1"));
  }

  // A file name that holds "%2" stands in the title as it is: "12" is
  // 0x4F5344CD in zlib.crc32(b"12").
  void titleShowsAFileNameWithPercentSignsAsItIs() {
    QTemporaryDir dir;
    // The name holds "%2" and "%1". If the title were built with chained QString::arg calls, these
    // would be filled in; the expected title keeps them literally.
    const QString path = dir.filePath(QStringLiteral("rav%2elin%1"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("12");
    file.close();
    Harness h(path);
    QCOMPARE(h.Main().windowTitle(), QStringLiteral("rav%2elin%1, Version 1.0, Prüfsumme: 4F5344CD"));
  }

  // A missing file and a zero-byte file both give the text instead of a number, even though an
  // empty file would have a CRC of its own.
  void titleSaysNotDeterminableForAnUnreadableProgramFile_data() {
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
  }
  void titleSaysNotDeterminableForAnUnreadableProgramFile() {
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ravelin-x"));
    if (exists) {
      QFile file(path);
      // Opening for writing creates the file with zero bytes, and the QFile closes it when the
      // block ends.
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Harness h(path);
    // The two blanks after the colon and the trailing blank are part of the expected title.
    QCOMPARE(h.Main().windowTitle(), QStringLiteral("ravelin-x, Version 1.0, Prüfsumme:  -- nicht bestimmbar -- "));
    // An unreadable program file is reported in the title only; the status line stays empty.
    QVERIFY(h.Status().isEmpty());
  }

  void infoShowsTheVersionAndBlocksUntilOk() {
    Harness h;
    QLabel* version = h.windows.FrmInfo->findChild<QLabel*>(QStringLiteral("L_Info3"));
    QCOMPARE(version->text(), QStringLiteral("Version 1.0"));
    QCOMPARE(h.windows.FrmInfo->windowTitle(), QStringLiteral("Info"));
    // The design's 513 x 248 and the identity's five lines below it.
    QCOMPARE(h.windows.FrmInfo->size(), QSize(513, 348));
    // The rights notice names the licence, both lines within the memo's width.
    auto* rights = h.windows.FrmInfo->findChild<QPlainTextEdit*>(QStringLiteral("Mm_Rechte"));
    QVERIFY(rights != nullptr);
    QCOMPARE(rights->toPlainText(), QStringLiteral("© Ravelin-Projekt\nLizenz: Apache License 2.0"));
    // Each line is measured in the memo's own font and must fit within the memo's width.
    for (const QString& line : rights->toPlainText().split(QLatin1Char('\n')))
      QVERIFY2(rights->fontMetrics().horizontalAdvance(line) <= rights->width(), qPrintable(line));

    bool wasModal = false;
    // trigger() returns only after the info window closes, so the check and the OK click are
    // queued first. The zero-delay timer fires from the event loop that the modal window runs.
    QTimer::singleShot(0, h.windows.FrmInfo, [&] {
      wasModal = QApplication::activeModalWidget() == h.windows.FrmInfo;
      h.windows.FrmInfo->findChild<QPushButton*>(QStringLiteral("Bt_OK"))->click();
    });
    h.Action("Info1")->trigger();
    // wasModal was set inside the timer callback while the window was open.
    QVERIFY(wasModal);
    QVERIFY(!h.windows.FrmInfo->isVisible());
  }

  void infoShowsTheIdentityToSelectAndCopy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("sha256");
    // sha256sum of the nine bytes "123456789".
    QTest::newRow("program file") << "ravelin" << true
                                  << "15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225";
    // A path with an umlaut and a blank must appear unchanged after "Programmdatei: ".
    QTest::newRow("umlaut and blank in the path") << "Prüf programm" << true
                                                  << "15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225";
    // With no file, the SHA-256 line carries the text instead of a hash.
    QTest::newRow("program file gone") << "ravelin" << false << "nicht bestimmbar";
  }
  void infoShowsTheIdentityToSelectAndCopy() {
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(QString, sha256);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // When exists is false, nothing is created, and the path points to nothing inside the
    // temporary directory.
    if (exists) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("123456789");
    }
    Harness h(path);
    TFrmInfo* info = h.windows.FrmInfo;
    auto* memo = info->findChild<QPlainTextEdit*>(QStringLiteral("Mm_Identitaet"));
    QVERIFY(memo != nullptr);
    info->show();  // modal from the menu; shown here so the test goes on
    // The five lines are joined by "\n" with no final line feed. The source identity and build
    // date come from the same library functions, so the test does not depend on a particular
    // build.
    const QString expected = QStringLiteral("ravelin 1.0\nQuellstand: ") + QString::fromStdString(ravelin::SourceIdentity()) +
                             QStringLiteral("\nErstellt: ") + QString::fromStdString(ravelin::BuildDate()) +
                             QStringLiteral("\nProgrammdatei: ") + path + QStringLiteral("\nSHA-256: ") + sha256;
    QCOMPARE(memo->toPlainText(), expected);
    // Read-only, but to be selected with mouse and keyboard; the SHA-256 line in full view.
    QVERIFY(memo->isReadOnly());
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    const QString shaLine = QStringLiteral("SHA-256: ") + sha256;
    // Strictly narrower than the viewport, so the hash line neither wraps nor is cut.
    QVERIFY2(memo->fontMetrics().horizontalAdvance(shaLine) < memo->viewport()->width(), qPrintable(shaLine));
    // Exactly five blocks, one per line. The next check makes sure all five fit in height without
    // scrolling.
    QVERIFY(memo->document()->blockCount() == 5);
    QVERIFY(memo->fontMetrics().lineSpacing() * 5 <= memo->viewport()->height());

    // "Kopieren" puts the whole text on the clipboard, without a last line feed.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    auto* copy = info->findChild<QPushButton*>(QStringLiteral("Bt_Kopieren"));
    QVERIFY(copy != nullptr);
    QCOMPARE(copy->text(), QStringLiteral("Kopieren"));
    copy->click();
    QCOMPARE(QApplication::clipboard()->text(), expected);
    // Selected by hand: the keyboard's copy takes the selection.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    // The memo needs focus so that the key sequence is delivered to it.
    memo->setFocus();
    memo->selectAll();
    // QKeySequence::Copy maps to the platform's copy shortcut.
    QTest::keySequence(memo, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), expected);
    info->close();
  }

  void helpIsModelessReadOnlyAndHoldsTheTextLineForLine() {
    Harness h;
    h.Main().show();
    // The help button opens the help window. Modeless means no active modal widget, and the main
    // window stays enabled.
    h.Button("Bt_Hilfe")->click();
    TFHilfe* help = h.windows.FHilfe;
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Hilfe"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(h.Main().isEnabled());

    auto* memo = help->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(memo->isReadOnly());
    const QStringList expected = {
        "",
        " Ravelin",
        "",
        " Programm, um signierte DSfG-Telegramme zu überprüfen.",
        "",
        " Grundsätzliche Abfolge:",
        "",
        " 1. signiertes DSfG-Telegramm (muss als Datei vorliegen) öffnen",
        "",
        " 2. öffentliche Schlüssel dazu eintragen,",
        "      - entweder per Cut & Paste,",
        "      - per Hand eintippen oder",
        "      - aus Datei einlesen.",
        "     Falls eine Datei vorliegt, muss sie folgenden Aufbau besitzen",
        "     <EADR des Absenders>;<Absenderkennung>;<Key_x>;<Key_y>;",
        "     Leerzeichen und Tabulatoren stören nicht.",
        "     In der Datei können in mehreren Zeilen auch die Schlüssel für verschiedene",
        "     Absender-EADRs eingetragen sein. Das Programm sucht sich je nach untersuchtem",
        "     Telegramm die richtigen Schlüssel heraus: nach der EADR, dann nach der",
        "     Absenderkennung, die die Station nennt (siehe \"Schlüssel-Register\").",
        "",
        " 3. Signatur überprüfen.",
        "     Mögliche Ergebnisse:",
        "      - Signatur des DSfG-Telegramms ist i.O., Telegramm ist unversehrt.",
        "      - Signatur ist falsch (FALSCH): ein Schlüssel dieser Station passt nicht,",
        "        das Telegramm ist verfälscht oder der Schlüssel falsch.",
        "      - öffentliche Schlüssel sind ungültig, evtl. Eingabefehler.",
        "",
        "",
        "Tipp: In der Statuszeile am unteren Rand des Fensters wird jeweils dargestellt,",
        "           welche Aktion zuletzt ausgeführt wurde.",
    };
    // The first lines, then a section each on what the signature covers, the
    // batch window, the keys of many stations, completeness and the chart.
    const QStringList shown = memo->toPlainText().split(QLatin1Char('\n'));
    // Only the first lines must match exactly; more sections may follow them.
    QCOMPARE(shown.mid(0, expected.size()), expected);
    // after starts at the last line of the fixed block. Each heading must come later than the
    // previous one, so their order is enforced.
    int after = static_cast<int>(expected.size()) - 1;
    for (const char* heading : {" Was die Signatur deckt:", " Mehrere Telegramme prüfen (Datei-Menü, Strg+M):",
                                " Schlüssel-Register (Schlüssel vieler Stationen):",
                                " Vollständigkeit und Werte:",
                                " Verlauf (im Fenster der Nutzdaten, Strg+Tab wechselt zwischen Tabelle und Verlauf):"}) {
      // A missing heading gives -1, which is never greater than after (at least 30), so the check
      // fails.
      const int at = static_cast<int>(shown.indexOf(QString::fromUtf8(heading)));
      QVERIFY2(at > after, heading);
      // Since at > after >= 30, at - 1 is a valid index here.
      QCOMPARE(shown.value(at - 1), QString());  // set apart by empty lines
      after = at;
    }
    QVERIFY(shown.contains(QStringLiteral("     als PNG mit Telegramm, Absender und DELs als Überschrift.")));
    // What a verdict means and whose telegram it is, each a line of its own, as --help says it.
    QVERIFY(shown.contains(QStringLiteral("     FALSCH heißt: ein Schlüssel dieser Station passt nicht.")));
    QVERIFY(shown.contains(
        QStringLiteral("     Die Station eines Telegramms ist die seines Schlüssels; der Kopf ist nicht signiert.")));
    QVERIFY(shown.contains(QStringLiteral(
        "     Die Signatur deckt nur die Nutzdaten (die Datensätze) des Telegramms. Empfänger, Absender,")));
    QVERIFY(!memo->toPlainText().contains(QStringLiteral("nicht ausgewertet")));
    // The key register's section is the register's own help, line for line, below an empty line.
    const QStringList registerHelp = QString::fromUtf8(ravelin::kKeyRegisterHelp).split(QLatin1Char('\n'));
    const int section = static_cast<int>(shown.indexOf(QStringLiteral(" Schlüssel-Register (Schlüssel vieler Stationen):")));
    for (int i = 1; i < registerHelp.size(); ++i)
      QCOMPARE(shown.value(section + 1 + i), registerHelp[i].isEmpty() ? QString() : QStringLiteral("     ") + registerHelp[i]);
    // The completeness section is the completeness check's own text, line for line.
    QString own = QString::fromUtf8(ravelin::kCompletenessHelpText);
    // One trailing line feed is dropped, so split does not add an empty last entry: "a\nb\n" gives
    // ["a","b"], not ["a","b",""].
    own.chop(own.endsWith(QLatin1Char('\n')) ? 1 : 0);
    const QStringList completeness = own.split(QLatin1Char('\n'));
    const int completenessAt = static_cast<int>(shown.indexOf(QStringLiteral(" Vollständigkeit und Werte:")));
    // The comparison starts at the heading itself, so the completeness text must begin with "
    // Vollständigkeit und Werte:".
    QCOMPARE(shown.mid(completenessAt, completeness.size()), completeness);
    QVERIFY(shown.contains(QStringLiteral(" Auf der Kommandozeile: ravelin-cli check --completeness und ravelin-cli values.")));

    // Typing into the help changes nothing.
    const QString before = memo->toPlainText();
    // Keys go both to the viewport and to the memo. Because the memo is read-only, typing, Delete
    // and Backspace must leave its text unchanged.
    QTest::keyClicks(memo->viewport(), QStringLiteral("xyz"));
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QCOMPARE(memo->toPlainText(), before);

    // The menu item shows the same window again, still without blocking.
    h.Action("AllgHilfe1")->trigger();
    // The same TFHilfe object is visible again, and nothing modal is active.
    QVERIFY(help->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // Qt writes "Name (patterns)" joined by ";;"; "*.*" would hide files without a dot.
  void fileFiltersAreWrittenInQtsSyntax_data() {
    // The input lists name|pattern pairs. The output writes each pair as "name (patterns)", joins
    // pairs with ";;", turns "*.*" into "*" and turns ";" inside a pattern into a blank.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("telegram") << "DSfG-Datei|*.DSfG|Alle Dateien|*.*" << "DSfG-Datei (*.DSfG);;Alle Dateien (*)";
    QTest::newRow("key file") << "Comma Separated Values|*.csv|Alle Dateien|*.*"
                              << "Comma Separated Values (*.csv);;Alle Dateien (*)";
    // One pair with two patterns: "*.txt;*.csv" becomes "*.txt *.csv".
    QTest::newRow("two patterns") << "Text|*.txt;*.csv" << "Text (*.txt *.csv)";
  }
  void fileFiltersAreWrittenInQtsSyntax() {
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    // QtFileFilter is called directly; no windows are needed.
    QCOMPARE(QtFileFilter(filter), expected);
  }

  void anUncaughtErrorIsShownAndTheProgramGoesOn() {
    // The shared dialog recorder is cleared first, so the counts below see only this test's
    // messages.
    ScriptedDialogs& dialogs = ApplicationDialogs();
    dialogs.messages.clear();
    Thrower thrower;
    QEvent first(QEvent::User);
    // sendEvent delivers the event at once. The exception leaves Thrower::event, yet sendEvent
    // returns normally, and one message is recorded with the exception's text and the caption
    // "Ravelin".
    QCoreApplication::sendEvent(&thrower, &first);
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
    QCOMPARE(dialogs.messages[0].text, QStringLiteral("Testfehler: nicht abgefangen"));
    QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Ravelin"));

    // Posted events after it are still delivered.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    // Both events reached the handler, and the second throw recorded a second message.
    QCOMPARE(thrower.handled, 2);
    QCOMPARE(dialogs.messages.size(), std::size_t(2));
  }

  void endButtonClosesTheMainWindowWithoutAQuestion() {
    Harness h;
    h.Main().show();
    QVERIFY(h.Main().isVisible());
    h.Button("Bt_Abbrechen")->click();
    QVERIFY(!h.Main().isVisible());
    // No message was recorded, so closing asked no question.
    QVERIFY(h.dialogs.messages.empty());
  }
};

// The macro supplies the test program's main function for this class.
RAVELIN_GUI_TEST_MAIN(StartupTest)
#include "StartupTest.moc"
